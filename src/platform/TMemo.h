#pragma once
// Multi-line text without word wrap; Lines are its lines. Tab moves the focus to the next control.
#include "platform/TControl.h"

#include <QPlainTextEdit>
#include <memory>

class TMemo : public QPlainTextEdit, public TControl {
    Q_OBJECT
public:
    explicit TMemo(TComponent *owner, QWidget *parent = nullptr);

    QStringList Lines() const;
    void AddLine(const QString &line);
    // Any thread: the line is added on the GUI thread, after the lines posted before it. Lines
    // waiting for the GUI thread are held in one queue that one posted call delivers, and the
    // queue keeps no more than MaxLines() of them: a GUI thread that falls behind costs at most
    // a full memo, whatever the rate of lines.
    void PostLine(const QString &line);
    // Any thread: how many posted lines wait for the GUI thread to take them.
    int WaitingLines() const;
    // The most lines the memo holds: beyond it the oldest go, from the text and from the
    // published copies. 0 means no bound.
    void SetMaxLines(int lines);
    int MaxLines() const { return maxLines_; }
    void Clear() { clear(); }
    QString Text() const override { return toPlainText(); }
    void SetText(const QString &t) override { setPlainText(t); }

private:
    struct PostedLines;
    void PublishAll();

    int maxLines_ = 0;
    bool appending_ = false; // AddLine publishes the added line itself
    const std::shared_ptr<PostedLines> posted_;
};
