#pragma once
// The operator's window: every control of the match, the request flags that the GUI raises
// and the request dispatcher Tick that the link worker runs.
//
// Threads.
// - GUI handlers never write to the board (except the board setup of Ctrl+Alt+E): they raise a
//   request flag and return. Only Tick (worker thread) clears a flag; a flag raised twice before
//   it is served is served once.
// - The worker reads controls only through their published copies: for a control c,
//   c->PubText(), PubValue(), PubChecked(), PubVisible(), PubCell(col, row) (TComponent.h),
//   and the binding members of the register-bound controls through the copy each publishes
//   (protocol::PubBinding): the layout editor can change the members while the worker runs.
//   Names and class names are fixed while the worker runs.
// - The worker changes controls only by posting one closure to the GUI thread
//   (platform::PostToGui) and never waits for it. The score answer posts its writes with
//   PostScoreAnswer, which lifts automatic transmission around them so that they raise no
//   send request. The frame log's lines go with Memo1->PostLine, which posts one closure for
//   all the lines waiting and keeps no more of them than the log holds.
#include "console/MainFormPort.h"
#include "platform/NewControl.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

class TcxButton;
class TcxLabel;
class TcxCheckBox;
class TcxTextEdit;
class TMemo;
class TTimer;
class TApplicationEvents;
class TdxBarButton;
class TdxBarSeparator;
class TGPButton;
class TGPCheckBox;
class TgpSpinEdit;
class TGPStringGrid;
class TgpTimeEdit;
class TStringFrm;
class BoardBinding;
struct TMsg;

class TMainForm : public TFormPort {
    Q_OBJECT
public:
    explicit TMainForm(TComponent *owner);
    ~TMainForm() override;

    // The frame log's place: a strip below the designed client area (866 by 500), so that it
    // covers no control; the window grows to hold it while it is shown (FitFrameLog).
    static constexpr int kFrameLogLeft = 8, kFrameLogTop = 506, kFrameLogWidth = 850, kFrameLogHeight = 110;
    static constexpr int kFrameLogMargin = 8;
    // The frame log keeps its most recent lines only: with the sample layout's idle refresh
    // (about 40 lines a second while the clock runs) that is the last eight minutes or so.
    static constexpr int kFrameLogLines = 20000;
    // The keys of config.ini that hold the values the close saves in the controls' own sections:
    // a spin edit's text and a register-bound check box's state. They are no layout keys.
    static constexpr QLatin1String kSavedTextKey{"Text"}, kSavedCheckedKey{"Checked"};
    void FitFrameLog();

