// The line editor on the offscreen platform: its effect trees, glyphs inserted by double-click,
// the typing attributes, and the tagged text it writes into its line's edit.
#include "console/TStringFrm.h"
#include "platform/CodePage.h"
#include "platform/NewControl.h"
#include "platform/TRichEdit.h"
#include "platform/TTreeView.h"
#include "platform/TcxTextEdit.h"
#include "support/QtLogCapture.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString Glyph = QStringLiteral("DI_VUD");

QStringList TopLevel(TTreeView *tree)
{
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        names << tree->topLevelItem(i)->text(0);
    return names;
}

int Leaves(TTreeView *tree)
{
    return tree->Count() - tree->topLevelItemCount();
}

TTreeNode *Node(TTreeView *tree, const QString &textStart)
{
    for (int i = 0; i < tree->Count(); ++i)
        if (tree->Items(i)->Text().startsWith(textStart))
            return tree->Items(i);
    return nullptr;
}

// The ANSI byte of the character at p.
int AnsiAt(const platform::RichTextModel &m, int p)
{
    return uint8_t(platform::ToAnsi(QString(m.At(p))).at(0));
}

class LineEditor : public ::testing::Test {
protected:
    std::unique_ptr<TStringFrm> form = platform::NewUnique<TStringFrm>(nullptr);
    TRichEdit *edit = form->RichEdit1;

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(edit, &press);
    }
    void Type(const QString &text)
    {
        for (const QChar c : text)
            Key(c.unicode() == '\n' ? Qt::Key_Return : Qt::Key_A, Qt::NoModifier,
                c.unicode() == '\n' ? QStringLiteral("\r") : QString(c));
    }
    // The operator's double-click on a node: the first click selects it, the second reaches the tree.
    void DoubleClick(TTreeView *tree, TTreeNode *node)
    {
        form->Show();
        if (node->parent())
            tree->expandItem(node->parent());
        tree->SetSelected(node);
        tree->scrollToItem(node);
        QCoreApplication::processEvents();
        const QPoint at = tree->visualItemRect(node).center();
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree->viewport(), &dbl);
    }
    // The operator's double-click with a button, through the window as the mouse makes it.
    void DoubleClickWith(TTreeView *tree, TTreeNode *node, Qt::MouseButton button)
    {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        if (node->parent())
            tree->expandItem(node->parent());
        tree->scrollToItem(node);
        QCoreApplication::processEvents();
        // Near the start of the node's text: a long text runs on past the tree's right edge.
        const QRect r = tree->visualItemRect(node);
        const QPoint at = tree->viewport()->mapTo(form.get(), QPoint(r.left() + 16, r.center().y()));
        QTest::mouseDClick(form->windowHandle(), button, {}, at);
    }
    QString Tagged(TStringFrm &f)
    {
        const auto target = platform::NewUnique<TcxTextEdit>(nullptr);
        f.SetTarget(target.get());
        f.BuildTaggedText();
        f.SetTarget(nullptr);
        return target->Text();
    }
};

