#pragma once
// The line edit of the single-line text controls (the plain edit, the standard edit and the
// text of the editable combo boxes). It never takes a line break from the operator: what a paste
// (the keys, the context menu, the middle button's paste of the selection under X), a drop or an
// input method brings comes in up to its first line break, as a single-line edit of Windows takes
// it. Such a paste is one undo step, as any other, and one that brings nothing in leaves none; a
// drop that brings nothing in is not taken, so a text dragged there to be moved stays where it
// was. A text the program sets is kept whole, as there.
#include <QClipboard>
#include <QLineEdit>

class QComboBox;

class SingleLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit SingleLineEdit(QWidget *parent = nullptr);

    // The text up to its first line break (CR or LF), the whole text when it has none.
    static QString FirstLine(const QString &text);
    // Gives an editable combo box a single-line edit in place of the line edit it has.
    static void InstallIn(QComboBox *combo);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;

private:
    // A paste from the clipboard (or the selection) whose text holds a line break: its first line
    // comes in, as an undo step of its own. False, with nothing done, for a text without one,
    // which the line edit's own paste serves.
    bool PasteFirstLine(QClipboard::Mode mode);
    // Ends the undo step being made, so that what comes in next is a step of its own.
    void EndUndoStep();
};