    // ---- controls, in creation order ----
    TgpTimeEdit *TimeEdt;
    TcxLabel *PeriodLb;
    TcxLabel *lbTimeEdt;
    TcxLabel *lbTimeOutEdt;
    TgpTimeEdit *TimeOutEdt;
    TcxLabel *ScoreRLb;
    TGPStringGrid *DeLstL;
    TcxButton *btnStart, *btnStop, *btnRestart, *btnSound, *btnEditTime, *btnTimeOut;
    TcxButton *btnGetScore, *btnSetScore, *btnLDelPlayer, *btnRDelPlayer, *btnSwitch;
    TcxButton *btnSendStr, *btnGetStr;
    TcxButton *ClearL1Edt, *ClearL2Edt, *ClearL3Edt, *ClearR1Edt, *ClearR2Edt, *ClearR3Edt;
    TcxButton *btnOff;
    TcxLabel *lbFollLEdt, *lbFollREdt, *ScoreLLb;
    TcxCheckBox *cbCentr1, *cbNarrow1, *cbFile1;
    TcxTextEdit *strEdt1;
    TgpSpinEdit *ScoreREdt, *ScoreLEdt, *PeriodEdt, *FollREdt, *FollLEdt;
    TcxCheckBox *cbFile2, *cbNarrow2, *cbCentr2, *cbFile3, *cbNarrow3, *cbCentr3;
    TcxCheckBox *cbFile4, *cbNarrow4, *cbCentr4, *cbFile5, *cbNarrow5, *cbCentr5;
    TGPButton *btnArrowLEdt, *btnArrowREdt;
    TgpSpinEdit *PP1, *PP2, *PP3, *PP4, *PP5, *PP6, *PP7, *PP8;
    TGPCheckBox *FLCH1, *FLCH2, *FLCH3, *FRCH1, *FRCH2, *FRCH3;
    TGPCheckBox *SLCH1, *SLCH2, *SLCH3, *SLCH4, *SLCH5, *SLCH6, *SLCH7, *SLCH8;
    TGPCheckBox *SRCH1, *SRCH2, *SRCH3, *SRCH4, *SRCH5, *SRCH6, *SRCH7, *SRCH8;
    TcxTextEdit *strEdt2, *strEdt3, *strEdt4, *strEdt5;
    TGPStringGrid *DeLstR;
    TcxLabel *lbPP, *lbPP1, *lbPP2, *lbPP3, *lbPP4;
    TMemo *Memo1;
    TGPCheckBox *GPCheckBox1, *GPCheckBox2, *GPCheckBox3, *GPCheckBox4;
    TGPCheckBox *GPCheckBox5, *GPCheckBox6, *GPCheckBox7, *GPCheckBox8;
    // menu items, application events, timers
    TdxBarButton *dxBarButton3; // "Настройки"
    TdxBarButton *dxBarButton5; // "Автоматическая передача": Down = automatic transmission
    TdxBarSeparator *dxBarSeparator1;
    TdxBarButton *dxBarButton6; // "Отправить время компьютера", never visible
    TApplicationEvents *ApplicationEvents1;
    TTimer *Timer1; // 100 ms
    TTimer *Timer2; // 1000 ms

    // ---- request flags: the GUI sets, only Tick clears ----
    std::atomic<bool> pendStartup{false};
    std::atomic<bool> pendSendStrings{false};
    std::atomic<bool> pendBlank{false};
    std::atomic<bool> pendGetScore{false};
    std::atomic<bool> pendClockCmd{false};
    std::atomic<char> clockCmdChar{0};
    std::atomic<bool> pendSetTime{false};
    std::atomic<bool> pendSendScore{false};
    std::atomic<bool> pendSiren{false};
    std::atomic<bool> pendSendPcTime{false};
    std::atomic<bool> periodicOn{false};

    // ---- state kept by the clock, time-outs, suspensions, arrows and senders ----
    bool clockRunning = false;
    double clockBase = 0;
    double clockStartedAt = 0;
    bool timeOutRunning = false;
    double timeOutEnd = 0;
    double timeOutLeft = 0;
    int delPlayerL[3] = {0, 0, 0};
    int delPlayerR[3] = {0, 0, 0};
    double delTimeL[3] = {0, 0, 0};
    double delTimeR[3] = {0, 0, 0};
    double delStampL[3] = {0, 0, 0};
    double delStampR[3] = {0, 0, 0};
    QString leftArrowImage;
    QString rightArrowImage;
    uint8_t blinkLastChar = 0; // worker only
    bool blinkOn = false;      // worker only
    QString lastFrameLog;
    TStringFrm *LineEditors[2] = {nullptr, nullptr};

    // ---- the dispatcher (worker thread) ----
    void Tick() override;