TEST_F(LineEditor, WindowAndTrees)
{
    EXPECT_EQ(form->Caption(), QStringLiteral("Редактирование бегущей строки"));
    EXPECT_EQ(form->ClientWidth(), 510);
    EXPECT_TRUE(form->TreeViewEff->Visible());
    EXPECT_FALSE(form->TreeViewEff16->Visible());
    EXPECT_EQ(form->RichEdit1->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_EQ(form->RichEdit1->DefAttributes().Name(), QStringLiteral("Tahoma"));

    const QStringList groups{"Движение справа налево", "Эффекты появления", "Паузы", "Шрифты",
                             "Время и дата",           "Центровка текста",  "Разное"};
    EXPECT_EQ(TopLevel(form->TreeViewEff), groups);
    EXPECT_EQ(TopLevel(form->TreeViewEff16), groups + QStringList{"Управление"});
    EXPECT_EQ(Leaves(form->TreeViewEff), 35);
    EXPECT_EQ(Leaves(form->TreeViewEff16), 52);

    // Nodes in index order: a group, then its leaves "tag description" with the code.
    const struct {
        TTreeView *tree;
        int index;
        QString text;
        int code;
    } nodes[] = {
        {form->TreeViewEff, 0, "Движение справа налево", 0},
        {form->TreeViewEff, 1, "<V1> Движение со скоростью 1 (самая быстрая скорость)", 177},
        {form->TreeViewEff, 18, "<d10> Появление по буквам", 114},
        {form->TreeViewEff, 20, "<P0> Отмена автопаузы", 175},
        {form->TreeViewEff, 27, "<F6> Использовать стандартный шрифт 6х8 точек", 224},
        {form->TreeViewEff, 40, "<RH> Относительная влажность", 203},
        {form->TreeViewEff, 41, "<mR> Радиационный фон", 204},
        {form->TreeViewEff16, 18, "<d10> Шторки к центру", 114},
        {form->TreeViewEff16, 31, "<P0> Отмена автопаузы", 175},
        {form->TreeViewEff16, 37, "<BL> Мигание", 75},
        {form->TreeViewEff16, 38, "<BI> Мигание инверсное", 74},
        {form->TreeViewEff16, 40, "<F12> Использовать стандартный шрифт 12х16 точек", 226},
        {form->TreeViewEff16, 54, "<RH> Относительная влажность воздуха", 203},
        {form->TreeViewEff16, 56, "Управление", 0},
        {form->TreeViewEff16, 58, "<S1> Верхняя строка (двухстрочный режим)", 49},
    };
    for (const auto &n : nodes) {
        const TTreeNode *node = n.tree->Items(n.index);
        ASSERT_NE(node, nullptr) << n.index;
        EXPECT_EQ(node->Text(), n.text);
        EXPECT_EQ(node->SelectedIndex, n.code) << n.text.toStdString();
        EXPECT_EQ(node->ImageIndex, 0);
    }
    EXPECT_EQ(form->TreeViewEff16->Items(59)->Text(),
              QStringLiteral("<S2> Нижняя строка (двухстрочный режим)"));
    EXPECT_EQ(form->TreeViewEff16->Items(60), nullptr);
}

TEST_F(LineEditor, EveryLeafInsertsTheGlyphOfItsCodeAndNoGroupInsertsAnything)
{
    for (TTreeView *tree : {form->TreeViewEff, form->TreeViewEff16}) {
        for (int i = 0; i < tree->Count(); ++i) {
            TTreeNode *node = tree->Items(i);
            edit->clear();
            tree->SetSelected(node);
            tree == form->TreeViewEff ? form->InsertSelectedEffect() : form->InsertSelectedEffect16();
            const platform::RichTextModel m = edit->Content();
            if (!node->Parent()) {
                EXPECT_EQ(m.Count(), 0) << node->Text().toStdString();
                continue;
            }
            ASSERT_EQ(m.Count(), 1) << node->Text().toStdString();
            EXPECT_EQ(AnsiAt(m, 0), node->SelectedIndex) << node->Text().toStdString();
            EXPECT_EQ(m.FontName(0), Glyph);
        }
    }
    // Nothing selected: nothing inserted.
    edit->clear();
    form->TreeViewEff->SetSelected(nullptr);
    form->InsertSelectedEffect();
    EXPECT_EQ(edit->CharCount(), 0);
}

TEST_F(LineEditor, DoubleClickPutsABlueGlyphAtTheCaretAndTypingStaysBlackTahoma)
{
    Type(QStringLiteral("AB"));
    edit->SetSelStart(1);
    DoubleClick(form->TreeViewEff, Node(form->TreeViewEff, QStringLiteral("<V1>")));
    Type(QStringLiteral("x"));
    const platform::RichTextModel m = edit->Content();
    ASSERT_EQ(m.Count(), 4);
    EXPECT_EQ(AnsiAt(m, 1), 177);
    EXPECT_EQ(m.FontName(1), Glyph);
    EXPECT_EQ(edit->FormatAt(1).foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(m.At(2), QLatin1Char('x'));
    EXPECT_EQ(m.FontName(2), QStringLiteral("Tahoma"));
    EXPECT_EQ(edit->FormatAt(2).foreground().color(), QColor(Qt::black));
    EXPECT_EQ(edit->SelStart(), 3);

    // A double-click on a group node inserts nothing.
    DoubleClick(form->TreeViewEff, Node(form->TreeViewEff, QStringLiteral("Паузы")));
    EXPECT_EQ(edit->Content(), m);
}

// Only the left button's double-click on an effect inserts it: a right or a middle one on
// "<V2>" inserts nothing.
TEST_F(LineEditor, OnlyTheLeftButtonsDoubleClickInsertsAnEffect)
{
    TTreeNode *v2 = Node(form->TreeViewEff, QStringLiteral("<V2>"));
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button == Qt::RightButton ? "right" : "middle");
        DoubleClickWith(form->TreeViewEff, v2, button);
        EXPECT_EQ(edit->Content().Chars(), QString());
    }
    DoubleClickWith(form->TreeViewEff, v2, Qt::LeftButton);
    const platform::RichTextModel m = edit->Content();
    ASSERT_EQ(m.Count(), 1);
    EXPECT_EQ(AnsiAt(m, 0), 178);
}

