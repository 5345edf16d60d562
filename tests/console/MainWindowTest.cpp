/*
 * Tests the console's main window: which components it owns and in what order, its design values,
 * the dispatcher that serves pending request flags on each pass, the controls that raise those
 * flags, the hot keys, and saving and restoring geometry and skin through the ini file. Each
 * fixture test gets a RecordingMainForm built in a fresh LinkIni folder. The test drives it with
 * Tick, clicks and setters, then compares the cumulative list of recorded service calls from
 * Calls(). The MainWindowLife tests build their own windows to check how the link worker's passes
 * are ordered against construction, destruction and a close.
 */
#include "console/AboutFrm.h"
#include "console/MainFrm.h"
#include "link/thUser.h"
#include "platform/IniFile.h"
#include "platform/NewControl.h"
#include "platform/TApplicationEvents.h"
#include "platform/TImage.h"
#include "platform/TTimer.h"
#include "platform/TcxButton.h"
#include "platform/TdxBarButton.h"
#include "platform/TdxBarCombo.h"
#include "platform/TdxSkinController.h"
#include "protocol/TGPButton.h"
#include "protocol/TGPCheckBox.h"
#include "protocol/TgpSpinEdit.h"
#include "protocol/TgpTimeEdit.h"
#include "support/ConsoleDialogs.h"
#include "support/LinkIni.h"
#include "support/QtLogCapture.h"
#include "support/RecordingMainForm.h"
#include "support/TcpPeer.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using testsupport::RecordingMainForm;

// Joins prefix to each number from `from` to `to` inclusive, so Range("PP", 1, 3) gives PP1 PP2
// PP3; when from is greater than to the list is empty.
QStringList Range(const char *prefix, int from, int to)
{
    QStringList l;
    for (int i = from; i <= to; ++i)
        l << QString::fromLatin1(prefix) + QString::number(i);
    return l;
}

// Splits on single spaces and skips empty parts, so doubled spaces across joined string literals
// never produce an empty name.
QStringList Words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A main window in its own folder; closed (which stops its worker) at the end of the test.
struct MainWindow : ::testing::Test {
    LinkIni dir;
    bool dialogs = testsupport::CreateDialogs(); // the show sequence reads the settings dialog
    // Members are initialised in declaration order, so the window is made only after the folder
    // and the dialogs exist.
    std::unique_ptr<RecordingMainForm> form = MakeMainForm<RecordingMainForm>();

    void TearDown() override
    {
        // The null check skips Close when a test has reset the form and not made a new one.
        if (form)
            form->Close();
    }
    // Runs n dispatcher passes and returns every call recorded so far, not only those of these
    // passes. For example, after ten passes with nine calls, one more pass yields a list of size
    // 10.
    QStringList TickTimes(int n)
    {
        for (int i = 0; i < n; ++i)
            form->Tick();
        return form->Calls();
    }
};

TEST_F(MainWindow, BindableControlsHaveExactClassNamesByKind)
{
    // Expected component names keyed by exact class name; components of other classes are ignored
    // below.
    const std::map<QString, QStringList> kinds = {
        {"TcxButton",
         Words("btnStart btnStop btnRestart btnSound btnEditTime btnTimeOut btnGetScore btnSetScore "
               "btnLDelPlayer btnRDelPlayer btnSwitch btnSendStr btnGetStr ClearL1Edt ClearL2Edt "
               "ClearL3Edt ClearR1Edt ClearR2Edt ClearR3Edt btnOff")},
        {"TcxLabel",
         Words("PeriodLb lbTimeEdt lbTimeOutEdt ScoreRLb lbFollLEdt lbFollREdt ScoreLLb lbPP lbPP1 "
               "lbPP2 lbPP3 lbPP4")},
        {"TcxCheckBox", Range("cbCentr", 1, 5) + Range("cbNarrow", 1, 5) + Range("cbFile", 1, 5)},
        {"TcxTextEdit", Range("strEdt", 1, 5)},
        {"TGPButton", Words("btnArrowLEdt btnArrowREdt")},
        {"TGPCheckBox", Range("FLCH", 1, 3) + Range("FRCH", 1, 3) + Range("SLCH", 1, 8) +
                            Range("SRCH", 1, 8) + Range("GPCheckBox", 1, 8)},
        {"TgpSpinEdit", Words("ScoreLEdt ScoreREdt PeriodEdt FollLEdt FollREdt") + Range("PP", 1, 8)},
        {"TgpTimeEdit", Words("TimeEdt TimeOutEdt")},
        {"TGPStringGrid", Words("DeLstL DeLstR")},
    };
    std::map<QString, QStringList> found;
    int bindable = 0;
    // Groups the window's components by ClassName() and counts those whose class is one of the
    // listed kinds.
    for (int i = 0; i < form->ComponentCount(); ++i) {
        TComponent *c = form->Components(i);
        if (kinds.count(c->ClassName())) {
            found[c->ClassName()] << c->Name();
            ++bindable;
        }
    }
    // The sum 20 buttons + 12 labels + 15 check boxes + 5 text edits + 2 GP buttons + 30 GP check
    // boxes + 13 spin edits + 2 time edits + 2 grids makes 101.
    EXPECT_EQ(bindable, 101);
    for (const auto &[kind, names] : kinds) {
        // found[kind] yields an empty list for a kind with no components, so that kind fails with
        // its name. Sorting both lists makes this check ignore order, which the next test checks.
        QStringList want = names, got = found[kind];
        want.sort();
        got.sort();
        EXPECT_EQ(got, want) << kind.toStdString();
    }
    // A register-bound button is not a plain button to a test of kind.
    EXPECT_EQ(form->btnArrowLEdt->ClassName(), QStringLiteral("TGPButton"));
    // Grouping is by exact class name, so btnArrowLEdt appears only under TGPButton.
    EXPECT_FALSE(found["TcxButton"].contains(QStringLiteral("btnArrowLEdt")));
}

