/*
 * Builds the operator's window and turns its controls' events into board requests. The constructor
 * creates every control at a fixed place with a group tag and a hint, adds items to the base
 * window's menu, creates the application events and two timers, and binds the handlers. GUI
 * handlers only raise atomic request flags. Tick, run by the link worker, serves one flag per pass
 * in a fixed priority order, or else refreshes the clock registers. Score answers come back
 * through PostScoreAnswer, which runs their control writes on the GUI thread with automatic
 * transmission lifted.
 */
#include "console/MainFrm.h"

#include "link/thUser.h"
#include "platform/DroppedErrors.h"
#include "platform/HotKeys.h"
#include "platform/NewControl.h"
#include "platform/Paths.h"
#include "platform/TApplication.h"
#include "platform/TApplicationEvents.h"
#include "platform/TMemo.h"
#include "platform/TTimer.h"
#include "platform/TcxButton.h"
#include "platform/TcxCheckBox.h"
#include "platform/TcxLabel.h"
#include "platform/TcxTextEdit.h"
#include "platform/TdxBarButton.h"
#include "platform/TdxBarCombo.h"
#include "platform/TdxBarSeparator.h"
#include "platform/TdxBarSubItem.h"
#include "protocol/BindingKeys.h"
#include "protocol/TGPButton.h"
#include "protocol/TGPCheckBox.h"
#include "protocol/TGPStringGrid.h"
#include "protocol/TgpSpinEdit.h"
#include "protocol/TgpTimeEdit.h"

#include <QFont>
#include <QHeaderView>
#include <QPointer>

// The one main window; the destructor clears it only while it still points at the window being
// destroyed.
TMainForm *MainForm = nullptr;
// Empty until the start-up sets it; Button7Click tests it before calling, so the hot key does
// nothing without an editor.
std::function<void(TMainForm *)> TMainForm::ShowLayoutEditor;