// With the line full (220), an insertion brings nothing in, and it leaves no undo step: the
// first Ctrl+Z takes back the typing that filled the line. A drop that brings nothing in is not
// taken, so a text dragged there to be moved stays where it was.
TEST_F(LineEditor, AnInsertionIntoAFullLineLeavesNoUndoStep)
{
    const struct {
        const char *name;
        std::function<void()> insert;
    } insertions[] = {
        {"Ctrl+V",
         [&] {
             QApplication::clipboard()->setText(QStringLiteral("xyz"));
             Key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"a drop from another program",
         [&] {
             QMimeData mime;
             mime.setText(QStringLiteral("xyz"));
             const QPoint at(4, 4);
             QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
             QCoreApplication::sendEvent(edit->viewport(), &enter);
             QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
             QCoreApplication::sendEvent(edit->viewport(), &move);
             QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
             QCoreApplication::sendEvent(edit->viewport(), &drop);
             EXPECT_FALSE(drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction);
         }},
        {"an input method's commit",
         [&] {
             QInputMethodEvent commit;
             commit.setCommitString(QStringLiteral("xyz"));
             QCoreApplication::sendEvent(edit, &commit);
         }},
        {"a double-click on <V1>",
         [&] {
             DoubleClickWith(form->TreeViewEff, Node(form->TreeViewEff, QStringLiteral("<V1>")),
                             Qt::LeftButton);
         }},
    };
    const QString full(220, QLatin1Char('a'));
    edit->SetMaxLength(220);
    for (const auto &i : insertions) {
        SCOPED_TRACE(i.name);
        edit->SetText(QString());
        Type(full);
        ASSERT_EQ(edit->Content().Chars(), full);
        i.insert();
        EXPECT_EQ(edit->Content().Chars(), full);
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit->Content().Chars(), QString());
    }
}

TEST_F(LineEditor, AKeyTurnsASelectedGlyphIntoText)
{
    form->InsertEffectGlyph(177);
    Type(QStringLiteral("A"));
    edit->SetSelStart(0);
    edit->SetSelLength(1);
    Key(Qt::Key_Right);
    const platform::RichTextModel m = edit->Content();
    EXPECT_EQ(m.FontName(0), QStringLiteral("Tahoma"));
    EXPECT_EQ(edit->FormatAt(0).foreground().color(), QColor(Qt::black));
    EXPECT_EQ(edit->PubContent(), m);
    EXPECT_EQ(Tagged(*form), QStringLiteral("±A"));
}

