// The main window's running-text lines: the line editors the show sequence creates, the "Файл"
// boxes and the edits' clicks on the offscreen platform, and the lines sent to a test board over
// TCP by the worker.
#include "console/MainFrm.h"
#include "console/TStringFrm.h"
#include "platform/TRichEdit.h"
#include "platform/TTreeView.h"
#include "platform/TcxButton.h"
#include "platform/TcxCheckBox.h"
#include "platform/TcxTextEdit.h"
#include "support/BoardPeer.h"
#include "support/ConsoleDialogs.h"
#include "support/ConsoleWindow.h"
#include "support/LinkIni.h"
#include "support/QuickMainForm.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
using testsupport::ConsoleWindow;

namespace {

// A click of the operator on a control: press and release inside it.
void Click(QWidget *w)
{
    const QPointF at(4, 4);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, at, w->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
}

class TextLines : public ::testing::Test {
protected:
    ConsoleWindow w;
    TMainForm &F() { return w.Form(); }
    void SetUp() override { F().FormShow(&F()); }
};

TEST_F(TextLines, ShowCreatesTwoHiddenEditorsOwnedByTheWindow)
{
    const int n = F().ComponentCount();
    for (int k = 0; k < 2; ++k) {
        TStringFrm *e = F().LineEditors[k];
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(F().Components(n - 2 + k), e);
        EXPECT_EQ(e->Caption(),
                  QStringLiteral("Редактирование бегущей строки: Строка №") + QString::number(k + 1));
        EXPECT_FALSE(e->isVisible());
        EXPECT_EQ(e->RichEdit1->MaxLength(), 220);
        EXPECT_EQ(e->Target(), nullptr);
        EXPECT_EQ(e->TreeViewEff->Visible(), k == 0);
        EXPECT_EQ(e->TreeViewEff16->Visible(), k == 1);
    }
}

TEST_F(TextLines, FileBoxSwitchesBetweenTypedAndTaggedText)
{
    TStringFrm *editor = F().LineEditors[0];
    editor->InsertEffectGlyph(177);
    editor->RichEdit1->SetSelTextBuf(QStringLiteral("ABC"));
    F().strEdt1->SetText(QStringLiteral("typed"));

    F().cbFile1->SetChecked(true);
    EXPECT_EQ(F().strEdt1->Text(), QStringLiteral("<V1>ABC"));
    EXPECT_EQ(editor->Target(), F().strEdt1);
    F().cbFile1->SetChecked(false);
    EXPECT_EQ(F().strEdt1->Text(), QString());
    EXPECT_EQ(editor->Target(), nullptr);
    F().cbFile1->SetChecked(true);
    EXPECT_EQ(F().strEdt1->Text(), QStringLiteral("<V1>ABC"));

    // In file mode closing the editor rebuilds the tagged text; typed text does not last.
    F().strEdt1->SetText(QStringLiteral("typed over"));
    editor->RichEdit1->SetSelTextBuf(QStringLiteral("D"));
    editor->Show();
    editor->Close();
    EXPECT_EQ(F().strEdt1->Text(), QStringLiteral("<V1>ABCD"));

    // Line 2 uses the second editor and its own tree.
    F().LineEditors[1]->InsertEffectGlyph(226);
    F().cbFile2->SetChecked(true);
    EXPECT_EQ(F().strEdt2->Text(), QStringLiteral("<F12>"));
    EXPECT_EQ(F().LineEditors[1]->Target(), F().strEdt2);

    // Lines 3 to 5 have no editor: the box only empties the edit.
    F().strEdt4->SetText(QStringLiteral("four"));
    F().cbFile4->SetChecked(true);
    EXPECT_EQ(F().strEdt4->Text(), QString());
    EXPECT_EQ(editor->Target(), F().strEdt1);
    EXPECT_EQ(F().LineEditors[1]->Target(), F().strEdt2);
}

TEST_F(TextLines, ClickOnTheEditShowsTheEditorInFileModeOnly)
{
    Click(F().strEdt2);
    EXPECT_FALSE(F().LineEditors[1]->isVisible());
    F().cbFile2->SetChecked(true);
    Click(F().strEdt2);
    EXPECT_TRUE(F().LineEditors[1]->isVisible());
    EXPECT_FALSE(F().LineEditors[0]->isVisible());
    F().cbFile4->SetChecked(true);
    Click(F().strEdt4);
    EXPECT_FALSE(F().LineEditors[0]->isVisible());
}

// The main window on a test board, without the long pauses after the set-clock request.
class BoardLines : public ::testing::Test {
protected:
    using Window = testsupport::QuickMainForm;

    BoardPeer peer;
    LinkIni dir;
    std::unique_ptr<Window> form;

