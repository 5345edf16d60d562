#include "platform/SingleLineEdit.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace {

// The paste item of a line edit's standard menu: the one that names the paste keys after its
// caption, as Qt writes it.
QAction *PasteItem(QMenu *menu)
{
    const QString keys =
        QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction *a : menu->actions())
        if (a->text().endsWith(keys))
            return a;
    return nullptr;
}

} // namespace

SingleLineEdit::SingleLineEdit(QWidget *parent) : QLineEdit(parent) {}

QString SingleLineEdit::FirstLine(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n'))
            return text.left(i);
    return text;
}

void SingleLineEdit::InstallIn(QComboBox *combo)
{
    auto *line = new SingleLineEdit(combo);
    // The colours the combo box gives a line edit of its own.
    line->setPalette(combo->palette());
    combo->setLineEdit(line);
}

bool SingleLineEdit::PasteFirstLine(QClipboard::Mode mode)
{
    const QString brought = QGuiApplication::clipboard()->text(mode);
    const QString line = FirstLine(brought);
    if (line.size() == brought.size())
        return false;
    // Nothing to put in and no selection to replace: nothing changes, as in the line edit's own
    // paste.
    if (line.isEmpty() && !hasSelectedText())
        return true;
    // A selection the text replaces ends the step before by itself.
    if (!hasSelectedText())
        EndUndoStep();
    insert(line);
    EndUndoStep();
    return true;
}

void SingleLineEdit::EndUndoStep()
{
    // The line edit ends its undo step when the caret moves or the edit is cleared; it has no
    // call of its own for it. An empty edit is cleared, which changes nothing; otherwise the
    // caret steps aside and back.
    if (text().isEmpty()) {
        clear();
        return;
    }
    const int at = cursorPosition();
    setCursorPosition(at > 0 ? at - 1 : at + 1);
    setCursorPosition(at);
}

void SingleLineEdit::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste) && !isReadOnly() && PasteFirstLine(QClipboard::Clipboard)) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void SingleLineEdit::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu *menu = createStandardContextMenu();
    if (QAction *item = PasteItem(menu)) {
        disconnect(item, nullptr, this, nullptr);
        connect(item, &QAction::triggered, this, [this] {
            if (!PasteFirstLine(QClipboard::Clipboard))
                paste();
        });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void SingleLineEdit::mouseReleaseEvent(QMouseEvent *e)
{
    // Under X the middle button pastes the selection at the caret its press placed.
    if (e->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        if (PasteFirstLine(QClipboard::Selection))
            return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void SingleLineEdit::dropEvent(QDropEvent *e)
{
    const QString brought = e->mimeData()->text();
    const QString line = FirstLine(brought);
    if (line.size() == brought.size() || isReadOnly()) {
        QLineEdit::dropEvent(e);
        return;
    }
    // Nothing before the line break: the drop is not taken. Otherwise the line edit's own drop
    // takes the first line.
    if (line.isEmpty()) {
        e->ignore();
        return;
    }
    QMimeData first;
    first.setText(line);
    QDropEvent firstLine(e->position(), e->possibleActions(), &first, e->buttons(), e->modifiers(),
                         e->type());
    firstLine.setDropAction(e->dropAction());
    QLineEdit::dropEvent(&firstLine);
    e->setDropAction(firstLine.dropAction());
    e->setAccepted(firstLine.isAccepted());
}

void SingleLineEdit::inputMethodEvent(QInputMethodEvent *e)
{
    const QString line = FirstLine(e->commitString());
    if (line.size() == e->commitString().size()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent firstLine(e->preeditString(), e->attributes());
    firstLine.setCommitString(line, e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&firstLine);
}
