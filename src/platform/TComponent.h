#pragma once
// The component base of every form, control and non-visual part of the console's windows.
//
// A component has an owner (another component, usually its form) and owns the components
// created with it as owner, in creation order: that order is the index used by everything
// that walks a form's components. A component has a Name (unique within its owner, found
// without regard to case by FindComponent), a Tag (the group number of a control, 0 = none)
// and a Hint. ClassName() is the exact run-time class name from the Qt meta-object, so every
// concrete class declares Q_OBJECT; kinds are told apart by that name, never by inheritance.
//
// Threads. The GUI thread creates, changes and destroys components. The link worker never
// touches a widget: it reads a copy of each control's state that the control publishes under
// a lock whenever the state changes on the GUI thread. The Pub...() readers below may be
// called from any thread; they return the value as of the last change on the GUI thread:
//   PubText()      text of an edit, caption of a label, button or check box
//   PubValue()     value of a spin edit (text read as a number)
//   PubMaxValue()  maximum of a spin edit
//   PubChecked()   tick of a check box, down state of a check button
//   PubVisible()   the control's own Visible property
//   PubCell(c, r)  a string grid's cell; PubColCount()/PubRowCount() its size
//   PubLines()     the lines of a memo
// Writes to controls from the worker go to the GUI thread with platform::PostToGui (see
// TApplication.h): one closure per answer, never waited for. Lines for a memo go with
// TMemo::PostLine, which gathers them into one closure.
#include <QString>
#include <QStringList>
#include <QVector>
#include <mutex>
#include <vector>

class QObject;

class TComponent {
public:
    explicit TComponent(TComponent *owner, QObject *self);
    virtual ~TComponent();
    TComponent(const TComponent &) = delete;
    TComponent &operator=(const TComponent &) = delete;

    QString ClassName() const;
    QObject *AsObject() const { return self_; }

    const QString &Name() const { return name_; }
    void SetName(const QString &name);
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    const QString &Hint() const { return hint_; }
    virtual void SetHint(const QString &hint) { hint_ = hint; }

    TComponent *Owner() const { return owner_; }
    int ComponentCount() const { return int(owned_.size()); }
    TComponent *Components(int index) const;
    // Index of this component in its owner's list, -1 without owner.
    int ComponentIndex() const;
    // The owned component of that name (compared without case), or nullptr.
    TComponent *FindComponent(const QString &name) const;

    // Published state, readable from any thread (see above).
    QString PubText() const;
    double PubValue() const;
    double PubMaxValue() const;
    bool PubChecked() const;
    bool PubVisible() const;
    QString PubCell(int col, int row) const;
    int PubColCount() const;
    int PubRowCount() const;
    QStringList PubLines() const;

protected:
    // GUI thread: publish a change.
    void PublishText(const QString &text);
    void PublishValue(double value);
    void PublishMaxValue(double value);
    void PublishChecked(bool checked);
    void PublishVisible(bool visible);
    void PublishCells(const QVector<QStringList> &rows); // rows of cells
    void PublishLines(const QStringList &lines);
    // Adds a line at the end of non-empty published lines and text, in place, and drops the
    // oldest lines beyond maxLines (0: none): a log costs the length of what is added and
    // dropped, not of all it holds.
    void PublishAppendedLine(const QString &line, int maxLines = 0);

private:
    void Insert(TComponent *c) { owned_.push_back(c); }
    void Remove(TComponent *c);

    QObject *self_;
    TComponent *owner_;
    std::vector<TComponent *> owned_;
    QString name_;
    QString hint_;
    int tag_ = 0;

    mutable std::mutex pubLock_;
    QString pubText_;
    double pubValue_ = 0;
    double pubMax_ = 0;
    bool pubChecked_ = false;
    bool pubVisible_ = true;
    QVector<QStringList> pubCells_;
    QStringList pubLines_;
};