    void Start(const QByteArray &config = {})
    {
        testsupport::CreateDialogs();
        dir.Tcp(peer.Port());
        QFile f(dir.FilePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(config);
        f.close();
        form = MakeMainForm<Window>();
        form->Show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        if (form)
            form->Close();
    }

    // Sends the lines and returns the text-line frames received, as hex.
    QStringList SendLines(int expected)
    {
        peer.Clear();
        form->btnSendStr->click();
        QStringList lines;
        peer.WaitFor(
            [&](const std::vector<PeerFrame> &frames) {
                lines.clear();
                for (const PeerFrame &f : frames)
                    if (f.kind == PeerFrame::Escaped &&
                        (f.body.startsWith('\x21') || f.body.startsWith('\x22')))
                        lines << f.Hex();
                return lines.size() >= expected;
            },
            5s);
        return lines;
    }
};

TEST_F(BoardLines, PlainAndFileLines)
{
    Start();
    form->strEdt1->SetText(QStringLiteral("AB"));
    form->cbCentr1->SetChecked(true);
    form->strEdt2->SetText(QStringLiteral("Б"));
    form->cbNarrow2->SetChecked(true);
    form->strEdt3->SetText(QStringLiteral("never sent"));
    EXPECT_EQ(SendLines(2),
              (QStringList{"10 21 FF 68 FF 61 FF E1 41 42 10 FE", "10 22 FF 68 FF 60 FF E0 81 10 FE"}));

    // Line 1 in file mode: its editor's content, whatever its boxes and its edit say; then a pause.
    TStringFrm *editor = form->LineEditors[0];
    editor->InsertEffectGlyph(177);
    editor->RichEdit1->SetSelTextBuf(QStringLiteral("Я"));
    form->cbFile1->SetChecked(true);
    form->cbNarrow1->SetChecked(true);
    form->strEdt1->SetText(QStringLiteral("typed"));
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(SendLines(2), (QStringList{"10 21 FF B1 9F 10 FE", "10 22 FF 68 FF 60 FF E0 81 10 FE"}));
    EXPECT_GE(std::chrono::steady_clock::now() - t0, 300ms);
}

// A 2 x 2 table pasted into line 1's editor (limit 220 positions), sent in file mode: each cell
// boundary is a line break (0D) whether the paste fits or is cut, and a cut keeps as many
// positions as were free.
TEST_F(BoardLines, APastedTableKeepsItsBreaksWhenItIsCut)
{
    Start();
    TRichEdit *edit = form->LineEditors[0]->RichEdit1;
    form->cbFile1->SetChecked(true);
    const auto letters = [](int n) {
        QStringList hex;
        for (int k = 0; k < n; ++k)
            hex << QStringLiteral("61");
        return hex.join(QLatin1Char(' '));
    };
    const struct {
        const char *name;
        int before;   // letters in the editor
        bool atStart; // the table pasted in front of them, else after them
        QString wire;
    } cases[] = {
        {"207 letters, then the table: it fits", 207, false,
         letters(207) + QStringLiteral(" 0D 41 42 0D 43 44 0D 45 46 0D 47 48 0D")},
        {"208 letters, then the table: cut", 208, false,
         letters(208) + QStringLiteral(" 0D 41 42 0D 43 44 0D 45 46 0D 47 48")},
        {"213 letters, then the table: cut after a break", 213, false,
         letters(213) + QStringLiteral(" 0D 41 42 0D 43 44 0D")},
        {"the table in front of 200 letters: it fits", 200, true,
         QStringLiteral("0D 41 42 0D 43 44 0D 45 46 0D 47 48 0D ") + letters(200)},
        {"the table in front of 209 letters: cut", 209, true,
         QStringLiteral("0D 41 42 0D 43 44 0D 45 46 0D 47 ") + letters(209)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetText(QString(c.before, QLatin1Char('a')));
        edit->moveCursor(c.atStart ? QTextCursor::Start : QTextCursor::End);
        auto *mime = new QMimeData;
        mime->setHtml(
            QStringLiteral("<table><tr><td>AB</td><td>CD</td></tr><tr><td>EF</td><td>GH</td></tr></table>"));
        QApplication::clipboard()->setMimeData(mime);
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(edit, &paste);
        const QStringList lines = SendLines(2);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.first(), QStringLiteral("10 21 ") + c.wire + QStringLiteral(" 10 FE"));
        EXPECT_LE(edit->CharCount(), 220);
    }
}

// What the operator pastes into line 1's plain edit is what the edit shows and what the board
// gets: the text up to its first line break.
TEST_F(BoardLines, APastedLineBreakNeverReachesTheBoard)
{
    Start();
    QApplication::clipboard()->setText(QStringLiteral("L1\r\nL2\nL3"));
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(form->strEdt1, &paste);
    EXPECT_EQ(form->strEdt1->displayText(), QStringLiteral("L1"));
    EXPECT_EQ(SendLines(2).value(0), QStringLiteral("10 21 FF 68 FF 60 FF E1 4C 31 10 FE"));
}

TEST_F(BoardLines, HiddenLineIsNotSent)
{
    Start("[strEdt1]\r\nx=30\r\ny=36\r\nWidth=385\r\nHeight=24\r\nVisible=0\r\nTag=2\r\n");
    form->strEdt1->SetText(QStringLiteral("one"));
    form->strEdt2->SetText(QStringLiteral("two"));
    EXPECT_EQ(SendLines(1), QStringList{"10 22 FF 68 FF 60 FF E1 74 77 6F 10 FE"});
    // Only line 2's frame came, however long one waits.
    EXPECT_FALSE(peer.WaitFor(
        [](const std::vector<PeerFrame> &frames) {
            for (const PeerFrame &f : frames)
                if (f.body.startsWith('\x21'))
                    return true;
            return false;
        },
        300ms));
}

} // namespace
