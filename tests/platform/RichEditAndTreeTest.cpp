// The rich edit and the tree view on the offscreen platform: positions and line breaks, the
// attributes of the selection and of the insertion point, the published copy of the content,
// and the tree's index order and selection.
#include "platform/NewControl.h"
#include "platform/TRichEdit.h"
#include "platform/TTreeView.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(RichEdit, PositionsCountALineBreakOnceAndTextGivesItAsCrLf)
{
    const auto edit = platform::NewUnique<TRichEdit>(nullptr);
    edit->SetText(QStringLiteral("AB\r\nC"));
    EXPECT_EQ(edit->Text(), QStringLiteral("AB\r\nC"));
    EXPECT_EQ(edit->CharCount(), 4);
    edit->SetSelStart(1);
    edit->SetSelLength(2);
    EXPECT_EQ(edit->SelText(), QStringLiteral("B\r"));
    edit->SetSelStart(3); // setting the start drops the selection
    EXPECT_EQ(edit->SelLength(), 0);
    edit->SetSelLength(10); // held to the end of the text
    EXPECT_EQ(edit->SelText(), QStringLiteral("C"));
    EXPECT_EQ(edit->Content().Chars(), QStringLiteral("AB\rC"));
}

TEST(RichEdit, SelectionAttributesAndThePublishedContent)
{
    const auto edit = platform::NewUnique<TRichEdit>(nullptr);
    edit->DefAttributes().SetName(QStringLiteral("Tahoma"));
    edit->SetSelTextBuf(QStringLiteral("abc"));
    // Nothing selected: the attributes are those the next character takes.
    edit->SelAttributes().SetName(QStringLiteral("DI_VUD"));
    edit->SelAttributes().SetColor(clBlue);
    EXPECT_EQ(edit->SelAttributes().Name(), QStringLiteral("DI_VUD"));
    edit->SetSelTextBuf(QStringLiteral("d"));
    EXPECT_EQ(edit->PubContent().FontName(3), QStringLiteral("DI_VUD"));
    EXPECT_EQ(edit->PubContent().FontName(2), QStringLiteral("Tahoma"));

    // A selection: the attributes change the selected text, and the copy follows at once.
    edit->SetSelStart(0);
    edit->SetSelLength(2);
    edit->SelAttributes().SetName(QStringLiteral("DI_VUD"));
    edit->SelAttributes().SetCharset(DEFAULT_CHARSET);
    const platform::RichTextModel pub = edit->PubContent();
    EXPECT_EQ(pub.FontName(0), QStringLiteral("DI_VUD"));
    EXPECT_EQ(pub.FontName(1), QStringLiteral("DI_VUD"));
    EXPECT_EQ(pub.FontName(2), QStringLiteral("Tahoma"));
    EXPECT_EQ(pub, edit->Content());
    edit->SetSelStart(3);
    edit->SetSelLength(1);
    EXPECT_EQ(edit->SelAttributes().Color(), clBlue);
    EXPECT_EQ(edit->SelAttributes().Name(), QStringLiteral("DI_VUD"));
}

TEST(TreeView, IndexOrderAndSelection)
{
    const auto tree = platform::NewUnique<TTreeView>(nullptr);
    TTreeNode *a = tree->Add(QStringLiteral("a"));
    TTreeNode *b = tree->Add(QStringLiteral("b"));
    tree->AddChild(b, QStringLiteral("b1"));
    TTreeNode *a1 = tree->AddChild(a, QStringLiteral("a1"));
    tree->AddChild(a1, QStringLiteral("a1x"));
    tree->AddChild(a, QStringLiteral("a2"));
    QStringList order;
    for (int i = 0; i < tree->Count(); ++i)
        order << tree->Items(i)->Text();
    EXPECT_EQ(order, (QStringList{"a", "a1", "a1x", "a2", "b", "b1"}));
    EXPECT_EQ(tree->Items(6), nullptr);
    EXPECT_EQ(tree->Selected(), nullptr);

    // A right click selects the node under the mouse only with right-click selection on.
    tree->resize(200, 200);
    tree->show();
    QCoreApplication::processEvents();
    const QPoint at = tree->visualItemRect(b).center();
    auto rightClick = [&] {
        QMouseEvent press(QEvent::MouseButtonPress, at, tree->viewport()->mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree->viewport(), &press);
    };
    rightClick();
    EXPECT_EQ(tree->Selected(), nullptr);
    tree->SetRightClickSelect(true);
    rightClick();
    EXPECT_EQ(tree->Selected(), b);
    tree->SetSelected(nullptr);
    EXPECT_EQ(tree->Selected(), nullptr);
}

// Only the left button double-clicks. A right or middle double-click, made as the operator makes
// it (through the window), is two clicks of that button: it runs no double-click handler and
// opens no node, and its second right click selects as the first did.
TEST(TreeView, OnlyTheLeftButtonDoubleClicks)
{
    const auto tree = platform::NewUnique<TTreeView>(nullptr);
    TTreeNode *group = tree->Add(QStringLiteral("group"));
    tree->AddChild(group, QStringLiteral("leaf"));
    tree->Add(QStringLiteral("other"));
    tree->SetReadOnly(true);
    tree->SetRightClickSelect(true);
    int doubleClicks = 0;
    tree->OnDblClick = [&](TComponent *) { ++doubleClicks; };
    tree->resize(200, 200);
    tree->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.get()));
    const QPoint at = tree->viewport()->mapTo(tree.get(), tree->visualItemRect(group).center());
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button == Qt::RightButton ? "right" : "middle");
        QTest::mouseDClick(tree->windowHandle(), button, {}, at);
        EXPECT_EQ(doubleClicks, 0);
        EXPECT_FALSE(group->isExpanded());
    }
    EXPECT_EQ(tree->Selected(), group);
    QTest::mouseDClick(tree->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_TRUE(group->isExpanded());
}

} // namespace