// The operator selects from right to left (Shift+Left), as often as the other way.
TEST_F(LineEditor, ASelectionMadeBackwardsIsReplacedInTheAttributesItWasGiven)
{
    auto selectBack = [&](int from, int count) {
        edit->SetSelStart(from);
        for (int i = 0; i < count; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier);
            QCoreApplication::sendEvent(edit, &press);
        }
        ASSERT_EQ(edit->SelLength(), count);
    };
    // An effect put in place of the selection is a blue glyph.
    Type(QStringLiteral("ABCD"));
    selectBack(3, 2);
    form->InsertEffectGlyph(177);
    platform::RichTextModel m = edit->Content();
    ASSERT_EQ(m.Chars().size(), 3);
    EXPECT_EQ(AnsiAt(m, 1), 177);
    EXPECT_EQ(m.FontName(1), Glyph);
    EXPECT_EQ(edit->FormatAt(1).foreground().color(), QColor(Qt::blue));

    // A character typed over a selection that follows a glyph is black "Tahoma", and so is a
    // line break put there.
    selectBack(3, 1);
    Type(QStringLiteral("x"));
    EXPECT_EQ(edit->Content().FontName(2), QStringLiteral("Tahoma"));
    selectBack(3, 1);
    Type(QStringLiteral("\n"));
    m = edit->Content();
    ASSERT_EQ(m.Chars(), QStringLiteral("A\u00B1\r"));
    EXPECT_EQ(m.FontName(2), QStringLiteral("Tahoma"));
    EXPECT_EQ(edit->FormatAt(2).foreground().color(), QColor(Qt::black));
    selectBack(2, 1);
    Type(QStringLiteral("y"));
    m = edit->Content();
    EXPECT_EQ(m.FontName(1), QStringLiteral("Tahoma"));
    EXPECT_EQ(Tagged(*form), QStringLiteral("Ay"));
    EXPECT_EQ(edit->PubContent(), m);
}

TEST_F(LineEditor, TaggedTextOnClose)
{
    const auto strEdt = platform::NewUnique<TcxTextEdit>(nullptr);
    strEdt->SetText(QStringLiteral("kept"));
    form->InsertEffectGlyph(177);
    Type(QStringLiteral("ABC"));
    edit->SetSelStart(2);
    edit->SetSelLength(1);
    form->Show();
    form->Close(); // no target: the edit keeps its text
    EXPECT_EQ(strEdt->Text(), QStringLiteral("kept"));
    EXPECT_FALSE(form->isVisible());

    form->SetTarget(strEdt.get());
    form->Show();
    form->Close();
    EXPECT_EQ(strEdt->Text(), QStringLiteral("<V1>ABC"));
    EXPECT_EQ(edit->SelStart(), 2);
    EXPECT_EQ(edit->SelLength(), 1);
    form->SetTarget(nullptr);
}

TEST_F(LineEditor, TaggedTextFollowsTheVisibleTree)
{
    // Editor 1 shows TreeViewEff, editor 2 TreeViewEff16.
    const auto second = platform::NewUnique<TStringFrm>(nullptr);
    second->TreeViewEff->SetVisible(false);
    second->TreeViewEff16->SetVisible(true);
    const struct {
        std::vector<int> glyphs;
        QString text;
        QString tagged1, tagged2;
    } cases[] = {
        {{226}, "", "", "<F12>"},
        {{75, 224}, "", "<F6>", "<BL>"},
        {{114, 203}, "", "<d10><RH>", "<d10><RH>"},
        // a line break adds nothing and the characters after it are still taken
        {{97}, "A\nB", "<C1>AB", "<C1>AB"},
    };
    for (const auto &c : cases) {
        for (TStringFrm *f : {form.get(), second.get()}) {
            f->RichEdit1->clear();
            for (int g : c.glyphs)
                f->InsertEffectGlyph(uint8_t(g));
            f->RichEdit1->SetSelTextBuf(c.text);
        }
        EXPECT_EQ(Tagged(*form), c.tagged1);
        EXPECT_EQ(Tagged(*second), c.tagged2);
    }
}

TEST(LineEditorTag, ExtractEffectTag)
{
    EXPECT_EQ(TStringFrm::ExtractEffectTag(QStringLiteral("<V1> Движение со скоростью 1")),
              QStringLiteral("<V1>"));
    EXPECT_EQ(TStringFrm::ExtractEffectTag(QStringLiteral("<*C> Вставить значение температуры")),
              QStringLiteral("<*C>"));
    EXPECT_EQ(TStringFrm::ExtractEffectTag(QStringLiteral("Паузы")), QString());
}

