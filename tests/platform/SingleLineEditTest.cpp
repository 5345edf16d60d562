// The single-line edits on the offscreen platform (the plain edit, the standard edit, the line
// edits of the editable combo boxes): what the operator pastes, drops or commits through an
// input method comes in up to its first line break, and a paste is one undo step of its own.
#include "platform/NewControl.h"
#include "platform/TComboBox.h"
#include "platform/TEdit.h"
#include "platform/TcxTextEdit.h"
#include "platform/TdxBarCombo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One single-line edit of the program, shown, with the text its readers get.
struct Edit {
    std::shared_ptr<QObject> owner;
    QLineEdit *line;
    std::function<QString()> text;
};

const struct {
    const char *name;
    std::function<Edit()> make;
} kinds[] = {
    {"TcxTextEdit",
     [] {
         std::shared_ptr<TcxTextEdit> e = platform::NewUnique<TcxTextEdit>(nullptr);
         return Edit{e, e.get(), [e] { return e->Text(); }};
     }},
    {"TEdit",
     [] {
         std::shared_ptr<TEdit> e = platform::NewUnique<TEdit>(nullptr);
         return Edit{e, e.get(), [e] { return e->Text(); }};
     }},
    {"TComboBox",
     [] {
         std::shared_ptr<TComboBox> e = platform::NewUnique<TComboBox>(nullptr);
         return Edit{e, e->lineEdit(), [e] { return e->Text(); }};
     }},
    {"TdxBarCombo",
     [] {
         auto e = std::make_shared<TdxBarCombo>(nullptr);
         return Edit{e, e->Combo()->lineEdit(), [e] { return e->Text(); }};
     }},
};

void Show(QLineEdit *line)
{
    QWidget *window = line->window();
    window->show();
    QCoreApplication::processEvents();
    line->setFocus(Qt::OtherFocusReason);
}

// The paste of an edit's context menu, by its caption in the language loaded.
QAction *PasteItem(QMenu *menu)
{
    for (QAction *a : menu->actions())
        if (a->text().startsWith(QLineEdit::tr("&Paste")))
            return a;
    return nullptr;
}

// The ways the operator brings text into an edit; each tells whether a drop was taken (false
// for the other ways). The context menu is the way only of an edit that has one.
const struct {
    const char *name;
    bool menu;
    std::function<bool(QLineEdit *, const QString &)> bring;
} ways[] = {
    {"Ctrl+V", false,
     [](QLineEdit *line, const QString &text) {
         QApplication::clipboard()->setText(text);
         QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
         return false;
     }},
    {"Shift+Insert", false,
     [](QLineEdit *line, const QString &text) {
         QApplication::clipboard()->setText(text);
         QTest::keyClick(line, Qt::Key_Insert, Qt::ShiftModifier);
         return false;
     }},
    {"the context menu's paste, clicked", true,
     [](QLineEdit *line, const QString &text) {
         QApplication::clipboard()->setText(text);
         const QPoint at(4, 4);
         QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, line->mapToGlobal(at));
         QCoreApplication::sendEvent(line, &menuEvent);
         auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
         EXPECT_NE(menu, nullptr);
         if (!menu)
             return false;
         QAction *paste = PasteItem(menu);
         EXPECT_NE(paste, nullptr);
         if (paste)
             QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
         if (QApplication::activePopupWidget() == menu)
             menu->close();
         return false;
     }},
    {"a drop from another program", false,
     [](QLineEdit *line, const QString &text) {
         QMimeData mime;
         mime.setText(text);
         const QPointF at(line->width() / 2, line->height() / 2);
         QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
         QCoreApplication::sendEvent(line, &enter);
         QDragMoveEvent move(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
         QCoreApplication::sendEvent(line, &move);
         QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
         QCoreApplication::sendEvent(line, &drop);
         return drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction;
     }},
    {"an input method's commit", false,
     [](QLineEdit *line, const QString &text) {
         QInputMethodEvent commit;
         commit.setCommitString(text);
         QCoreApplication::sendEvent(line, &commit);
         return false;
     }},
};

TEST(SingleLineEdit, APasteOrADropTakesItsTextUpToTheFirstLineBreak)
{
    const struct {
        QString brought;
        QString kept;
    } texts[] = {
        {QStringLiteral("L1\r\nL2\nL3"), QStringLiteral("L1")},
        {QStringLiteral("L1\rL2"), QStringLiteral("L1")},
        {QStringLiteral("L1\nL2"), QStringLiteral("L1")},
        {QStringLiteral("\r\nL2"), QString()},
        {QStringLiteral("one line"), QStringLiteral("one line")},
    };
    for (const auto &kind : kinds) {
        for (const auto &way : ways) {
            for (const auto &t : texts) {
                SCOPED_TRACE(std::string(kind.name) + ", " + way.name + ", " +
                             QString(t.brought).replace('\r', "\\r").replace('\n', "\\n").toStdString());
                const Edit e = kind.make();
                if (way.menu && e.line->contextMenuPolicy() != Qt::DefaultContextMenu)
                    continue;
                Show(e.line);
                const bool dropTaken = way.bring(e.line, t.brought);
                EXPECT_EQ(e.text(), t.kept);
                EXPECT_EQ(e.line->displayText(), t.kept);
                // A drop that brings nothing in is not taken, so a text dragged to move it stays
                // where it was; and nothing came in to be undone.
                if (t.kept.isEmpty()) {
                    EXPECT_FALSE(dropTaken);
                    EXPECT_FALSE(e.line->isUndoAvailable());
                }
            }
        }
    }
}

// A paste that keeps the first line of what it brought is one undo step, as any other paste:
// Ctrl+Z takes back what it brought and leaves the typing before it, and typing after it is a
// step of its own. A paste that brings nothing in (the edit full, or nothing before the line
// break) leaves no step: the first Ctrl+Z takes back the typing.
TEST(SingleLineEdit, APasteIsOneUndoStepAndOneThatBringsNothingLeavesNone)
{
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.name);
        const Edit e = kind.make();
        Show(e.line);
        QTest::keyClicks(e.line, QStringLiteral("ab"));
        QApplication::clipboard()->setText(QStringLiteral("cd\r\nef"));
        QTest::keyClick(e.line, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(e.line, QStringLiteral("x"));
        ASSERT_EQ(e.text(), QStringLiteral("abcdx"));
        for (const char *expected : {"abcd", "ab", ""}) {
            QTest::keyClick(e.line, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(e.text(), QString::fromLatin1(expected));
        }

        for (const QString &brought : {QStringLiteral("xy\nz"), QStringLiteral("\nxy")}) {
            SCOPED_TRACE(QString(brought).replace('\n', "\\n").toStdString());
            e.line->clear();
            e.line->setMaxLength(4);
            QTest::keyClicks(e.line, QStringLiteral("abcd"));
            QApplication::clipboard()->setText(brought);
            QTest::keyClick(e.line, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(e.text(), QStringLiteral("abcd"));
            QTest::keyClick(e.line, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(e.text(), QString());
            e.line->setMaxLength(32767);
        }
    }
}

} // namespace