TEST_F(MainWindow, ComponentsAreOwnedInCreationOrder)
{
    QStringList expected =
        Words(
            "TimeEdt PeriodLb lbTimeEdt lbTimeOutEdt TimeOutEdt ScoreRLb DeLstL btnStart btnStop btnRestart "
            "btnSound btnEditTime btnTimeOut btnGetScore btnSetScore btnLDelPlayer btnRDelPlayer btnSwitch "
            "btnSendStr btnGetStr ClearL1Edt ClearL2Edt ClearL3Edt ClearR1Edt ClearR2Edt ClearR3Edt btnOff "
            "lbFollLEdt lbFollREdt ScoreLLb cbCentr1 cbNarrow1 cbFile1 strEdt1 ScoreREdt ScoreLEdt PeriodEdt "
            "FollREdt FollLEdt cbFile2 cbNarrow2 cbCentr2 cbFile3 cbNarrow3 cbCentr3 cbFile4 cbNarrow4 "
            "cbCentr4 cbFile5 cbNarrow5 cbCentr5 btnArrowLEdt btnArrowREdt PP1 PP2 PP5 PP6 PP3 PP4 PP7 PP8 "
            "FLCH1 FLCH2 FLCH3 FRCH1 FRCH2 FRCH3 SLCH3 SLCH2 SLCH1 SLCH4 SRCH3 SRCH2 SRCH5 SRCH4 strEdt3 "
            "strEdt4 strEdt5 strEdt2 DeLstR lbPP lbPP1 lbPP2 lbPP3 lbPP4 Memo1") +
        Range("GPCheckBox", 1, 8) +
        Words("SLCH7 SLCH6 SLCH5 SLCH8 SRCH7 SRCH6 SRCH1 SRCH8 dxBarButton3 dxBarButton5 dxBarSeparator1 "
              "dxBarButton6 ApplicationEvents1 Timer1 Timer2");
    // The window's own components begin at TimeEdt's index; every component before it belongs to
    // the base window, with ActionList1 at index 0.
    int first = form->TimeEdt->ComponentIndex();
    ASSERT_GT(first, 0); // the base window's components come first
    EXPECT_EQ(form->Components(0)->Name(), QStringLiteral("ActionList1"));
    QStringList got;
    for (int i = first; i < form->ComponentCount(); ++i)
        got << form->Components(i)->Name();
    EXPECT_EQ(got, expected);
    // Looking up "timer2" in lower case still finds Timer2.
    EXPECT_EQ(form->FindComponent(QStringLiteral("timer2")), form->Timer2);
}