TEST_F(LineEditor, TextStopsAtItsLimit)
{
    edit->SetMaxLength(220);
    edit->SetSelTextBuf(QString(215, QLatin1Char('a')));
    Type(QStringLiteral("bcdefgh"));
    EXPECT_EQ(edit->CharCount(), 220);
    EXPECT_EQ(edit->Content().Chars().right(8), QStringLiteral("aaabcdef"));
    form->InsertEffectGlyph(177);
    edit->SetSelStart(0);
    edit->SetSelTextBuf(QStringLiteral("XYZ"));
    EXPECT_EQ(edit->CharCount(), 220);
    EXPECT_EQ(edit->PubContent(), edit->Content());
}

// Text that enters at the start of the line (a paste into an empty editor, over the whole text
// after Ctrl+A, or in front of a short text) is cut like text that enters anywhere else: what
// does not fit is taken off the end of what came in.
TEST_F(LineEditor, LimitHoldsForTextThatEntersAtTheStart)
{
    const QString x = QString(150, QLatin1Char('x'));
    const auto y = [](int n) { return QString(n, QLatin1Char('y')); };
    const struct {
        const char *name;
        QString before;
        std::function<void(TRichEdit *)> place;
        QString expected;
    } cases[] = {
        {"empty editor", QString(), [](TRichEdit *) {}, x + y(70)},
        {"after Ctrl+A", QStringLiteral("abc"), [](TRichEdit *e) { e->selectAll(); }, x + y(70)},
        {"start of a short text", QStringLiteral("ab"), [](TRichEdit *e) { e->SetSelStart(0); },
         x + y(68) + QStringLiteral("ab")},
        {"middle of a short text", QStringLiteral("ab"), [](TRichEdit *e) { e->SetSelStart(1); },
         QStringLiteral("a") + x + y(68) + QStringLiteral("b")},
    };
    edit->SetMaxLength(220);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetText(c.before);
        c.place(edit);
        QApplication::clipboard()->setText(x + y(150));
        edit->paste();
        EXPECT_EQ(edit->Content().Chars(), c.expected);
        EXPECT_EQ(edit->CharCount(), 220);
        EXPECT_EQ(edit->PubContent(), edit->Content());
    }
    // typing over the whole text and at the start of a full line
    edit->SetText(QString(220, QLatin1Char('a')));
    edit->selectAll();
    Type(QStringLiteral("q"));
    EXPECT_EQ(edit->Content().Chars(), QStringLiteral("q"));
    edit->SetText(QString(220, QLatin1Char('a')));
    edit->SetSelStart(0);
    Type(QStringLiteral("q"));
    EXPECT_EQ(edit->Content().Chars(), QString(220, QLatin1Char('a')));
}

// The operator's reproduction: a full line made by a paste that the limit cut. One Ctrl+Z takes
// back exactly what that paste brought in, Redo puts back what fitted, and the earlier steps
// stay reachable; nothing complains about positions out of range. The same holds after typing
// past the limit (the keys that did not fit typed nothing) and for the context menu's undo.
TEST_F(LineEditor, UndoAndRedoAfterTheLimitCutTheInsertion)
{
    QtLogCapture log;
    const QString a210 = QString(210, QLatin1Char('a'));
    const QString tail = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRST");
    edit->SetMaxLength(220);
    edit->SetText(QStringLiteral("start"));
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Delete);
    QApplication::clipboard()->setText(a210);
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_End, Qt::ControlModifier);
    QApplication::clipboard()->setText(tail);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(edit->Content().Chars(), a210 + tail.left(10));

    Type(QStringLiteral("xyz")); // past the limit: types nothing
    EXPECT_EQ(edit->Content().Chars(), a210 + tail.left(10));

    const struct {
        const char *step;
        std::function<void()> act;
        QString expected;
    } steps[] = {
        {"Ctrl+Z", [&] { Key(Qt::Key_Z, Qt::ControlModifier); }, a210},
        {"Redo", [&] { Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }, a210 + tail.left(10)},
        {"undo of the menu", [&] { edit->undo(); }, a210},
        {"Ctrl+Z to the paste of 210", [&] { Key(Qt::Key_Z, Qt::ControlModifier); }, QString()},
        {"Ctrl+Z to the start", [&] { Key(Qt::Key_Z, Qt::ControlModifier); }, QStringLiteral("start")},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(edit->Content().Chars(), s.expected);
        EXPECT_EQ(edit->PubContent(), edit->Content());
    }

    // Typed characters up to the limit: what fitted is taken back and put back likewise.
    edit->SetText(QString(218, QLatin1Char('a')));
    edit->moveCursor(QTextCursor::End);
    Type(QStringLiteral("bcdef"));
    ASSERT_EQ(edit->Content().Chars(), QString(218, QLatin1Char('a')) + QStringLiteral("bc"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->Content().Chars(), QString(218, QLatin1Char('a')));
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit->Content().Chars(), QString(218, QLatin1Char('a')) + QStringLiteral("bc"));

    EXPECT_EQ(log.Containing(QStringLiteral("out of range")), QStringList());
}

