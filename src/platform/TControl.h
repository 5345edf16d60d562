#pragma once
// A visual component: a Qt widget with the control properties the console's code uses.
// Left/Top/Width/Height are the widget's geometry within its parent, held within
// -32768..32767 (sizes from 0): a value beyond is set to the nearest limit. For a form Left and
// Top are the top left corner of its frame on the screen (the window manager's frame, or the
// window itself without one), both when read and when set; Width and Height are the size of the
// window inside that frame, and a new size leaves the frame's corner where it is. Visible is the
// control's own visibility flag (true unless hidden, as a control's Visible property, whether or
// not its window is shown yet); Text() is the caption of a label, button or check box and the
// text of an edit.
//
// A control created on a parent that is already shown is shown with it, as every control whose
// Visible is true is shown while its parent is.
//
// Controls are created only by platform::New (NewControl.h), never by a bare new: the
// constructor of a control sends its widget no event, and what would (the input hook and its
// event filter, the first publish, the show on a shown parent) is done by New once the most
// derived constructor has returned. Until then the widget is half built, and an event or a
// virtual call would reach a class whose members are not yet initialised. TControl's own
// operator new is private to enforce this; a control made otherwise (on the stack) is never
// finished, which ~TControl reports as the programming error it is.
//
// Mouse-down, mouse-up, click and key-up reach the OnMouseDown, OnMouseUp, OnClick and OnKeyUp
// slots, which can be replaced or cleared at any time (the layout editor does both). Only the
// left button double-clicks, as on Windows: the second press of a right or middle double-click
// reaches the control (and OnMouseDown) as a press.
#include "platform/Events.h"
#include "platform/TComponent.h"

#include <QColor>
#include <cstddef>
#include <new>
#include <vector>

class QPoint;
class QWidget;
class QWindow;
class ControlHook;
namespace platform {
struct Construction;
}

class TControl : public TComponent {
public:
    // Deleting stays open to all (a parent widget deletes its children); only making is not.
    static void operator delete(void *p) { ::operator delete(p); }
    TControl(TComponent *owner, QWidget *self);
    ~TControl() override;

    QWidget *Widget() const { return widget_; }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    void SetBounds(int left, int top, int width, int height);

    virtual bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);

    virtual QString Text() const { return QString(); }
    virtual void SetText(const QString &) {}
    QString Caption() const { return Text(); }
    void SetCaption(const QString &c) { SetText(c); }

    // Edits and check boxes: the operator cannot change the content.
    virtual bool ReadOnly() const { return readOnly_; }
    virtual void SetReadOnly(bool v) { readOnly_ = v; }

    void SetHint(const QString &hint) override;

    // Whether a right-button press opens the control's context menu (its standard edit menu).
    // Without one, the press and the release both reach the control's mouse events.
    void SetContextMenuEnabled(bool v);

    // The control's own colour (background of an edit, label or check box) and whether it
    // paints no background of its own (the parent shows through).
    QColor StyleColor() const;
    void SetStyleColor(const QColor &c);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TKeyEvent OnKeyUp;

protected:
    // Places the control, a window by its frame (as Left and Top read it).
    void MoveTo(int left, int top);
    // Sizes the control; a window keeps its frame's corner where it is.
    void Resize(int width, int height);
    // Also route the input events of a part of the control (the line edit inside a spin edit),
    // from the moment the control is finished.
    void HookInputOf(QWidget *w);
    // Called by the control when it has been clicked (mouse release inside, or its own signal).
    void Clicked();
    // True while the control swallows the operator's input that would change its content.
    virtual bool BlocksInput() const { return false; }
    // True for controls without a click signal of their own (edits): a left-button release
    // inside the control is its click.
    virtual bool ClickOnMouseUp() const { return false; }

private:
    friend class ControlHook;
    friend struct platform::Construction;
    static void *operator new(std::size_t size) { return ::operator new(size); }
    // Done by platform::New once the object is whole: hooks the input events, publishes the
    // visibility and shows the control on a shown parent.
    void Finish();
    // The place Left and Top read: a window's frame corner on the screen.
    QPoint Position() const;
    // The window system's window of a window control whose frame the window system has not
    // reported (not yet framed by a window manager, or without one), or none.
    QWindow *Unframed() const;

    QWidget *widget_;
    ControlHook *hook_ = nullptr; // made by Finish
    std::vector<QWidget *> hookedParts_;
    bool visible_ = true;
    bool readOnly_ = false;
    bool transparent_ = false;
};