TEST_F(MainWindow, DesignValuesOfTheBoundControls)
{
    EXPECT_EQ(form->Caption(), QStringLiteral("Программа управления табло"));
    EXPECT_EQ(form->ClientWidth(), 866);
    EXPECT_EQ(form->ClientHeight(), 500);
    EXPECT_EQ(form->ScoreLEdt->MaxValue(), 999);
    EXPECT_EQ(form->PeriodEdt->MaxValue(), 9);
    EXPECT_EQ(form->PP8->MaxValue(), 99);
    EXPECT_EQ(form->btnArrowLEdt->glyphName, QStringLiteral("LR.bmp"));
    EXPECT_EQ(form->btnArrowREdt->glyphName, QStringLiteral("RR.bmp"));
    EXPECT_EQ(form->leftArrowImage, QStringLiteral("LS.bmp"));
    EXPECT_TRUE(form->GPCheckBox5->Checked());
    EXPECT_EQ(form->GPCheckBox5->valueT, 1);
    EXPECT_EQ(form->GPCheckBox5->Tag(), 17);
    EXPECT_FALSE(form->SLCH1->Checked());
    EXPECT_EQ(form->SLCH1->valueT, 0);
    EXPECT_EQ(form->SLCH1->numberRegister, 0);
    EXPECT_EQ(form->btnTimeOut->Hint(), QStringLiteral("Кнопка Тайм-Аут"));
    EXPECT_EQ(form->btnStart->Hint(), QStringLiteral("Кнопка Старт"));
    EXPECT_EQ(form->Timer1->Interval(), 100);
    EXPECT_EQ(form->Timer2->Interval(), 1000);
    EXPECT_FALSE(form->dxBarButton6->Visible());
    EXPECT_FALSE(form->dxBarButton5->Down());
}

TEST_F(MainWindow, DispatcherServesOneRequestPerPassInPriorityOrder)
{
    // The clock-command service sends this character, which the recorder shows as
    // "SendShortCommand S".
    form->clockCmdChar = 'S';
    // Raises all nine requests at once, so the order of the recorded calls shows the priority.
    for (auto *flag : {&form->pendSendPcTime, &form->pendSiren, &form->pendSendScore, &form->pendSetTime,
                       &form->pendClockCmd, &form->pendGetScore, &form->pendBlank, &form->pendSendStrings,
                       &form->pendStartup})
        *flag = true;
    // Each pass serves only the highest pending flag, startup first and PC time last. Nine
    // requests take nine passes, and the tenth pass records nothing.
    EXPECT_EQ(TickTimes(10), Words("SendBoardSetup SendStrings SendBlank ReadScore") +
                                 QStringList{"SendShortCommand S"} +
                                 Words("SendGameTime SendRegisterImage SendSiren SendPcTime"));
    // Until the show sequence enables the idle refresh, an idle pass sends nothing; then it
    // refreshes the clock registers.
    form->periodicOn = true;
    // This eleventh pass, now with the idle refresh on, brings the cumulative list from 9 to 10
    // calls.
    EXPECT_EQ(TickTimes(1).size(), 10);
    EXPECT_EQ(form->Calls().last(), QStringLiteral("SendClockRegisters"));
}

TEST_F(MainWindow, RepeatedRequestsMergeAndAFailedServiceLosesOnlyItsRequest)
{
    QtLogCapture log;
    // Three clicks set the same flag, so together they are served by one SendRegisterImage.
    for (int i = 0; i < 3; ++i)
        form->btnSetScore->click();
    form->btnSound->click();
    // The recorder throws in the named service. The call is still recorded, its flag is cleared
    // and the error goes to the log. The next pass serves the siren, and the third pass is idle.
    form->failing = QStringLiteral("SendRegisterImage");
    EXPECT_EQ(TickTimes(3), Words("SendRegisterImage SendSiren"));
    // The failed request is dropped, not served again on a later pass.
    EXPECT_FALSE(form->pendSendScore);
    // The operator sees nothing; the log has the error and where it was dropped.
    EXPECT_EQ(log.Containing(QStringLiteral("service failed")),
              QStringList{QStringLiteral("kelvane.dropped: error dropped in the main window's dispatcher "
                                         "(TMainForm::Tick): service failed")});
}

TEST_F(MainWindow, ButtonsRaiseTheirRequests)
{
    // Each button with the flag its click sets. Every flag is cleared after its check, so the
    // final passes see only the PC-time request.
    const std::pair<TcxButton *, std::atomic<bool> *> cases[] = {
        {form->btnGetScore, &form->pendGetScore},  {form->btnSound, &form->pendSiren},
        {form->btnOff, &form->pendBlank},          {form->btnSendStr, &form->pendSendStrings},
        {form->btnSetScore, &form->pendSendScore},
    };
    for (auto [button, flag] : cases) {
        button->click();
        EXPECT_TRUE(*flag) << button->Name().toStdString();
        *flag = false;
    }
    // The bar button raises the PC-time request, which is not among the cases above.
    form->dxBarButton6->trigger();
    EXPECT_TRUE(form->pendSendPcTime);
    form->btnGetStr->click(); // "Получить" does nothing
    // Two passes give a single call: the first serves PC time and the second finds nothing
    // pending.
    EXPECT_EQ(TickTimes(2), QStringList{"SendPcTime"});
}