namespace {

// Creates a control of the window with its name, group, hint and place.
template <class T>
T *Make(TMainForm *f, const char *name, int tag, const QString &hint, int x, int y, int w, int h)
{
    // Every control of the window goes through here, so each one gets its name, group tag, hint
    // and geometry in the same order.
    T *c = platform::NewControl<T>(f, name, x, y, w, h);
    c->SetTag(tag);
    c->SetHint(hint);
    return c;
}

template <class T>
T *MakeCaptioned(TMainForm *f, const char *name, int tag, const QString &caption, const QString &hint, int x,
                 int y, int w, int h)
{
    T *c = Make<T>(f, name, tag, hint, x, y, w, h);
    c->SetCaption(caption);
    return c;
}

TcxButton *MakeButton(TMainForm *f, const char *name, int tag, const QString &caption, int x, int y, int w,
                      int h = 25)
{
    // The hint is derived from the caption: caption "Старт" gives hint "Кнопка Старт". Height
    // defaults to 25, the height the hand-made buttons also use.
    return MakeCaptioned<TcxButton>(f, name, tag, caption, QStringLiteral("Кнопка ") + caption, x, y, w, h);
}

TgpSpinEdit *MakeSpin(TMainForm *f, const char *name, int tag, int max, const QString &hint, int x, int y,
                      int w, int h)
{
    auto *c = Make<TgpSpinEdit>(f, name, tag, hint, x, y, w, h);
    // Only the upper bound is set here: 999 for scores, 9 for period and fouls, 99 for set scores.
    c->SetMaxValue(max);
    return c;
}

TGPCheckBox *MakeLamp(TMainForm *f, const char *name, int tag, const QString &hint, int x, int y)
{
    // Lamps are caption-less boxes of a fixed 20 by 20, so a row of them steps by 22 or 24 pixels.
    return Make<TGPCheckBox>(f, name, tag, hint, x, y, 20, 20);
}

TGPCheckBox *MakeDot(TMainForm *f, const char *name, int tag, int x, int y)
{
    auto *c = MakeCaptioned<TGPCheckBox>(f, name, tag, QStringLiteral("NV"), QStringLiteral("Для точек"), x,
                                         y, 44, 20);
    // The dot starts checked with valueT 1, and only then is its binding published, so the
    // worker's copy already carries these values.
    c->SetChecked(true);
    c->valueT = 1;
    protocol::PublishBinding(*c);
    return c;
}

TGPStringGrid *MakeGrid(TMainForm *f, const char *name, int tag, const QString &hint, int x, int y)
{
    // Two columns of 38 and 64 (102 in all) and three rows of 24 (72) fit inside the 106 by 78
    // box, so both scroll bars are switched off.
    auto *g = Make<TGPStringGrid>(f, name, tag, hint, x, y, 106, 78);
    g->SetColCount(2);
    g->SetRowCount(3);
    g->setColumnWidth(0, 38);
    g->setColumnWidth(1, 64);
    for (int r = 0; r < 3; ++r)
        g->setRowHeight(r, 24);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

QString N(const char *text, int n)
{
    // Appends the number to the text: N("Строка ", 3) gives "Строка 3".
    return QString::fromUtf8(text) + QString::number(n);
}

} // namespace

TMainForm::TMainForm(TComponent *owner) : TFormPort(owner)
{
    SetCaption(QStringLiteral("Программа управления табло"));
    // The designed client area; the frame log is placed below it at top 506, outside these 500
    // rows.
    SetClientSize(866, 500);
    // Set here, before TickReady, so no worker pass reads them yet; later changes go through
    // SetArrowImage under arrowImageLock.
    leftArrowImage = QStringLiteral("LS.bmp");
    rightArrowImage = QStringLiteral("RS.bmp");

    // The arrows' start-up pictures belong to the window's layout, built into the program; the
    // toggles load theirs from the images folder.
    const QString layoutPictures = QStringLiteral(":/arrows/");
    QFont big;
    big.setPointSize(20);
    big.setBold(true);

    // Group 9 is shared by the clock's display, its caption and the Start, Stop, Reset, Edit and
    // Switch buttons.
    TimeEdt = MakeCaptioned<TgpTimeEdit>(this, "TimeEdt", 9, QStringLiteral("00:00"),
                                         QStringLiteral("Отсчет времени"), 30, 160, 150, 40);
    TimeEdt->setFont(big);
    PeriodLb = MakeCaptioned<TcxLabel>(this, "PeriodLb", 1, QStringLiteral("Период"),
                                       QStringLiteral("Заголовок периода"), 30, 222, 70, 18);
    lbTimeEdt = MakeCaptioned<TcxLabel>(this, "lbTimeEdt", 9, QStringLiteral("Время"),
                                        QStringLiteral("Заголовок отсчета вермени"), 30, 140, 100, 18);
    lbTimeOutEdt = MakeCaptioned<TcxLabel>(this, "lbTimeOutEdt", 13, QStringLiteral("Тайм-Аут"),
                                           QStringLiteral("Заголовок Тайм-Аут"), 450, 222, 80, 18);
    TimeOutEdt = MakeCaptioned<TgpTimeEdit>(this, "TimeOutEdt", 13, QStringLiteral("00"),
                                            QStringLiteral("Отсчет времени тайм-аута"), 450, 242, 60, 32);
    // The time-out display only shows the count; it is not typed into.
    TimeOutEdt->SetReadOnly(true);
    ScoreRLb = MakeCaptioned<TcxLabel>(this, "ScoreRLb", 1, QStringLiteral("Счет"),
                                       QStringLiteral("Заголовок счета справа"), 200, 222, 80, 18);
    DeLstL = MakeGrid(this, "DeLstL", 11, QStringLiteral("Список удаленных игроков слева"), 30, 410);
    btnStart = MakeButton(this, "btnStart", 9, QStringLiteral("Старт"), 190, 160, 80);
    btnStop = MakeButton(this, "btnStop", 9, QStringLiteral("Стоп"), 275, 160, 80);
    btnRestart = MakeButton(this, "btnRestart", 9, QStringLiteral("Сброс"), 360, 160, 80);
    btnSound = MakeButton(this, "btnSound", 0, QStringLiteral("Сирена"), 752, 240, 110);
    btnEditTime = MakeButton(this, "btnEditTime", 9, QStringLiteral("Редактировать"), 190, 190, 120);
    // Spelt so on purpose: the window shows "Тайм-Уат" and saved layouts carry it as its caption.
    btnTimeOut = MakeCaptioned<TcxButton>(this, "btnTimeOut", 13, QStringLiteral("Тайм-Уат"),
                                          QStringLiteral("Кнопка Тайм-Аут"), 520, 245, 80, 25);
    btnGetScore = MakeButton(this, "btnGetScore", 0, QStringLiteral("Получить из табло"), 752, 272, 110);
    btnSetScore = MakeButton(this, "btnSetScore", 0, QStringLiteral("Отправить в табло"), 752, 304, 110);
    btnLDelPlayer =
        MakeCaptioned<TcxButton>(this, "btnLDelPlayer", 11, QStringLiteral("Удалить игрока"),
                                 QStringLiteral("Кнопка Удалить Игрока слева"), 182, 410, 110, 25);
    btnRDelPlayer =
        MakeCaptioned<TcxButton>(this, "btnRDelPlayer", 10, QStringLiteral("Удалить игрока"),
                                 QStringLiteral("Кнопка Удалить Игрока справа"), 462, 410, 110, 25);
    btnSwitch = MakeButton(this, "btnSwitch", 9, QStringLiteral("Время"), 315, 190, 80);
    btnSendStr =
        MakeCaptioned<TcxButton>(this, "btnSendStr", 7, QStringLiteral("Отправить"),
                                 QStringLiteral("Отправить информацию во все строки"), 320, 64, 95, 25);
    btnGetStr = MakeCaptioned<TcxButton>(this, "btnGetStr", 7, QStringLiteral("Получить"),
                                         QStringLiteral("Получить информацию из строк"), 320, 94, 95, 25);
    TcxButton **clears[6] = {&ClearL1Edt, &ClearL2Edt, &ClearL3Edt, &ClearR1Edt, &ClearR2Edt, &ClearR3Edt};
    const char *clearNames[6] = {"ClearL1Edt", "ClearL2Edt", "ClearL3Edt",
                                 "ClearR1Edt", "ClearR2Edt", "ClearR3Edt"};
    // The first three buttons are the left ones (tag 11, x 138), the last three the right ones
    // (tag 10, x 418). row = i % 3 puts each button beside one 24-pixel grid row. For example, i =
    // 4 gives ClearR2Edt at y 411 + 24 = 435, with a hint ending in "2".
    for (int i = 0; i < 6; ++i) {
        bool left = i < 3;
        int row = i % 3;
        *clears[i] = MakeCaptioned<TcxButton>(
            this, clearNames[i], left ? 11 : 10, QStringLiteral("Оч."),
            N(left ? "Очитстить слева удаленного игрока " : "Очитстить справа удаленного игрока ", row + 1),
            left ? 138 : 418, 411 + row * 24, 40, 24);
    }
    btnOff = MakeButton(this, "btnOff", 0, QStringLiteral("Погасить"), 752, 336, 110);
    lbFollLEdt = MakeCaptioned<TcxLabel>(this, "lbFollLEdt", 8, QStringLiteral("Фолы"),
                                         QStringLiteral("Заголовок фола слева"), 300, 222, 60, 18);
    lbFollREdt = MakeCaptioned<TcxLabel>(this, "lbFollREdt", 8, QStringLiteral("Фолы"),
                                         QStringLiteral("Заголовок фола справа"), 370, 222, 60, 18);
    ScoreLLb = MakeCaptioned<TcxLabel>(this, "ScoreLLb", 1, QStringLiteral("Счет"),
                                       QStringLiteral("Заголовок счета слева"), 110, 222, 80, 18);

    // Text lines: edit, "Файл", "Узкий шрифт" and "Центровка" per line, group = line + 1.
    auto centr = [this](const char *name, int n, int x, int y) {
        return MakeCaptioned<TcxCheckBox>(this, name, n + 1, QStringLiteral("Центровка"),
                                          N("Центровка текста для строки ", n), x, y, 90, 17);
    };
    auto narrow = [this](const char *name, int n, int x, int y) {
        return MakeCaptioned<TcxCheckBox>(this, name, n + 1, QStringLiteral("Узкий шрифт"),
                                          N("Узкий шрифт для строки ", n), x, y, 103, 17);
    };
    auto file = [this](const char *name, int n, int x, int y) {
        return MakeCaptioned<TcxCheckBox>(this, name, n + 1, QStringLiteral("Файл"), N("Файл для строки ", n),
                                          x, y, 64, 17);
    };
    auto line = [this](const char *name, int n, int x, int y, int w) {
        return Make<TcxTextEdit>(this, name, n + 1, N("Строка ", n), x, y, w, 24);
    };
    cbCentr1 = centr("cbCentr1", 1, 224, 67);
    cbNarrow1 = narrow("cbNarrow1", 1, 115, 67);
    cbFile1 = file("cbFile1", 1, 45, 74);
    strEdt1 = line("strEdt1", 1, 30, 36, 385);

    // Score, period and foul spins get the 20-point bold font in the loop below.
    ScoreREdt = MakeSpin(this, "ScoreREdt", 1, 999, QStringLiteral("Ввод счета справа"), 200, 242, 80, 32);
    ScoreLEdt = MakeSpin(this, "ScoreLEdt", 1, 999, QStringLiteral("Ввод счета слева"), 110, 242, 80, 32);
    PeriodEdt = MakeSpin(this, "PeriodEdt", 1, 9, QStringLiteral("Ввод переода"), 30, 242, 60, 32);
    FollREdt = MakeSpin(this, "FollREdt", 8, 9, QStringLiteral("Фол справа"), 370, 242, 55, 32);
    FollLEdt = MakeSpin(this, "FollLEdt", 8, 9, QStringLiteral("Фол слева"), 300, 242, 55, 32);
    for (TgpSpinEdit *s : {ScoreREdt, ScoreLEdt, PeriodEdt, FollREdt, FollLEdt})
        s->setFont(big);

    cbFile2 = file("cbFile2", 2, 496, 83);
    cbNarrow2 = narrow("cbNarrow2", 2, 579, 83);
    cbCentr2 = centr("cbCentr2", 2, 688, 83);
    cbFile3 = file("cbFile3", 3, 496, 99);
    cbNarrow3 = narrow("cbNarrow3", 3, 579, 99);
    cbCentr3 = centr("cbCentr3", 3, 688, 99);
    cbFile4 = file("cbFile4", 4, 496, 118);
    cbNarrow4 = narrow("cbNarrow4", 4, 579, 118);
    cbCentr4 = centr("cbCentr4", 4, 688, 118);
    cbFile5 = file("cbFile5", 5, 496, 134);
    cbNarrow5 = narrow("cbNarrow5", 5, 579, 134);
    cbCentr5 = centr("cbCentr5", 5, 688, 134);

    btnArrowLEdt =
        Make<TGPButton>(this, "btnArrowLEdt", 12, QStringLiteral("Кнопка Подача слева"), 110, 300, 32, 32);
    // The start-up picture comes from the built-in resources: ":/arrows/" + "LS.bmp".
    btnArrowLEdt->SetGlyph(layoutPictures + leftArrowImage);
    btnArrowLEdt->glyphName = QStringLiteral("LR.bmp");
    btnArrowREdt =
        Make<TGPButton>(this, "btnArrowREdt", 12, QStringLiteral("Кнопка Подача справа"), 248, 300, 32, 32);
    btnArrowREdt->SetGlyph(layoutPictures + rightArrowImage);
    btnArrowREdt->glyphName = QStringLiteral("RR.bmp");
    // Published after the glyph and glyphName are set, so the worker's copy of each arrow matches
    // its starting state.
    for (TGPButton *arrow : {btnArrowLEdt, btnArrowREdt})
        protocol::PublishBinding(*arrow);

    // Set scores: PPn left/right of set (n + 1) / 2; rows by set.
    auto pp = [this](const char *name, int n) {
        // Sets are numbered by pairs and odd n is the left side. For example, n = 5 gives set 3 on
        // the left at x 625, y 240 + 2 * 28 = 296; n = 6 gives the same row at x 690.
        int set = (n + 1) / 2;
        bool left = n % 2 == 1;
        return MakeSpin(this, name, 14, 99,
                        N(left ? "Счет по партиям слева " : "Счет по партиям справа ", set), left ? 625 : 690,
                        240 + (set - 1) * 28, 60, 26);
    };
    PP1 = pp("PP1", 1);
    PP2 = pp("PP2", 2);
    PP5 = pp("PP5", 5);
    PP6 = pp("PP6", 6);
    PP3 = pp("PP3", 3);
    PP4 = pp("PP4", 4);
    PP7 = pp("PP7", 7);
    PP8 = pp("PP8", 8);

    FLCH1 = MakeLamp(this, "FLCH1", 1, QStringLiteral("Левый фол счета 1"), 110, 278);
    FLCH2 = MakeLamp(this, "FLCH2", 1, QStringLiteral("Левый фол счета 2"), 132, 278);
    FLCH3 = MakeLamp(this, "FLCH3", 1, QStringLiteral("Левый фол счета 3"), 154, 278);
    FRCH1 = MakeLamp(this, "FRCH1", 1, QStringLiteral("Правый фол счета 1"), 200, 278);
    FRCH2 = MakeLamp(this, "FRCH2", 1, QStringLiteral("Правый фол счета 2"), 222, 278);
    FRCH3 = MakeLamp(this, "FRCH3", 1, QStringLiteral("Правый фол счета 3"), 244, 278);

    auto sl = [this](const char *name, int n) {
        QString hint = N("Левый фол ", n);
        if (n == 7)
            hint += QStringLiteral("\r\n");
        // Left lamps step 24 pixels from x 30 on row 350 (n = 8 gives x 198). Right lamps do the
        // same from x 330. Their tags 16 and 17 match the dots of row 374.
        return MakeLamp(this, name, 16, hint, 30 + (n - 1) * 24, 350);
    };
    auto sr = [this](const char *name, int n) {
        return MakeLamp(this, name, 17, N("Правый фол ", n), 330 + (n - 1) * 24, 350);
    };
    SLCH3 = sl("SLCH3", 3);
    SLCH2 = sl("SLCH2", 2);
    SLCH1 = sl("SLCH1", 1);
    SLCH4 = sl("SLCH4", 4);
    SRCH3 = sr("SRCH3", 3);
    SRCH2 = sr("SRCH2", 2);
    SRCH5 = sr("SRCH5", 5);
    SRCH4 = sr("SRCH4", 4);

    strEdt3 = line("strEdt3", 3, 490, 56, 174);
    strEdt4 = line("strEdt4", 4, 526, 161, 174);
    strEdt5 = line("strEdt5", 5, 526, 188, 174);
    strEdt2 = line("strEdt2", 2, 490, 29, 174);

    DeLstR = MakeGrid(this, "DeLstR", 10, QStringLiteral("Список удаленных игроков справа"), 310, 410);

    lbPP = MakeCaptioned<TcxLabel>(this, "lbPP", 14, QStringLiteral("Счет по партиям"),
                                   QStringLiteral("Заголовок Счет по партиям"), 625, 220, 125, 18);
    TcxLabel **setLabels[4] = {&lbPP1, &lbPP2, &lbPP3, &lbPP4};
    const char *setNames[4] = {"lbPP1", "lbPP2", "lbPP3", "lbPP4"};
    // Set labels sit at x 610, one per set row: label i + 1 lands at y 244 + i * 28, level with
    // the PP spins of that set.
    for (int i = 0; i < 4; ++i)
        *setLabels[i] = MakeCaptioned<TcxLabel>(this, setNames[i], 14, QString::number(i + 1),
                                                N("Заголовок партии ", i + 1), 610, 244 + i * 28, 12, 18);

    // The frame log has a strip of its own below the controls, where it covers none of them;
    // the window grows to hold it when it is shown (FormShow).
    Memo1 = Make<TMemo>(this, "Memo1", 0, QString(), kFrameLogLeft, kFrameLogTop, kFrameLogWidth,
                        kFrameLogHeight);
    // Caps the log at kFrameLogLines, so older lines drop off as new ones come.
    Memo1->SetMaxLines(kFrameLogLines);
    Memo1->AddLine(QStringLiteral("Memo1"));

    TGPCheckBox **dots[8] = {&GPCheckBox1, &GPCheckBox2, &GPCheckBox3, &GPCheckBox4,
                             &GPCheckBox5, &GPCheckBox6, &GPCheckBox7, &GPCheckBox8};
    const char *dotNames[8] = {"GPCheckBox1", "GPCheckBox2", "GPCheckBox3", "GPCheckBox4",
                               "GPCheckBox5", "GPCheckBox6", "GPCheckBox7", "GPCheckBox8"};
    for (int i = 0; i < 8; ++i) {
        bool left = i < 4;
        *dots[i] = MakeDot(this, dotNames[i], left ? 16 : 17, (left ? 30 : 330) + (i % 4) * 48, 374);
    }

    SLCH7 = sl("SLCH7", 7);
    SLCH6 = sl("SLCH6", 6);
    SLCH5 = sl("SLCH5", 5);
    SLCH8 = sl("SLCH8", 8);
    SRCH7 = sr("SRCH7", 7);
    SRCH6 = sr("SRCH6", 6);
    SRCH1 = sr("SRCH1", 1);
    SRCH8 = sr("SRCH8", 8);

    // Menu items added to the base window's menu.
    dxBarButton3 = new TdxBarButton(this);
    dxBarButton3->SetName(QStringLiteral("dxBarButton3"));
    dxBarButton3->SetCaption(QStringLiteral("Настройки"));
    dxBarButton5 = new TdxBarButton(this);
    dxBarButton5->SetName(QStringLiteral("dxBarButton5"));
    dxBarButton5->SetCaption(QStringLiteral("Автоматическая передача"));
    // A check button: its Down state is the automatic transmission switch, read by
    // ScoreLEdtPropertiesChange and ApplyWithAutoSendLifted.
    dxBarButton5->SetCheckButton(true);
    dxBarSeparator1 = new TdxBarSeparator(this);
    dxBarSeparator1->SetName(QStringLiteral("dxBarSeparator1"));
    dxBarButton6 = new TdxBarButton(this);
    dxBarButton6->SetName(QStringLiteral("dxBarButton6"));
    dxBarButton6->SetCaption(QStringLiteral("Отправить время компьютера"));
    // Hidden from the menu, though its handler is still bound below.
    dxBarButton6->SetVisible(false);
    // These items need the base window's menu objects, which TFormPort's constructor has already
    // created by the time this body runs.
    dxBarSubItem1->InsertItem(dxBarButton3, dxBarButton1);
    dxBarSubItem1->InsertItem(dxBarButton5, dxBarButton1);
    dxBarSubItem1->InsertItem(dxBarSeparator1, dxBarButton1);
    dxBarSubItem2->InsertItem(dxBarButton6, dxBarCombo2);

    ApplicationEvents1 = new TApplicationEvents(this);
    ApplicationEvents1->SetName(QStringLiteral("ApplicationEvents1"));
    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    // The timers get only their intervals here; their handlers are bound at the end of the
    // constructor.
    Timer1->SetInterval(100);
    Timer2 = new TTimer(this);
    Timer2->SetName(QStringLiteral("Timer2"));
    Timer2->SetInterval(1000);

    // Handlers.
    auto bind = [this](void (TMainForm::*m)(TComponent *)) {
        return [this, m](TComponent *s) { (this->*m)(s); };
    };
    btnStart->OnClick = bind(&TMainForm::btnStartClick);
    btnStop->OnClick = bind(&TMainForm::btnStopClick);
    btnRestart->OnClick = bind(&TMainForm::btnRestartClick);
    btnEditTime->OnClick = bind(&TMainForm::btnEditTimeClick);
    btnSwitch->OnClick = bind(&TMainForm::btnSwitchClick);
    btnTimeOut->OnClick = bind(&TMainForm::btnTimeOutClick);
    btnSound->OnClick = bind(&TMainForm::btnSoundClick);
    btnGetScore->OnClick = bind(&TMainForm::btnGetScoreClick);
    btnSetScore->OnClick = bind(&TMainForm::btnSetScoreClick);
    btnOff->OnClick = bind(&TMainForm::btnOffClick);
    btnSendStr->OnClick = bind(&TMainForm::btnSendStrClick);
    btnGetStr->OnClick = bind(&TMainForm::Button2Click);
    btnLDelPlayer->OnClick = bind(&TMainForm::btnLDelPlayerClick);
    btnRDelPlayer->OnClick = bind(&TMainForm::btnRDelPlayerClick);
    // All six clear buttons share one handler, which gets the clicked button as Sender.
    for (TcxButton **c : clears)
        (*c)->OnClick = bind(&TMainForm::Button1Click);
    btnArrowLEdt->OnClick = bind(&TMainForm::btnArrowLEdtClick);
    btnArrowREdt->OnClick = bind(&TMainForm::btnArrowREdtClick);

    // The score spins, the set spins and every lamp share the same handler, through different
    // events (value change, change, click). One edit anywhere raises at most one send request.
    auto scoreChange = bind(&TMainForm::ScoreLEdtPropertiesChange);
    auto keyUp = [this](TComponent *s, int &key, Qt::KeyboardModifiers shift) {
        // Typing into a spin edit is validated on key release, whatever the key.
        ScoreREdtKeyUp(s, key, shift);
    };
    for (TgpSpinEdit *s : {ScoreLEdt, ScoreREdt, PeriodEdt, FollLEdt, FollREdt}) {
        s->OnValueChanged = scoreChange;
        s->OnKeyUp = keyUp;
    }
    for (TgpSpinEdit *s : {PP1, PP2, PP3, PP4, PP5, PP6, PP7, PP8})
        s->OnChange = scoreChange;
    for (TGPCheckBox *c : {FLCH1, FLCH2, FLCH3, FRCH1, FRCH2, FRCH3, SLCH1, SLCH2, SLCH3, SLCH4, SLCH5,
                           SLCH6, SLCH7, SLCH8, SRCH1, SRCH2, SRCH3, SRCH4, SRCH5, SRCH6, SRCH7, SRCH8})
        c->OnClick = scoreChange;
    for (TcxTextEdit *e : {strEdt1, strEdt2, strEdt3, strEdt4, strEdt5})
        e->OnClick = bind(&TMainForm::strEdt1DblClick);
    for (TcxCheckBox *c : {cbFile1, cbFile2, cbFile3, cbFile4, cbFile5})
        c->OnClick = bind(&TMainForm::cbFile1Click);
    dxBarButton3->OnClick = bind(&TMainForm::dxBarButton3Click);
    dxBarButton6->OnClick = bind(&TMainForm::dxBarButton6Click);
    // Forwards every application message; only hot key messages are acted on.
    ApplicationEvents1->OnMessage = [this](TMsg &m, bool &h) { ApplicationEvents1Message(m, h); };
    Timer1->OnTimer = bind(&TMainForm::Timer1Timer);
    Timer2->OnTimer = bind(&TMainForm::Timer2Timer);
}

TMainForm::~TMainForm()
{
    // Must run here, not in the base destructor: by then this window's flags and controls are
    // gone, and a pass still inside Tick would touch them. A later StopWorker call from the base
    // does nothing.
    StopWorker();
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::Tick()
{
    try {
        // exchange(false) reads and clears a flag in one step, so a flag raised again while its
        // service runs is served on a later pass. Only the first raised flag in this order is
        // served per pass. If pendBlank and pendSiren are both set, this pass blanks the board and
        // the next one sounds the siren.
        if (pendStartup.exchange(false)) {
            SendBoardSetup();
        } else if (pendSendStrings.exchange(false)) {
            SendStrings();
        } else if (pendBlank.exchange(false)) {
            SendBlank();
        } else if (pendGetScore.exchange(false)) {
            // The answer's control writes run on the GUI thread with automatic transmission
            // lifted (PostScoreAnswer), so they send nothing back.
            ReadScore();
        } else if (pendClockCmd.exchange(false)) {
            // The command character is read after its flag is cleared, so it is whatever the GUI
            // stored last.
            SendShortCommand(clockCmdChar.load());
        } else if (pendSetTime.exchange(false)) {
            SendGameTime();
        } else if (pendSendScore.exchange(false)) {
            SendRegisterImage();
        } else if (pendSiren.exchange(false)) {
            SendSiren();
        } else if (pendSendPcTime.exchange(false)) {
            SendPcTime();
            // Holds the worker for pcTimePauseMs_ (1000 ms by default) after the PC time is sent,
            // so no other request is served during that pause.
            platform::Sleep(pcTimePauseMs_);
        } else if (periodicOn) {
            SendClockRegisters();
        }
    } catch (...) {
        // A failed service loses its request; the next pass goes on.
        platform::LogDroppedException("the main window's dispatcher (TMainForm::Tick)");
    }
}

void TMainForm::ScoreLEdtPropertiesChange(TComponent *)
{
    // Edits raise a send only while automatic transmission is on; the explicit button below raises
    // it regardless.
    if (dxBarButton5->Down())
        pendSendScore = true;
}

void TMainForm::ScoreREdtKeyUp(TComponent *Sender, int &, Qt::KeyboardModifiers)
{
    // Only a sender that is a TcxSpinEdit is validated; any other sender is ignored.
    if (auto *edit = dynamic_cast<TcxSpinEdit *>(Sender))
        edit->ValidateEdit();
}

void TMainForm::btnSetScoreClick(TComponent *)
{
    // Each of these handlers only raises its flag; the next worker pass that reaches it does the
    // board work.
    pendSendScore = true;
}

void TMainForm::btnGetScoreClick(TComponent *)
{
    pendGetScore = true;
}

void TMainForm::btnSoundClick(TComponent *)
{
    pendSiren = true;
}

void TMainForm::btnOffClick(TComponent *)
{
    pendBlank = true;
}

void TMainForm::btnSendStrClick(TComponent *)
{
    pendSendStrings = true;
}

void TMainForm::dxBarButton6Click(TComponent *)
{
    pendSendPcTime = true;
}

void TMainForm::Button2Click(TComponent *) {}

void TMainForm::ApplicationEvents1Message(TMsg &Msg, bool &)
{
    // wParam carries the hot key id from RegisterHotKeys. Id 0 (Ctrl+Alt+Q) opens the layout
    // editor. Id 1 (Ctrl+Alt+E) sends the board setup right here on the GUI thread, without a
    // flag. Handled is left as it came.
    if (Msg.message != WM_HOTKEY)
        return;
    if (Msg.wParam == 0)
        Button7Click(this);
    else if (Msg.wParam == 1)
        SendBoardSetup();
}

void TMainForm::Button7Click(TComponent *)
{
    // The global worker may be absent, so it is tested before its traffic is stopped, ahead of
    // opening the editor.
    if (klink::th1)
        klink::th1->StopTraffic();
    if (ShowLayoutEditor)
        ShowLayoutEditor(this);
}

void TMainForm::RegisterHotKeys()
{
    // Ids 0 and 1 are the wParam values ApplicationEvents1Message tests.
    platform::RegisterHotKey(this, 0, platform::MOD_ALT | platform::MOD_CONTROL, 'Q');
    platform::RegisterHotKey(this, 1, platform::MOD_ALT | platform::MOD_CONTROL, 'E');
}

void TMainForm::UnregisterHotKeys()
{
    platform::UnregisterHotKey(this, 0);
    platform::UnregisterHotKey(this, 1);
}

void TMainForm::ApplyWithAutoSendLifted(const std::function<void()> &apply)
{
    // The toggle is put back only if it was down before, so a toggle that was off stays off. While
    // it is up, any write that fires ScoreLEdtPropertiesChange finds Down() false and raises no
    // pendSendScore.
    bool wasDown = dxBarButton5->Down();
    if (wasDown)
        dxBarButton5->SetDown(false);
    try {
        apply();
    } catch (...) {
        // On a throw, the toggle is put back before rethrowing, so a failed apply never leaves
        // automatic transmission off.
        if (wasDown)
            dxBarButton5->SetDown(true);
        throw;
    }
    if (wasDown)
        dxBarButton5->SetDown(true);
}

void TMainForm::PostScoreAnswer(std::function<void()> writes)
{
    // The closure may run after the window is destroyed. The QPointer then reads null and the
    // writes are dropped, instead of running on a deleted window.
    QPointer<TMainForm> self(this);
    platform::PostToGui([self, writes = std::move(writes)] {
        if (self)
            self->ApplyWithAutoSendLifted(writes);
    });
}
