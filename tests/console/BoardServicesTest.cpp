// The main window driving a test board over TCP on 127.0.0.1: layout file and maps, every
// board sender, the score answer and the board setup of the GUI thread against the worker.
#include "console/BoardBinding.h"
#include "console/EdtTimeFrm.h"
#include "console/MainFrm.h"
#include "console/SettingPlayFrm.h"
#include "link/thUser.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "platform/IniFile.h"
#include "platform/NewControl.h"
#include "platform/TMemo.h"
#include "platform/TcxButton.h"
#include "platform/TcxMaskEdit.h"
#include "platform/TdxBarButton.h"
#include "protocol/BoardFrame.h"
#include "protocol/SegmentBits.h"
#include "protocol/TGPCheckBox.h"
#include "protocol/TGPStringGrid.h"
#include "protocol/TgpSpinEdit.h"
#include "protocol/TgpTimeEdit.h"
#include "support/BoardPeer.h"
#include "support/ErrorDisplayRecorder.h"
#include "support/LinkIni.h"
#include "support/QuickMainForm.h"

#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {

using testsupport::QuickMainForm;

QByteArray SampleConfig()
{
    QFile f(QStringLiteral(KELVANE_SOURCE_DIR "/resources/config.ini"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Waits while the GUI thread goes on delivering its events (posted closures included).
template <typename Pred> bool WaitGui(Pred pred, std::chrono::milliseconds timeout = 10s)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

bool IsBoardFrame(const PeerFrame &f, int command, int dataSize = -1)
{
    return f.kind == PeerFrame::Board && f.command == command && (dataSize < 0 || f.data.size() == dataSize);
}

QString Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

struct BoardConsole : ::testing::Test {
    BoardPeer peer;
    LinkIni dir;
    std::unique_ptr<QuickMainForm> form;

    static void SetUpTestSuite()
    {
        if (!SettingPlayForm)
            SettingPlayForm = platform::New<TSettingPlayForm>(nullptr);
        if (!EditTimeForm)
            EditTimeForm = platform::New<TEditTimeForm>(nullptr);
    }

    // Starts the console with this "config.ini" (code page 1251 bytes) against the test board.
    void Start(const QByteArray &config, bool frameLog = false)
    {
        dir.Tcp(peer.Port());
        if (frameLog)
            platform::TIniFile(dir.IniPath())
                .WriteInteger(QStringLiteral("Setting"), QStringLiteral("Memo"), 1);
        QFile f(dir.FilePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(config);
        f.close();
        SettingPlayForm->LenSoundEdt->SetText(QStringLiteral("1,0"));
        form = MakeMainForm<QuickMainForm>();
        form->Show();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        if (form)
            form->Close();
    }

    // Every frame received so far is whole and valid.
    void ExpectAllValid()
    {
        for (const PeerFrame &f : peer.Frames())
            EXPECT_TRUE(f.valid && f.kind != PeerFrame::Stray) << f.Hex().toStdString();
    }

    // Index of the first frame after `from` that matches.
    int FrameAfter(int from, const std::function<bool(const PeerFrame &)> &match)
    {
        int found = -1;
        peer.WaitFor([&](const std::vector<PeerFrame> &frames) {
            for (size_t i = size_t(from + 1); i < frames.size(); ++i) {
                if (match(frames[i])) {
                    found = int(i);
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    int Count() { return int(peer.Frames().size()); }
};

TEST_F(BoardConsole, SampleLayoutLoadsAndEverySenderReachesTheBoard)
{
    Start(SampleConfig());
    // the show sequence: calendar clock first, then the idle refresh of clock, time-out and grids
    const int setClock = peer.WaitForFrame([](const PeerFrame &f) { return IsBoardFrame(f, 4, 6); });
    ASSERT_EQ(setClock, 0);
    const int refresh = FrameAfter(setClock, [](const PeerFrame &f) { return IsBoardFrame(f, 2, 6); });
    ASSERT_GT(refresh, 0);
    const auto frames = peer.Frames();
    EXPECT_EQ(Hex(frames[size_t(refresh - 2)].data.left(1)), "00");    // clock at register 0
    EXPECT_EQ(Hex(frames[size_t(refresh - 1)].data), "2B FC FC");      // time-out "00" at 43
    EXPECT_EQ(Hex(frames[size_t(refresh)].data), "25 00 00 00 00 00"); // right grid line at 37

    // register image of board 0: registers 0 to 42, packed from 0
    form->ScoreLEdt->SetValue(12);
    form->ScoreREdt->SetValue(7);
    form->PeriodEdt->SetValue(2);
    form->FollLEdt->SetValue(3);
    form->FollREdt->SetValue(1);
    form->FLCH1->SetChecked(true);
    form->btnSetScoreClick(nullptr);
    int at = peer.WaitForFrame([](const PeerFrame &f) { return IsBoardFrame(f, 2, 44); });
    ASSERT_GE(at, 0);
    const QByteArray image = peer.Frames()[size_t(at)].data;
    EXPECT_EQ(Hex(image.mid(0, 1)), "00");
    EXPECT_EQ(Hex(image.mid(1, 4)), "FC FC FD FC"); // "00:00", the dot standing lit
    EXPECT_EQ(Hex(image.mid(5, 6)), "00 28 B6 00 00 A8");
    EXPECT_EQ(Hex(image.mid(11, 3)), "B6 AE 28");
    EXPECT_EQ(Hex(image.mid(30, 3)), "80 00 00"); // lamps of register 29, 30, 31
    EXPECT_EQ(Hex(image.mid(43, 1)), "FF");       // the eight dot boxes

    // board setup: highest register 42, the clock's minutes and seconds at 0 to 3
    peer.Clear();
    form->pendStartup = true;
    at = peer.WaitForFrame([](const PeerFrame &f) { return IsBoardFrame(f, 1); });
    ASSERT_GE(at, 0);
    EXPECT_EQ(Hex(peer.Frames()[size_t(at)].data),
              "10 00 00 00 2A 80 20 08 04 10 40 02 01 FF FF 00 01 02 03 FF "
              "FF FF FF FF FF FF FF FF FF 00 00 00 00 00");

    // siren, blank, clock switch and game time
    form->btnSoundClick(nullptr);
    at = peer.WaitForFrame([](const PeerFrame &f) { return IsBoardFrame(f, 3); });
    ASSERT_GE(at, 0);
    EXPECT_EQ(peer.Frames()[size_t(at)].Hex(), "0A 10 09 00 03 00 E8 03 B5 A0");
    form->btnOffClick(nullptr);
    at = peer.WaitForFrame([](const PeerFrame &f) { return IsBoardFrame(f, 2, 50); });
    ASSERT_GE(at, 0);
    EXPECT_EQ(peer.Frames()[size_t(at)].data, QByteArray(50, 0));
    form->btnSwitchClick(nullptr);
    at = peer.WaitForFrame([](const PeerFrame &f) { return f.kind == PeerFrame::Escaped; });
    ASSERT_GE(at, 0);
    EXPECT_EQ(peer.Frames()[size_t(at)].Hex(), "10 53 06 10 FE");
    EditTimeForm->TimeEdt->SetText(QStringLiteral("16:00"));
    form->pendSetTime = true;
    at = FrameAfter(at, [](const PeerFrame &f) { return f.kind == PeerFrame::Escaped; });
    ASSERT_GE(at, 0);
    EXPECT_EQ(peer.Frames()[size_t(at)].Hex(), "10 97 10 10 00 D2 10 FE");
    ExpectAllValid();
}

// With no saved values every score, period, foul and set-score edit shows "0", and the board
// shows the same: the digit 0 (FC with row 1) in the last place of each field, blanks before it.
TEST_F(BoardConsole, ZeroFieldsOfTheSampleLayoutReachTheBoardAsTheDigitZero)
{
    Start(SampleConfig());
    ASSERT_GE(peer.WaitForFrame([](const PeerFrame &f) { return IsBoardFrame(f, 2, 6); }), 0);
    for (const TgpSpinEdit *e : {form->ScoreLEdt, form->PP1, form->PP8}) {
        EXPECT_EQ(e->Text(), QStringLiteral("0"));
        EXPECT_EQ(e->PubText(), e->Text()) << e->Name().toStdString();
    }
    form->btnSetScoreClick(nullptr);
    const int at = peer.WaitForFrame([](const PeerFrame &f) { return IsBoardFrame(f, 2, 44); });
    ASSERT_GE(at, 0);
    // registers 4 to 28: two scores of three places, period, two fouls, eight set scores
    EXPECT_EQ(Hex(peer.Frames()[size_t(at)].data.mid(5, 25)),
              "00 00 FC 00 00 FC FC FC FC 00 FC 00 FC 00 FC 00 FC 00 FC 00 FC 00 FC 00 FC");
    ExpectAllValid();
}

// An emptied field that the operator leaves shows its value again, and with automatic
// transmission on the board gets that value back.
TEST_F(BoardConsole, EmptiedFieldThatIsLeftSendsItsRestoredValue)
{
    Start(SampleConfig());
    ASSERT_GE(peer.WaitForFrame([](const PeerFrame &f) { return IsBoardFrame(f, 2, 6); }), 0);
    form->dxBarButton5->SetDown(true);
    form->PP1->SetValue(25);
    const auto imageWithPP1 = [](const char *digits) {
        return [digits](const PeerFrame &f) {
            return IsBoardFrame(f, 2, 44) && Hex(f.data.mid(14, 2)) == QLatin1String(digits);
        };
    };
    int at = peer.WaitForFrame(imageWithPP1("B6 CE")); // "25" at registers 13 and 14
    ASSERT_GE(at, 0);
    // select all and Backspace: the image goes out with PP1 blank
    form->PP1->findChild<QLineEdit *>()->selectAll();
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(form->PP1, &backspace);
    ASSERT_EQ(form->PP1->Text(), QString());
    at = FrameAfter(at, imageWithPP1("00 00"));
    ASSERT_GT(at, 0);
    // leaving the field puts 25 back, and the board follows
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(form->PP1, &out);
    EXPECT_EQ(form->PP1->Text(), QStringLiteral("25"));
    EXPECT_EQ(form->PP1->PubText(), QStringLiteral("25"));
    EXPECT_GT(FrameAfter(at, imageWithPP1("B6 CE")), at);
    ExpectAllValid();
}

TEST_F(BoardConsole, ScoreAnswerIsAppliedWithoutSendingTheImageBack)
{
    Start(SampleConfig());
    ASSERT_GE(peer.WaitForFrame([](const PeerFrame &f) { return IsBoardFrame(f, 2, 6); }), 0);
    peer.SetScoreAnswer(QByteArray::fromHex("107C000F000C0203010200040119170F190000000010FE"));
    form->dxBarButton5->SetDown(true); // automatic transmission on
    form->btnGetScoreClick(nullptr);
    ASSERT_TRUE(WaitGui([&] { return form->PP4->Value() == 25; }));
    EXPECT_EQ(form->ScoreLEdt->Value(), 15);
    EXPECT_EQ(form->ScoreREdt->Value(), 12);
    EXPECT_EQ(form->PeriodEdt->Value(), 2);
    EXPECT_EQ(form->FollLEdt->Value(), 3);
    EXPECT_EQ(form->FollREdt->Value(), 1);
    EXPECT_FALSE(form->FLCH1->Checked());
    EXPECT_TRUE(form->FLCH2->Checked());
    EXPECT_FALSE(form->FRCH1->Checked() || form->FRCH2->Checked() || form->FRCH3->Checked());
    EXPECT_TRUE(form->SLCH4->Checked());
    EXPECT_TRUE(form->SRCH1->Checked());
    const TgpSpinEdit *pp[] = {form->PP1, form->PP2, form->PP3, form->PP4,
                               form->PP5, form->PP6, form->PP7, form->PP8};
    const int sets[] = {25, 23, 15, 25, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(pp[i]->Value(), sets[i]) << i;
    EXPECT_TRUE(form->dxBarButton5->Down());
    EXPECT_FALSE(form->pendSendScore);

    // several idle passes later, still no register image on the line
    const int passes = Count() + 12;
    ASSERT_TRUE(peer.WaitFor([&](const std::vector<PeerFrame> &f) { return int(f.size()) >= passes; }));
    for (const PeerFrame &f : peer.Frames())
        EXPECT_FALSE(IsBoardFrame(f, 2, 44)) << f.Hex().toStdString();
    // the request went out as a command frame
    EXPECT_GE(peer.WaitForFrame([](const PeerFrame &f) { return f.Hex() == "10 3C 69 10 FE"; }), 0);
    // and an operator's change now sends the image again
    form->ScoreLEdt->SetValue(16);
    EXPECT_GE(peer.WaitForFrame([](const PeerFrame &f) { return IsBoardFrame(f, 2, 44); }), 0);
    ExpectAllValid();
}

TEST_F(BoardConsole, GuiBoardSetupNeverInterleavesWithTheWorkersFrames)
{
    Start(SampleConfig());
    ASSERT_GE(peer.WaitForFrame([](const PeerFrame &f) { return IsBoardFrame(f, 2, 6); }), 0);
    // the Ctrl+Alt+E path, on the GUI thread, while the worker keeps refreshing the clock
    constexpr int setups = 150;
    for (int i = 0; i < setups; ++i) {
        form->SendBoardSetup();
        if (i % 10 == 0)
            std::this_thread::sleep_for(3ms);
    }
    auto setupCount = [](const std::vector<PeerFrame> &frames) {
        int n = 0;
        for (const PeerFrame &f : frames)
            n += IsBoardFrame(f, 1, 34) ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(peer.WaitFor([&](const std::vector<PeerFrame> &f) { return setupCount(f) == setups; }));
    const int before = Count();
    ASSERT_TRUE(peer.WaitFor([&](const std::vector<PeerFrame> &f) { return int(f.size()) > before + 8; }));
    int refreshes = 0;
    for (const PeerFrame &f : peer.Frames()) {
        EXPECT_TRUE(f.valid) << f.Hex().toStdString();
        refreshes += IsBoardFrame(f, 2) ? 1 : 0;
    }
    EXPECT_GT(refreshes, 8);
}

TEST_F(BoardConsole, FrameLogAddsOnlyFramesThatDifferFromTheLast)
{
    // only the clock is shown, so the idle refresh repeats one frame
    QByteArray config =
        platform::ToAnsi(QStringLiteral("[TimeEdt]\r\nCaption=05:00\r\nmask=м1м1с1с1\r\n"
                                        "numberRegister=0\r\ndirection=1\r\nVisible=1\r\n"
                                        "[TimeOutEdt]\r\nVisible=0\r\n[DeLstL]\r\nVisible=0\r\n"
                                        "[DeLstR]\r\nVisible=0\r\n"));
    Start(config, /*frameLog=*/true);
    ASSERT_TRUE(form->Memo1->Visible());
    const int from = Count();
    ASSERT_TRUE(peer.WaitFor([&](const std::vector<PeerFrame> &f) { return int(f.size()) >= from + 10; }));
    ASSERT_TRUE(WaitGui([&] { return form->Memo1->Lines().size() >= 2; }));
    QCoreApplication::processEvents();
    const QStringList lines = form->Memo1->Lines();
    // the memo's first line (the text it is created with), at most the clock frame without and
    // with its dot, and nothing repeated
    EXPECT_LE(lines.size(), 4) << lines.join('\n').toStdString();
    for (int i = 1; i + 1 < lines.size(); ++i)
        EXPECT_NE(lines[i], lines[i + 1]);
    EXPECT_EQ(lines.last(), peer.Frames().back().Hex());
}

// A frame sent while the log is hidden is not logged, yet it still counts as the last frame.
TEST_F(BoardConsole, FrameSentWhileTheLogIsHiddenStillCountsAsTheLast)
{
    // nothing for the idle refresh to send: only the test's own frames follow the set-clock one
    Start(platform::ToAnsi(QStringLiteral("[TimeEdt]\r\nVisible=0\r\n[TimeOutEdt]\r\nVisible=0\r\n"
                                          "[DeLstL]\r\nVisible=0\r\n[DeLstR]\r\nVisible=0\r\n")));
    ASSERT_FALSE(form->Memo1->Visible());
    ASSERT_GE(peer.WaitForFrame([](const PeerFrame &f) { return IsBoardFrame(f, 4, 6); }), 0);
    const uint8_t second[2] = {0xE8, 0x03}, half[2] = {0xF4, 0x01};
    form->SendFrame(0, protocol::CmdSiren, second, 2);
    form->Memo1->SetVisible(true);
    form->SendFrame(0, protocol::CmdSiren, second, 2); // the same frame again: no line
    form->SendFrame(0, protocol::CmdSiren, half, 2);
    form->SendFrame(0, protocol::CmdSiren, second, 2);
    ASSERT_TRUE(WaitGui([&] { return form->Memo1->Lines().size() >= 3; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Memo1->Lines(),
              (QStringList{"Memo1", "0A 10 09 00 03 00 F4 01 96 BF", "0A 10 09 00 03 00 E8 03 B5 A0"}));
    EXPECT_TRUE(peer.WaitFor([](const std::vector<PeerFrame> &f) { return f.size() >= 5; }));
}

// The frame log keeps its most recent lines, several minutes of traffic (the sample layout's
// idle refresh logs about 40 lines a second while the clock runs): more frames than that, sent
// from a thread in the worker's place while the GUI thread runs, leave it holding exactly the
// last ones the board received.
TEST_F(BoardConsole, FrameLogKeepsOnlyItsMostRecentLines)
{
    Start(platform::ToAnsi(QStringLiteral("[TimeEdt]\r\nVisible=0\r\n[TimeOutEdt]\r\nVisible=0\r\n"
                                          "[DeLstL]\r\nVisible=0\r\n[DeLstR]\r\nVisible=0\r\n")),
          /*frameLog=*/true);
    ASSERT_GE(peer.WaitForFrame([](const PeerFrame &f) { return IsBoardFrame(f, 4, 6); }), 0);
    const int bound = form->Memo1->MaxLines();
    ASSERT_GE(bound, 40 * 60 * 5);
    const int sent = bound + bound / 3;
    const int from = Count();
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < sent; ++i) {
            const uint8_t data[2] = {uint8_t(i), uint8_t(i >> 8)};
            form->SendFrame(0, protocol::CmdSiren, data, 2);
        }
        done = true;
    });
    // the GUI thread adds the lines while they come
    const bool finished = WaitGui([&] { return done.load(); }, 60s);
    worker.join();
    ASSERT_TRUE(finished);
    ASSERT_TRUE(peer.WaitFor([&](const std::vector<PeerFrame> &f) { return int(f.size()) >= from + sent; }));
    const std::vector<PeerFrame> frames = peer.Frames();
    QStringList recent;
    for (size_t i = frames.size() - size_t(bound); i < frames.size(); ++i)
        recent << frames[i].Hex();
    ASSERT_TRUE(WaitGui([&] { return form->Memo1->document()->lastBlock().text() == recent.last(); }));
    EXPECT_EQ(form->Memo1->document()->blockCount(), bound);
    const QStringList lines = form->Memo1->Lines();
    ASSERT_EQ(lines.size(), bound);
    EXPECT_EQ(lines.first(), recent.first());
    EXPECT_TRUE(lines == recent);
}

TEST_F(BoardConsole, LoaderConfiguresEveryControlAndLeavesOutWhatTheMapsCannotHold)
{
    QByteArray config = platform::ToAnsi(QStringLiteral(
        "[ScoreLEdt]\r\nText=5\r\n" // only a saved value: no layout
        "[PP1]\r\nMaxValue=99\r\nadresTablo=7\r\nnumberRegister=3\r\nx=0x20\r\nVisible=2\r\n" // board 7
        "[PP2]\r\nMaxValue=99\r\nnumberRegister=48\r\nVisible=1\r\n"                          // 48..49 fits
        "[PP3]\r\nMaxValue=999\r\nnumberRegister=48\r\nVisible=1\r\nTag=14\r\n" // 48..50 does not
        "[DeLstL]\r\nnumberRegister=1;6;11;16\r\ncountLine=3\r\nVisible=1\r\n"  // three lines only
        "[TimeEdt]\r\nCaption=12:34\r\nmask=м1м1с1с1\r\nnumberRegister=47\r\nVisible=1\r\n"
        "[btnSwitch]\r\nCaption=Часы\r\nVisible=1\r\n"
        "[FLCH1]\r\nnumberRegister=50\r\nVisible=1\r\n"
        "[DeLstR]\r\nVisible=0\r\n"
        "[Memo1]\r\nVisible=0\r\n"));
    Start(config, /*frameLog=*/true);
    ASSERT_TRUE(form->boardBinding);
    EXPECT_TRUE(form->ScoreLEdt->Visible()); // as designed
    EXPECT_EQ(form->ScoreLEdt->MaxValue(), 999);
    EXPECT_TRUE(form->PP1->Visible());
    EXPECT_EQ(form->PP1->Left(), 32);
    EXPECT_EQ(form->PP1->adresTablo, 7);
    EXPECT_EQ(form->PP3->numberRegister, 48);
    EXPECT_EQ(form->PP3->Tag(), 14);
    EXPECT_EQ(form->TimeEdt->Text(), "12:34");
    EXPECT_EQ(form->TimeEdt->numberRegister, 47);
    EXPECT_EQ(form->FLCH1->numberRegister, 50);
    EXPECT_TRUE(form->Memo1->Visible()); // not a bindable kind: its section is ignored

    const protocol::BoardMaps &maps = form->boardBinding->maps;
    for (int b = 1; b < 5; ++b)
        EXPECT_EQ(maps.Map(b), nullptr) << b;
    const protocol::BoardRegisterMap *m = maps.Map(0);
    ASSERT_NE(m, nullptr);
    const int grid = form->DeLstL->ComponentIndex();
    const int pp2 = form->PP2->ComponentIndex();
    // registers 0 to 2 go to the controls without a section, which keep register 0
    for (int r = 3; r < 16; ++r)
        EXPECT_EQ(m->regComponent[r], grid) << r;
    EXPECT_EQ(m->gridLineOfReg[6], 1);
    EXPECT_EQ(m->gridLineOfReg[11], 2);
    EXPECT_NE(m->regComponent[16], grid);
    EXPECT_EQ(m->regComponent[48], pp2);
    EXPECT_EQ(m->regComponent[49], pp2);
    EXPECT_EQ(m->clockComponent[0], -1);

    // the clock switch follows the caption from the file
    form->btnSwitchClick(nullptr);
    EXPECT_GE(peer.WaitForFrame([](const PeerFrame &f) { return f.Hex() == "10 54 01 10 FE"; }), 0);
}

TEST_F(BoardConsole, GameTimeDialogTakesTheClockMinutesAndRaisesTheRequestOnlyOnConfirm)
{
    Start(SampleConfig());
    form->TimeEdt->SetText(QStringLiteral("12:34"));
    EditTimeForm->SetCaption(QStringLiteral("Тайм-аут"));
    const struct {
        int result;
        bool raised;
    } cases[] = {{mrCancel, false}, {mrOk, true}};
    for (const auto &c : cases) {
        form->pendSetTime = false;
        QString field, caption;
        QTimer::singleShot(0, [&] {
            field = EditTimeForm->TimeEdt->Text();
            caption = EditTimeForm->Caption();
            EditTimeForm->SetModalResult(c.result);
        });
        form->btnEditTimeClick(nullptr);
        EXPECT_TRUE(field.startsWith(QStringLiteral("12:"))) << field.toStdString();
        EXPECT_EQ(field.mid(3).trimmed(), QString());
        EXPECT_EQ(caption, QStringLiteral("Редактирование времени игры"));
        EXPECT_EQ(form->pendSetTime.load(), c.raised);
    }
    EXPECT_EQ(form->TimeEdt->Text(), QStringLiteral("12:34")); // the console's clock is not changed
}

// The close ends the worker that is ticking the board: when it returns the worker has left its
// loop (its thread is gone) and nothing more reaches the board.
TEST_F(BoardConsole, TheCloseEndsTheWorkersLoopAndTheBoardHearsNothingAfterIt)
{
    Start(SampleConfig());
    // The idle refresh of the clock registers goes out on every pass.
    ASSERT_GE(peer.WaitForFrame([](const PeerFrame &f) { return IsBoardFrame(f, 2); }), 0);
    ASSERT_NE(klink::th1, nullptr);
    const auto exitHandle = klink::th1->ExitHandle();
    form->Close();
    EXPECT_EQ(klink::th1, nullptr);
    EXPECT_TRUE(klink::th::WaitForExit(exitHandle, 0)); // no wait: it has ended already
    const QByteArray atTheClose = peer.Received();
    EXPECT_EQ(peer.WaitForBytes(atTheClose.size() + 1, 600ms), atTheClose);
    form.reset();
}

// A register list that is not a number stops the loader where it is: the components after the
// grid keep their design values and the segment table stays empty, so digits go out as 0. The
// rest of the start still runs (saved state, set-clock, idle refresh), and the conversion error
// is shown once, so that the technician learns which file is bad.
TEST_F(BoardConsole, GridListThatIsNotANumberStopsOnlyTheLoader)
{
    testsupport::ErrorDisplayRecorder errors;
    protocol::ClearSegmentBits();
    platform::TIniFile saved(dir.IniPath());
    saved.WriteInteger(QStringLiteral("Timer"), QStringLiteral("Start"), 1);
    saved.WriteString(QStringLiteral("Timer"), QStringLiteral("tm"), QStringLiteral("30.12.1899 0:05:00"));
    saved.WriteDateTime(QStringLiteral("Timer"), QStringLiteral("tm1"), platform::Now());
    saved.WriteInteger(QStringLiteral("Timer"), QStringLiteral("playerl1"), 7);
    saved.WriteString(QStringLiteral("Timer"), QStringLiteral("DeLstL1"), QStringLiteral("1:30"));
    Start(platform::ToAnsi(QStringLiteral("[TimeEdt]\r\nmask=м1м1с1с1\r\ndirection=1\r\nVisible=1\r\n"
                                          "[DeLstL]\r\nnumberRegister=10; 15\r\nVisible=1\r\n"
                                          "[DeLstR]\r\nnumberRegister=20\r\nx=77\r\nVisible=1\r\n")));
    ASSERT_TRUE(WaitGui([&] { return !errors.shown.isEmpty(); }, 2s));
    EXPECT_EQ(errors.shown, QStringList{QStringLiteral("' ' is not a valid integer value.")});
    EXPECT_NE(form->DeLstR->Left(), 77); // the components after the grid are not walked
    EXPECT_EQ(protocol::EncodeSegments('8', 1), 0x00);

    // the saved match is back: a running clock (its edit locked) and the suspended player
    EXPECT_TRUE(form->clockRunning);
    EXPECT_NEAR(form->clockBase, 5.0 / 1440, 1e-9);
    EXPECT_TRUE(form->TimeEdt->ReadOnly());
    EXPECT_EQ(form->DeLstL->Cells(0, 1), QStringLiteral("7"));
    EXPECT_EQ(form->DeLstL->Cells(1, 1), QStringLiteral("1:30"));
    EXPECT_TRUE(form->periodicOn);
    // the board gets the set-clock frame, then the idle refresh of the clock (digits as 0)
    const int setClock = peer.WaitForFrame([](const PeerFrame &f) { return IsBoardFrame(f, 4, 6); });
    ASSERT_EQ(setClock, 0);
    const int refresh = FrameAfter(setClock, [](const PeerFrame &f) { return IsBoardFrame(f, 2, 5); });
    ASSERT_GT(refresh, 0);
    EXPECT_EQ(Hex(peer.Frames()[size_t(refresh)].data), "00 00 00 00 00");
    ExpectAllValid();
    EXPECT_EQ(errors.shown.size(), 1);
}

} // namespace