TEST_F(MainWindow, ScoreChangesRaiseTheImageOnlyWithAutomaticTransmission)
{
    // While dxBarButton5 is up, score, lamp and set-score edits raise no request.
    form->ScoreLEdt->SetValue(5);
    form->SLCH3->SetChecked(true);
    form->PP4->SetValue(7);
    EXPECT_FALSE(form->pendSendScore);

    // Trigger toggles the button down; PubChecked reports the same state.
    form->dxBarButton5->trigger(); // a click toggles it down
    ASSERT_TRUE(form->dxBarButton5->Down());
    ASSERT_TRUE(form->dxBarButton5->PubChecked());
    struct Change {
        const char *what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"score", [&] { form->ScoreREdt->SetValue(3); }},
        {"period", [&] { form->PeriodEdt->SetValue(2); }},
        {"foul", [&] { form->FollLEdt->SetValue(4); }},
        {"set score", [&] { form->PP1->SetValue(11); }},
        {"score lamp", [&] { form->FRCH2->SetChecked(true); }},
        {"foul lamp", [&] { form->SRCH8->SetChecked(true); }},
    };
    for (const Change &c : changes) {
        // The flag is cleared before each change, so each change is checked on its own.
        form->pendSendScore = false;
        c.make();
        EXPECT_TRUE(form->pendSendScore) << c.what;
    }
    form->pendSendScore = false;
    // Unlike the other check boxes, the GPCheckBox dot boxes are not tied to the register-image
    // request.
    form->GPCheckBox1->SetChecked(false); // the dot boxes raise nothing
    EXPECT_FALSE(form->pendSendScore);
}

TEST_F(MainWindow, TypedScoreIsTakenAtKeyRelease)
{
    form->dxBarButton5->SetDown(true);
    // The spin edit's inner QLineEdit is used because setText alone neither changes Value nor
    // raises the flag; only the key release below takes the typed text.
    auto *line = form->ScoreLEdt->findChild<QLineEdit *>();
    line->setText(QStringLiteral("17"));
    EXPECT_FALSE(form->pendSendScore);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    QCoreApplication::sendEvent(line, &release);
    EXPECT_EQ(form->ScoreLEdt->Value(), 17);
    EXPECT_TRUE(form->pendSendScore);
}

TEST_F(MainWindow, ScoreAnswerWritesSendNothingBackAndTheToggleStaysDown)
{
    form->dxBarButton5->SetDown(true);
    // onReadScore runs when ReadScore is served. It posts the answer's writes to the event loop,
    // so they apply only at processEvents below.
    form->onReadScore = [this] {
        form->PostScoreAnswer([this] {
            form->ScoreLEdt->SetValue(21);
            form->FLCH1->SetChecked(true);
        });
    };
    form->btnGetScore->click();
    EXPECT_EQ(TickTimes(1), QStringList{"ReadScore"});
    QCoreApplication::processEvents();
    EXPECT_EQ(form->ScoreLEdt->Value(), 21);
    EXPECT_TRUE(form->FLCH1->Checked());
    // The answer's writes run with automatic sending lifted, so no register-image request is sent
    // back, and the toggle is down again afterwards.
    EXPECT_FALSE(form->pendSendScore);
    EXPECT_TRUE(form->dxBarButton5->Down());

    // The toggle comes back also when the writes fail.
    EXPECT_THROW(form->ApplyWithAutoSendLifted([] { throw std::runtime_error("bad answer"); }),
                 std::runtime_error);
    // ApplyWithAutoSendLifted puts the toggle back down even when the applied code throws; the
    // exception still reaches the caller.
    EXPECT_TRUE(form->dxBarButton5->Down());
}