    // ---- handlers of this window ----
    void ScoreLEdtPropertiesChange(TComponent *Sender);
    void ScoreREdtKeyUp(TComponent *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void btnSetScoreClick(TComponent *Sender);
    void btnGetScoreClick(TComponent *Sender);
    void btnSoundClick(TComponent *Sender);
    void btnOffClick(TComponent *Sender);
    void btnSendStrClick(TComponent *Sender);
    void dxBarButton6Click(TComponent *Sender);
    void Button2Click(TComponent *Sender);
    void ApplicationEvents1Message(TMsg &Msg, bool &Handled);
    void Button7Click(TComponent *Sender);

    // Hot keys Ctrl+Alt+Q (id 0) and Ctrl+Alt+E (id 1); results are not looked at.
    void RegisterHotKeys();
    void UnregisterHotKeys();

    // GUI thread: runs apply with automatic transmission lifted, so that the control writes
    // raise no send request; the toggle is put back also when apply throws.
    void ApplyWithAutoSendLifted(const std::function<void()> &apply);
    // Worker thread: posts the score answer's control writes to the GUI thread, to run with
    // automatic transmission lifted.
    void PostScoreAnswer(std::function<void()> writes);

    // The layout editor's hand-over: shows the editor with this window as its target. Set by
    // the start-up once the editor window exists.
    static std::function<void(TMainForm *)> ShowLayoutEditor;

    // ---- built with the clock, time-outs, suspensions, arrows, text lines and saved state ----
    void FormShow(TComponent *Sender) override;
    void FormClose(TComponent *Sender, TCloseAction &Action) override;
    void Timer1Timer(TComponent *Sender);
    void Timer2Timer(TComponent *Sender);
    void dxBarButton3Click(TComponent *Sender);
    void btnStartClick(TComponent *Sender);
    void btnStopClick(TComponent *Sender);
    void btnRestartClick(TComponent *Sender);
    void btnTimeOutClick(TComponent *Sender);
    void btnEditTimeClick(TComponent *Sender);
    void btnSwitchClick(TComponent *Sender);
    void btnLDelPlayerClick(TComponent *Sender);
    void btnRDelPlayerClick(TComponent *Sender);
    void Button1Click(TComponent *Sender);
    void btnArrowLEdtClick(TComponent *Sender);
    void btnArrowREdtClick(TComponent *Sender);
    void LoadGlyph(TGPButton *Button, const QString &FileName);
    void cbFile1Click(TComponent *Sender);
    void strEdt1DblClick(TComponent *Sender);
    void LockTimeEdit();
    void UnlockTimeEdit();
    void StartTimeOut();
    // The show sequence's creation of the two line editors.
    void CreateLineEditors();
    // The one-second save has failed and its error has been shown; quiet until a save succeeds.
    bool timerSaveFailed = false;

    // ---- board services (worker thread, except LoadElementConfig and the Ctrl+Alt+E setup) ----
    void LoadElementConfig();
    virtual void SendBoardSetup();
    virtual void SendStrings();
    virtual void SendBlank();
    virtual void ReadScore();
    virtual void SendShortCommand(char cmd);
    virtual void SendGameTime();
    virtual void SendRegisterImage();
    virtual void SendSiren();
    virtual void SendPcTime();
    virtual void SendClockRegisters();
    uint8_t EncodeSegments(uint8_t ch, int type);
    int SendFrame(uint8_t board, uint16_t command, const uint8_t *data, uint16_t length);
    QString HexByteText(uint8_t value, int digits);

    // The register maps and the kind of every owned component, built by LoadElementConfig and
    // only read afterwards (by the worker and by the board setup of Ctrl+Alt+E).
    std::shared_ptr<BoardBinding> boardBinding;
    // leftArrowImage and rightArrowImage are written on the GUI thread and read by the register
    // image on the worker: both sides hold this lock.
    mutable std::mutex arrowImageLock;
    std::pair<QString, QString> ArrowImages() const;
    // GUI thread: sets leftArrowImage or rightArrowImage to name, under arrowImageLock.
    void SetArrowImage(QString &image, const QString &name);

protected:
    // The pause after the set-clock request, in ms (tests shorten it).
    int pcTimePauseMs_ = 1000;
    // The pause of the set-clock service itself, in ms (tests shorten it).
    int pcTimeServicePauseMs_ = 5000;
};

// Creates the main window, or a window derived from it, and marks it ready to be ticked once it
// is completely built.
template <class T = TMainForm, class... Args> std::unique_ptr<T> MakeMainForm(Args &&...args)
{
    auto form = platform::NewUnique<T>(std::forward<Args>(args)...);
    form->TickReady();
    return form;
}

extern TMainForm *MainForm;
