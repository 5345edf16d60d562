// Running-text line frames on a real line: plain and rich lines byte for byte over a
// pseudo-terminal, the radio counter, the editor left as it was, and whole frames over TCP
// while another thread writes its own frames and the operator edits the line.
#include "link/LinkFrame.h"
#include "link/thUser.h"
#include "platform/NewControl.h"
#include "platform/TRichEdit.h"
#include "support/LinkIni.h"
#include "support/PtyPeer.h"
#include "support/TcpPeer.h"

#include <QCoreApplication>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <variant>
#include <vector>

using klink::thUser;

namespace {

std::unique_ptr<thUser> MakeLink()
{
    return std::make_unique<thUser>(true, 1, true, false);
}

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// A piece of a line editor's content: ordinary text, or the glyph of an effect code.
struct Glyph {
    QChar ch;
};
using Piece = std::variant<QString, Glyph>;

// Types the pieces into the rich edit as the line editor does: glyphs in the font "DI_VUD".
void Fill(TRichEdit &edit, const std::vector<Piece> &pieces)
{
    for (const Piece &p : pieces) {
        if (const auto *g = std::get_if<Glyph>(&p)) {
            edit.SelAttributes().SetName(QStringLiteral("DI_VUD"));
            edit.SetSelTextBuf(QString(g->ch));
            edit.SelAttributes().SetName(QStringLiteral("Tahoma"));
        } else {
            edit.SetSelTextBuf(std::get<QString>(p));
        }
    }
}

class TextLineTest : public ::testing::Test {
protected:
    LinkIni ini;
    PtyPeer peer{ini.FilePath("ttyBOARD")};
    std::unique_ptr<thUser> link;
    void SetUp() override
    {
        ini.Serial(peer.Path());
        link = MakeLink();
        ASSERT_TRUE(link->isOpen);
    }
};

TEST_F(TextLineTest, PlainLines)
{
    const struct {
        QString text;
        bool centre, narrow;
        uint8_t line;
        QByteArray wire;
    } cases[] = {
        {QString(), false, false, 1, Hex("1021FF68FF60FFE110FE")},
        {QStringLiteral("AB"), true, true, 2, Hex("1022FF68FF61FFE0414210FE")},
        // Cyrillic in code page 866, not 1251
        {QStringLiteral("Бя ё"), false, false, 1, Hex("1021FF68FF60FFE181EF20F110FE")},
        // a text byte 0x10 is doubled; a character without an OEM form is "?"
        {QString(QChar(0x10)) + QChar(0x20AC), false, false, 1, Hex("1021FF68FF60FFE110103F10FE")},
        // each UTF-16 unit on its own: a character outside the basic plane gives two bytes
        {QString::fromUcs4(U"\U0001F600"), false, true, 1, Hex("1021FF68FF60FFE03F3F10FE")},
        // the line byte is written raw, never doubled
        {QStringLiteral("A"), false, false, 0xF0, Hex("1010FF68FF60FFE14110FE")},
    };
    for (const auto &c : cases) {
        link->SendStr(c.text, c.centre, c.narrow, c.line);
        EXPECT_EQ(peer.Read(), c.wire) << c.text.toStdString();
    }
}

TEST_F(TextLineTest, RichLines)
{
    const struct {
        std::vector<Piece> content;
        uint8_t line;
        QByteArray wire;
    } cases[] = {
        {{}, 1, Hex("102110FE")},
        {{QStringLiteral("A"), Glyph{QChar(0xB1)}, QStringLiteral("Б")}, 1, Hex("102141FFB18110FE")},
        // the effect code is the glyph's ANSI byte: "<P0>" 175 is U+0407 in code page 1251
        {{Glyph{QChar(0x0407)}, QStringLiteral("яё")}, 2, Hex("1022FFAFEFF110FE")},
        // U+0402 and U+20AC (ANSI 0x80 and 0x88) are sent as 0x0E
        {{QString(QChar(0x0402)) + QChar(0x20AC)}, 1, Hex("10210E0E10FE")},
        // a line break goes out as CR; nothing follows the last character
        {{QStringLiteral("A\nB")}, 1, Hex("1021410D4210FE")},
        // 0x10 as text or as an effect code is doubled, and so is the line byte here
        {{QString(QChar(0x10)), Glyph{QChar(0x10)}}, 0xF0, Hex("1010101010FF101010FE")},
    };
    for (const auto &c : cases) {
        const auto edit = platform::NewUnique<TRichEdit>(nullptr);
        Fill(*edit, c.content);
        link->SendRichStr(*edit, c.line);
        EXPECT_EQ(peer.Read(), c.wire) << edit->Text().toStdString();
    }
}

TEST_F(TextLineTest, RichLineLeavesTheEditorAsItWas)
{
    const auto edit = platform::NewUnique<TRichEdit>(nullptr);
    Fill(*edit, {QStringLiteral("AB"), Glyph{QChar(0xB1)}, QStringLiteral("CD")});
    edit->SetSelStart(1);
    edit->SetSelLength(2);
    const platform::RichTextModel before = edit->Content();
    link->SendRichStr(*edit, 1);
    EXPECT_EQ(peer.Read(), Hex("10214142FFB1434410FE"));
    EXPECT_EQ(edit->SelStart(), 1);
    EXPECT_EQ(edit->SelLength(), 2);
    EXPECT_EQ(edit->Content(), before);
}

TEST_F(TextLineTest, RadioCountStartsAfreshWithEachRichLineOnly)
{
    link->isUseRadio = true;
    link->RadioCount = 100;
    link->SendStr(QStringLiteral("AB"), false, false, 1); // 12 bytes continue the count
    EXPECT_EQ(link->RadioCount, 112);
    const auto edit = platform::NewUnique<TRichEdit>(nullptr);
    Fill(*edit, {QStringLiteral("AB")});
    link->SendRichStr(*edit, 1); // 6 bytes counted from 0
    EXPECT_EQ(link->RadioCount, 6);
    EXPECT_EQ(peer.Read(), Hex("1021FF68FF60FFE1414210FE") + Hex("1021414210FE"));
}

TEST_F(TextLineTest, NothingAfterALatchedError)
{
    const auto edit = platform::NewUnique<TRichEdit>(nullptr);
    Fill(*edit, {QStringLiteral("AB")});
    link->isError = true;
    link->SendStr(QStringLiteral("AB"), false, false, 1);
    link->SendRichStr(*edit, 2);
    EXPECT_TRUE(peer.Read(200).isEmpty());
}

// Splits a stream of escaped frames at each end mark (0x10 0xFE outside an escape).
std::vector<QByteArray> SplitFrames(const QByteArray &stream)
{
    std::vector<QByteArray> frames;
    QByteArray current;
    bool escape = false;
    for (const char c : stream) {
        current.append(c);
        const auto b = static_cast<uint8_t>(c);
        if (escape && b == 0xFE) {
            frames.push_back(current);
            current.clear();
        }
        escape = !escape && b == 0x10;
    }
    if (!current.isEmpty())
        frames.push_back(current);
    return frames;
}

TEST(TextLineOverTcp, FramesStayWholeWhileTheOperatorEditsAndAnotherThreadWrites)
{
    TcpPeer peer;
    LinkIni ini;
    ini.Tcp(peer.Port());
    const auto link = MakeLink();
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(link->isOpen);

    const auto edit = platform::NewUnique<TRichEdit>(nullptr);
    Fill(*edit, {Glyph{QChar(0xB1)}});
    constexpr int Rounds = 60;
    std::atomic<bool> go{false};
    std::thread worker([&] {
        while (!go)
            std::this_thread::yield();
        for (int i = 0; i < Rounds; ++i)
            link->SendRichStr(*edit, 1);
    });
    go = true;
    // The GUI thread types into the editor and writes command frames meanwhile.
    for (int i = 0; i < Rounds; ++i) {
        edit->SetSelTextBuf(QStringLiteral("x"));
        klink::LinkFrame::WriteCommand(*link, 0x53);
        QCoreApplication::processEvents();
    }
    worker.join();

    QByteArray stream;
    for (QByteArray part; !(part = peer.Read(500, 100)).isEmpty();)
        stream += part;
    const auto frames = SplitFrames(stream);
    ASSERT_EQ(frames.size(), size_t(2 * Rounds));
    int rich = 0;
    int lastLength = 0;
    for (const QByteArray &f : frames) {
        if (f == Hex("10530610FE"))
            continue;
        ++rich;
        // a glyph and the x's typed so far, never fewer than the last frame had
        ASSERT_TRUE(f.startsWith(Hex("1021FFB1")) && f.endsWith(Hex("10FE"))) << f.toHex(' ').toStdString();
        const QByteArray typed = f.mid(4, f.size() - 6);
        EXPECT_EQ(typed, QByteArray(typed.size(), 'x'));
        EXPECT_GE(typed.size(), lastLength);
        lastLength = int(typed.size());
    }
    EXPECT_EQ(rich, Rounds);
}

} // namespace