// A pasted table keeps what fits, like any other paste: its characters, a cell's end being a
// line break, as far as the limit allows.
TEST_F(LineEditor, APastedTableKeepsWhatFits)
{
    const auto table = [](int n) {
        return QStringLiteral("<table><tr><td>%1</td><td>%2</td></tr></table>")
            .arg(QString(n, QLatin1Char('a')), QString(n, QLatin1Char('b')));
    };
    const struct {
        const char *name;
        QString before;
        int cells;
        QString keptStart;
    } cases[] = {
        {"150 × 2 into an empty editor", QString(), 150, QString(150, QLatin1Char('a'))},
        {"10 × 2 after 210 characters", QString(210, QLatin1Char('x')), 10,
         QString(210, QLatin1Char('x')) + QStringLiteral("aaa")},
    };
    edit->SetMaxLength(220);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetText(c.before);
        edit->moveCursor(QTextCursor::End);
        auto *mime = new QMimeData;
        mime->setHtml(table(c.cells));
        QApplication::clipboard()->setMimeData(mime);
        Key(Qt::Key_V, Qt::ControlModifier);
        QString chars = edit->Content().Chars();
        chars.remove(QLatin1Char('\r'));
        EXPECT_EQ(edit->CharCount(), 220);
        EXPECT_TRUE(chars.startsWith(c.keptStart)) << chars.toStdString();
        EXPECT_EQ(edit->PubContent(), edit->Content());
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit->Content().Chars(), c.before);
    }
}

// Tab types nothing into the line: it moves the focus to the next control, the effect tree.
TEST_F(LineEditor, TabMovesTheFocusOn)
{
    edit->SetMaxLength(220);
    form->Show();
    QCoreApplication::processEvents();
    if (!form->isActiveWindow())
        QApplication::setActiveWindow(form.get());
    edit->setFocus(Qt::TabFocusReason);
    Type(QStringLiteral("ab"));
    Key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    EXPECT_EQ(edit->Content().Chars(), QStringLiteral("ab"));
    EXPECT_EQ(QApplication::focusWidget(), form->TreeViewEff);
}

} // namespace

TEST_F(LineEditor, EveryEffectTextCanBeReadWholeInBothTrees)
{
    form->Show();
    for (TTreeView *tree : {form->TreeViewEff, form->TreeViewEff16}) {
        SCOPED_TRACE(tree->Name().toStdString());
        tree->SetVisible(true);
        tree->expandAll();
        QCoreApplication::processEvents();
        // The column is as wide as its widest text needs, so nothing is cut off; the scroll bar
        // reaches what the tree's width does not show.
        EXPECT_GE(tree->columnWidth(0), static_cast<QAbstractItemView *>(tree)->sizeHintForColumn(0));
        EXPECT_GT(tree->horizontalScrollBar()->maximum(), 0);
        EXPECT_NE(tree->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        for (int i = 0; i < tree->Count(); ++i) {
            TTreeNode *node = tree->Items(i);
            EXPECT_EQ(node->toolTip(0), node->Text());
            const QRect shown = tree->visualItemRect(node);
            EXPECT_GE(shown.width(), tree->fontMetrics().horizontalAdvance(node->Text()))
                << node->Text().toStdString();
        }
    }
}