TEST_F(MainWindow, HotKeysOpenTheEditorOrSendTheBoardSetupAtOnce)
{
    TMainForm *handedOver = nullptr;
    // Replaces the layout editor with a hook that records the window it is handed. The hook is
    // reset at the end so other tests see nullptr.
    TMainForm::ShowLayoutEditor = [&](TMainForm *f) { handedOver = f; };
    // Hot key id 1 sends the board setup at once, without a dispatcher pass; id 0 below opens the
    // editor.
    TMsg setup{WM_HOTKEY, 1, 0};
    TApplicationEvents::Dispatch(setup);
    EXPECT_EQ(form->Calls(), QStringList{"SendBoardSetup"});
    TMsg editor{WM_HOTKEY, 0, 0};
    TApplicationEvents::Dispatch(editor);
    EXPECT_EQ(handedOver, form.get());
    // While the editor has the window, the link worker is held and the link is not open.
    ASSERT_NE(klink::th1, nullptr);
    EXPECT_TRUE(klink::th1->IsHeld());
    EXPECT_FALSE(klink::th1->isOpen);
    TMainForm::ShowLayoutEditor = nullptr;
}

TEST_F(MainWindow, WindowGeometryAndSkinAreSavedAtCloseAndAppliedAtTheNextStart)
{
    form->Show();
    // With nothing saved, showing the window applies the skin "Black", and the skin combo shows no
    // selection.
    EXPECT_EQ(TdxSkinController::AppliedSkin(), QStringLiteral("Black"));
    EXPECT_EQ(form->dxBarCombo2->Text(), QString()); // no selection shown
    // Picking an entry in the combo applies that skin at once.
    form->dxBarCombo2->Combo()->setCurrentIndex(TdxSkinController::SkinNames().indexOf("Summer2008"));
    EXPECT_EQ(TdxSkinController::AppliedSkin(), QStringLiteral("Summer2008"));
    form->SetBounds(40, 50, 900, 560);
    // Close writes the geometry and skin; reset destroys the window so a new one can read them.
    form->Close();
    form.reset();

    platform::TIniFile ini(dir.IniPath());
    // The section name is spelled "Windwos", and its keys are written in this order.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Windwos")), Words("Width Height Left Top SkinName"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Windwos"), QStringLiteral("Width"), 0), 900);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Windwos"), QStringLiteral("Height"), 0), 560);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Windwos"), QStringLiteral("SkinName"), ""),
              QStringLiteral("Summer2008"));

    // The applied skin is set back to Black first, so the Summer2008 seen later can only come from
    // the ini.
    TdxSkinController(nullptr).SetSkinName(QStringLiteral("Black"));
    form = MakeMainForm<RecordingMainForm>();
    form->Show();
    EXPECT_EQ(form->Width(), 900);
    EXPECT_EQ(form->Height(), 560);
    EXPECT_EQ(form->Left(), 40);
    EXPECT_EQ(form->Top(), 50);
    EXPECT_EQ(form->CurrentSkinName(), QStringLiteral("Summer2008"));
    EXPECT_EQ(TdxSkinController::AppliedSkin(), QStringLiteral("Summer2008"));
    EXPECT_EQ(form->dxBarCombo2->Text(), QString());
}

TEST_F(MainWindow, ExitCommandClosesTheWindowAsItsCloseBoxDoes)
{
    form->Show();
    ASSERT_NE(klink::th1, nullptr);
    // The exit handle is taken now, because th1 is null after the exit command.
    const auto exitHandle = klink::th1->ExitHandle();
    form->dxBarButton1->trigger(); // "В&ыход"
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(klink::th1, nullptr);
    // With a zero timeout this passes only if the worker has already ended.
    EXPECT_TRUE(klink::th::WaitForExit(exitHandle, 0)); // the worker has ended
    EXPECT_TRUE(platform::TIniFile(dir.IniPath()).SectionExists(QStringLiteral("Windwos")));
}

TEST_F(MainWindow, AboutIsShownModeless)
{
    // The about form belongs to the test. The AboutForm global points at it only for the duration
    // of the test.
    const auto about = platform::NewUnique<TAboutForm>(nullptr);
    AboutForm = about.get();
    form->dxBarButton4->trigger(); // "О программе"
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->Caption(), QStringLiteral("О программе"));
    EXPECT_EQ(about->ClientWidth(), 604);
    EXPECT_FALSE(about->Image1->pixmap().isNull());
    AboutForm = nullptr;
}

TEST_F(MainWindow, UnreadableGeometryGivesTheLayoutValues)
{
    form->Close();
    form.reset();
    platform::TIniFile ini(dir.IniPath());
    // An unreadable width and an unknown skin name; "Seven" is applied beforehand so the test can
    // see which skin survives.
    ini.WriteString(QStringLiteral("Windwos"), QStringLiteral("Width"), QStringLiteral("wide"));
    ini.WriteString(QStringLiteral("Windwos"), QStringLiteral("SkinName"), QStringLiteral("NoSuchSkin"));
    TdxSkinController(nullptr).SetSkinName(QStringLiteral("Seven"));
    form = MakeMainForm<RecordingMainForm>();
    // The width before Show is the layout's own value, which an unreadable saved width must leave
    // unchanged.
    int layoutWidth = form->Width();
    form->Show();
    EXPECT_EQ(form->Width(), layoutWidth);
    EXPECT_EQ(form->ClientWidth(), 866);
    EXPECT_EQ(TdxSkinController::AppliedSkin(), QStringLiteral("Seven"));
}

} // namespace

namespace {

TEST(MainWindowLife, AWindowDestroyedWithoutClosingStopsItsWorkerFirst)
{
    LinkIni dir;
    auto form = MakeMainForm<RecordingMainForm>();
    // Idle refresh is on, so the worker is doing passes when the window is destroyed.
    form->periodicOn = true;
    ASSERT_NE(klink::th1, nullptr);
    const auto exitHandle = klink::th1->ExitHandle();
    // Destroyed without Close: the destructor must still stop the worker, clear th1 and end its
    // loop.
    form.reset();
    EXPECT_EQ(klink::th1, nullptr);
    EXPECT_TRUE(klink::th::WaitForExit(exitHandle, 0)); // its loop has ended before the window went
}

// The worker's passes reach a window only once it is completely built: a derived window whose
// constructor still runs is not ticked, though a request is pending and the link is open.
TEST(MainWindowLife, TheWorkerTicksAWindowOnlyOnceItIsBuilt)
{
    // The constructor accepts the connection and clicks the switch, which leads to a
    // SendShortCommand pass. It then sleeps through several worker passes before marking itself
    // built.
    struct Building : RecordingMainForm {
        std::atomic<bool> built{false};
        std::atomic<int> calledHalfBuilt{0};
        explicit Building(TcpPeer &peer)
        {
            EXPECT_TRUE(peer.Accept());
            btnSwitchClick(btnSwitch);
            QThread::msleep(400); // several passes of the worker
            built = true;
        }
        void SendShortCommand(char cmd) override
        {
            // Counts every service call that arrives before the constructor has finished.
            if (!built)
                ++calledHalfBuilt;
            RecordingMainForm::SendShortCommand(cmd);
        }
    };
    TcpPeer peer;
    LinkIni dir;
    dir.Tcp(peer.Port());
    auto form = MakeMainForm<Building>(peer);
    // WaitFor returns once a call has been recorded, which by the counter above must come after
    // construction.
    ASSERT_TRUE(WaitFor([&] { return !form->Calls().isEmpty(); }));
    EXPECT_EQ(form->calledHalfBuilt, 0);
    EXPECT_TRUE(form->Calls().first().startsWith(QStringLiteral("SendShortCommand ")));
}

// A service still running when the window closes keeps its link to the end: the close waits
// for the pass before it lets the link object go.
TEST(MainWindowLife, AServiceInProgressAtTheCloseKeepsItsLink)
{
    // Holds a pass for 300 ms and records whether th1 still exists at its end: 1 if it does, 0 if
    // not, -1 if the service never finished.
    struct SlowService : RecordingMainForm {
        std::atomic<bool> entered{false};
        std::atomic<int> linkAtTheEnd{-1};
        void SendShortCommand(char) override
        {
            entered = true;
            QThread::msleep(300);
            linkAtTheEnd = klink::th1 != nullptr ? 1 : 0;
        }
    };
    TcpPeer peer;
    LinkIni dir;
    dir.Tcp(peer.Port());
    // Built without the peer; the connection is accepted afterwards and the switch is clicked to
    // start the slow service.
    auto form = MakeMainForm<SlowService>();
    ASSERT_TRUE(peer.Accept());
    form->btnSwitchClick(form->btnSwitch);
    ASSERT_TRUE(WaitFor([&] { return form->entered.load(); }));
    TCloseAction action = TCloseAction::caHide;
    // Calls the base FormClose directly while the slow service runs. Seeing 1 afterwards shows the
    // close waited for the pass before clearing th1.
    form->TFormPort::FormClose(form.get(), action);
    EXPECT_EQ(form->linkAtTheEnd, 1);
    EXPECT_EQ(klink::th1, nullptr);
}

} // namespace
