// The game clock, time-outs, suspended players and serve arrows on the real main window, with
// the local clock driven by the test.
#include "console/DelPlayerFrm.h"
#include "console/EdtTimeFrm.h"
#include "console/SettingPlayFrm.h"
#include "platform/Exceptions.h"
#include "platform/TSpinEdit.h"
#include "platform/TcxButton.h"
#include "platform/TcxCheckBox.h"
#include "platform/TcxMaskEdit.h"
#include "platform/TdxBarButton.h"
#include "protocol/TGPButton.h"
#include "protocol/TGPStringGrid.h"
#include "protocol/TgpTimeEdit.h"
#include "support/ConsoleWindow.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

using testsupport::ConsoleWindow;

namespace {

class MatchWindow : public ::testing::Test {
protected:
    ConsoleWindow w;
    TMainForm &f = w.Form();
    TSettingPlayForm *s = SettingPlayForm;

    void SetUp() override
    {
        s->PeriodLenEdt->SetText(QStringLiteral("20:00"));
        for (TcxCheckBox *box :
             {s->TimeBackEdt, s->cbSound, s->TimeOutStart, s->TimeOutAfterStart, s->TimeOutSiren})
            box->SetChecked(false);
        s->TimeOutCnt->SetText(QStringLiteral("60"));
    }
    QString Clock() const { return f.TimeEdt->Text(); }
    void Start(const QString &text)
    {
        f.TimeEdt->SetText(text);
        f.btnStartClick(f.btnStart);
    }
    // Ticks until `ms` of local time have passed.
    void Run(double ms)
    {
        for (double t = 0; t < ms; t += 100)
            w.Tick(100);
    }
    // "number time" of each row of a grid, "-" for a free row.
    static QString Rows(TGPStringGrid *g)
    {
        QStringList out;
        for (int r = 0; r < 3; ++r)
            out << (g->Cells(0, r).isEmpty() && g->Cells(1, r).isEmpty()
                        ? QStringLiteral("-")
                        : g->Cells(0, r) + QLatin1Char(' ') + g->Cells(1, r));
        return out.join(QLatin1String(" | "));
    }
    void AddPlayer(bool left, int number, const QString &time)
    {
        ConsoleWindow::AnswerModal([number, time] {
            DelPlayerForm->Player->SetValue(number);
            DelPlayerForm->TimeEdt->SetText(time);
            DelPlayerForm->Button1->Click();
        });
        left ? f.btnLDelPlayerClick(f.btnLDelPlayer) : f.btnRDelPlayerClick(f.btnRDelPlayer);
    }
};

} // namespace

TEST_F(MatchWindow, StartReadsTheClockText)
{
    struct Case {
        const char *text;
        const char *after;
    } cases[] = {
        {"", "00:00"}, {"60:00", "60:00"}, {"75:30", "75:30"}, {"5:30", "05:30"}, {"530", "00:30"},
    };
    for (const Case &c : cases) {
        Start(QString::fromLatin1(c.text));
        EXPECT_TRUE(f.clockRunning) << c.text;
        EXPECT_TRUE(f.TimeEdt->ReadOnly()) << c.text;
        w.Tick(100);
        EXPECT_EQ(Clock(), QString::fromLatin1(c.after)) << c.text;
        f.btnStopClick(f.btnStop);
        EXPECT_FALSE(f.TimeEdt->ReadOnly());
    }

    // A text that does not convert changes nothing: not the clock, not the rows' stamps.
    AddPlayer(true, 7, QStringLiteral("2:00"));
    const double stamp = f.delStampL[0], base = f.clockBase, startedAt = f.clockStartedAt;
    w.clock.AdvanceSeconds(30);
    f.TimeEdt->SetText(QStringLiteral("12:75"));
    EXPECT_THROW(f.btnStartClick(f.btnStart), platform::EConvertError);
    EXPECT_FALSE(f.clockRunning);
    EXPECT_FALSE(f.TimeEdt->ReadOnly());
    EXPECT_EQ(f.delStampL[0], stamp);
    EXPECT_EQ(f.clockBase, base);
    EXPECT_EQ(f.clockStartedAt, startedAt);
}

TEST_F(MatchWindow, StopAndStartDropTheFraction)
{
    Start(QStringLiteral("10:00"));
    Run(5700);
    EXPECT_EQ(Clock(), QStringLiteral("10:05"));
    f.btnStopClick(f.btnStop);
    w.clock.AdvanceSeconds(60); // standing: not counted
    f.btnStartClick(f.btnStart);
    w.Tick(900);
    EXPECT_EQ(Clock(), QStringLiteral("10:05")); // 10:05.0 + 0.9
    w.Tick(100);
    EXPECT_EQ(Clock(), QStringLiteral("10:06"));
}

TEST_F(MatchWindow, PeriodEnds)
{
    struct Case {
        const char *what;
        bool countDown;
        const char *periodLength;
        const char *startText;
        double runMs;
        const char *shown;
    } cases[] = {
        {"up to the period length", false, "20:00", "19:58", 2500, "20:00"},
        {"down to zero", true, "20:00", "00:02", 2500, "00:00"},
        {"up to the cap when the length never matches", false, "20", "99:58", 2500, "99:59"},
    };
    for (const Case &c : cases) {
        s->TimeBackEdt->SetChecked(c.countDown);
        s->PeriodLenEdt->SetText(QString::fromLatin1(c.periodLength));
        s->cbSound->SetChecked(true);
        f.pendSiren = false;
        Start(QString::fromLatin1(c.startText));
        Run(c.runMs);
        EXPECT_EQ(Clock(), QString::fromLatin1(c.shown)) << c.what;
        EXPECT_FALSE(f.clockRunning) << c.what;
        EXPECT_FALSE(f.TimeEdt->ReadOnly()) << c.what;
        EXPECT_TRUE(f.pendSiren.load()) << c.what;

        // Started again at the end: it stops again at the next tick, with the siren again.
        f.pendSiren = false;
        f.btnStartClick(f.btnStart);
        w.Tick(100);
        EXPECT_FALSE(f.clockRunning) << c.what;
        EXPECT_TRUE(f.pendSiren.load()) << c.what;
        EXPECT_EQ(Clock(), QString::fromLatin1(c.shown)) << c.what;
    }

    // Without the siren setting the period ends quietly.
    s->TimeBackEdt->SetChecked(false);
    s->PeriodLenEdt->SetText(QStringLiteral("20:00"));
    s->cbSound->SetChecked(false);
    f.pendSiren = false;
    Start(QStringLiteral("19:59"));
    Run(1500);
    EXPECT_FALSE(f.clockRunning);
    EXPECT_FALSE(f.pendSiren.load());
}

TEST_F(MatchWindow, ResetFollowsTheCountingDirection)
{
    Start(QStringLiteral("05:00"));
    Run(1000);
    f.btnRestartClick(f.btnRestart);
    EXPECT_FALSE(f.clockRunning);
    EXPECT_FALSE(f.TimeEdt->ReadOnly());
    EXPECT_EQ(f.clockBase, 0);
    EXPECT_EQ(Clock(), QStringLiteral("00:00"));

    s->TimeBackEdt->SetChecked(true);
    f.btnRestartClick(f.btnRestart);
    EXPECT_EQ(Clock(), QStringLiteral("20:00"));
    f.btnStartClick(f.btnStart);
    w.Tick(100);
    EXPECT_EQ(Clock(), QStringLiteral("19:59"));
}

TEST_F(MatchWindow, TimeOutThroughTheDialog)
{
    s->TimeOutSiren->SetChecked(true);
    s->TimeOutAfterStart->SetChecked(true);
    Start(QStringLiteral("03:00"));
    AddPlayer(true, 9, QStringLiteral("2:00"));
    w.Tick(100);

    QString caption, mask;
    ConsoleWindow::AnswerModal([&] {
        caption = EditTimeForm->Text();
        mask = EditTimeForm->TimeEdt->EditMask();
        EditTimeForm->TimeEdt->SetText(QStringLiteral("60"));
        EditTimeForm->Button1->Click();
    });
    f.btnTimeOutClick(f.btnTimeOut);
    EXPECT_EQ(caption, QStringLiteral("Редактирование таймаута"));
    EXPECT_EQ(mask, QStringLiteral("!90;1;_"));
    EXPECT_EQ(EditTimeForm->TimeEdt->EditMask(), QStringLiteral("!90:00;1;_"));
    EXPECT_FALSE(f.clockRunning);
    EXPECT_TRUE(f.timeOutRunning);

    // The display counts 59 (never 60) down to 00, then is empty; the clock and the rows stand.
    QStringList shown;
    int sirens = 0;
    for (int tick = 0; tick < 610 && f.timeOutRunning; ++tick) {
        w.Tick(100);
        if (f.pendSiren.exchange(false))
            ++sirens;
        if (shown.isEmpty() || shown.back() != f.TimeOutEdt->Text())
            shown << f.TimeOutEdt->Text();
    }
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown.front(), QStringLiteral("59"));
    EXPECT_EQ(shown.at(shown.size() - 2), QStringLiteral("00"));
    EXPECT_EQ(shown.back(), QString());
    EXPECT_EQ(shown.size(), 61);
    EXPECT_EQ(sirens, 1);
    EXPECT_EQ(Rows(f.DeLstL), QStringLiteral("9 1:59 | - | -"));

    // The end of the time-out started the clock again from its text.
    EXPECT_TRUE(f.clockRunning);
    EXPECT_EQ(Clock(), QStringLiteral("03:00"));
    w.Tick(1000);
    EXPECT_EQ(Clock(), QStringLiteral("03:01"));
    EXPECT_EQ(Rows(f.DeLstL), QStringLiteral("9 1:58 | - | -"));
}

TEST_F(MatchWindow, TimeOutDialogCancelledOrSkipped)
{
    Start(QStringLiteral("03:00"));
    ConsoleWindow::AnswerModal([] { EditTimeForm->Button2->Click(); });
    f.btnTimeOutClick(f.btnTimeOut);
    EXPECT_EQ(EditTimeForm->TimeEdt->EditMask(), QStringLiteral("!90:00;1;_"));
    EXPECT_TRUE(f.clockRunning);
    EXPECT_FALSE(f.timeOutRunning);

    // With the automatic start the default length is taken at once, without the dialog.
    s->TimeOutStart->SetChecked(true);
    s->TimeOutCnt->SetText(QStringLiteral("30"));
    f.btnTimeOutClick(f.btnTimeOut);
    EXPECT_FALSE(f.clockRunning);
    EXPECT_TRUE(f.timeOutRunning);
    w.Tick(100);
    EXPECT_EQ(f.TimeOutEdt->Text(), QStringLiteral("29"));

    // A Reset during the time-out leaves it running; no restart without the setting.
    f.btnRestartClick(f.btnRestart);
    EXPECT_TRUE(f.timeOutRunning);
    Run(30000);
    EXPECT_FALSE(f.timeOutRunning);
    EXPECT_FALSE(f.clockRunning);
    EXPECT_EQ(f.TimeOutEdt->Text(), QString());
}

TEST_F(MatchWindow, ResetDuringATimeOutThenRestart)
{
    s->TimeOutStart->SetChecked(true);
    s->TimeOutAfterStart->SetChecked(true);
    s->TimeOutCnt->SetText(QStringLiteral("05"));
    Start(QStringLiteral("12:00"));
    f.btnTimeOutClick(f.btnTimeOut);
    f.btnRestartClick(f.btnRestart);
    Run(5200);
    EXPECT_TRUE(f.clockRunning);
    w.Tick(2000);
    EXPECT_EQ(Clock(), QStringLiteral("00:02"));
}

TEST_F(MatchWindow, SuspensionsCountOnlyWhileTheClockRuns)
{
    AddPlayer(true, 12, QStringLiteral("2:00"));
    AddPlayer(true, 4, QStringLiteral("0:30"));
    AddPlayer(false, 99, QStringLiteral("1:00"));
    EXPECT_EQ(Rows(f.DeLstL), QStringLiteral("12 2:00 | 4 0:30 | -"));
    EXPECT_EQ(Rows(f.DeLstR), QStringLiteral("99 1:00 | - | -"));

    // The clock stands: ticks change nothing, and Start counts from itself.
    Run(5000);
    EXPECT_EQ(Rows(f.DeLstL), QStringLiteral("12 2:00 | 4 0:30 | -"));
    Start(QStringLiteral("00:00"));
    w.Tick(100);
    EXPECT_EQ(Rows(f.DeLstL), QStringLiteral("12 1:59 | 4 0:29 | -"));
    EXPECT_EQ(Rows(f.DeLstR), QStringLiteral("99 0:59 | - | -"));

    // The second left row ends; the right one follows.
    Run(30000);
    EXPECT_EQ(Rows(f.DeLstL), QStringLiteral("12 1:29 | - | -"));
    EXPECT_EQ(Rows(f.DeLstR), QStringLiteral("99 0:29 | - | -"));

    // "Оч." frees a row by its button's name; a free row changes nothing.
    AddPlayer(true, 5, QStringLiteral("1:00"));
    AddPlayer(true, 6, QStringLiteral("1:00"));
    f.Button1Click(f.ClearL1Edt);
    EXPECT_EQ(Rows(f.DeLstL), QStringLiteral("5 1:00 | 6 1:00 | -"));
    f.Button1Click(f.ClearL3Edt);
    EXPECT_EQ(Rows(f.DeLstL), QStringLiteral("5 1:00 | 6 1:00 | -"));
    f.Button1Click(f.ClearR1Edt);
    EXPECT_EQ(Rows(f.DeLstR), QStringLiteral("- | - | -"));

    // A fourth player on a side is not added.
    AddPlayer(true, 7, QStringLiteral("1:00"));
    AddPlayer(true, 8, QStringLiteral("1:00"));
    EXPECT_EQ(Rows(f.DeLstL), QStringLiteral("5 1:00 | 6 1:00 | 7 1:00"));
    EXPECT_TRUE(w.errors.shown.isEmpty());
}

TEST_F(MatchWindow, ServeArrows)
{
    // Pictures of our own beside the executable, each of its own colour, so the picture a
    // button shows tells which file it was loaded from.
    QDir().mkpath(w.dir.Path(QStringLiteral("images")));
    const std::map<QString, QColor> colours = {
        {"LS.bmp", Qt::gray}, {"LR.bmp", Qt::red}, {"RS.bmp", Qt::darkGray}, {"RR.bmp", Qt::magenta}};
    for (const auto &[name, colour] : colours) {
        QImage img(32, 32, QImage::Format_RGB32);
        img.fill(colour);
        img.save(w.dir.Path(QStringLiteral("images/") + name), "BMP");
    }
    auto shown = [](TGPButton *b) { return QColor(b->icon().pixmap(QSize(32, 32)).toImage().pixel(16, 16)); };
    struct Step {
        bool leftClick;
        const char *left;
        const char *right;
    } steps[] = {
        {true, "LR.bmp", "RS.bmp"},  {false, "LS.bmp", "RR.bmp"}, {false, "LS.bmp", "RS.bmp"},
        {false, "LS.bmp", "RR.bmp"}, {true, "LR.bmp", "RS.bmp"},  {true, "LS.bmp", "RS.bmp"},
    };
    f.dxBarButton5->SetDown(false);
    for (const Step &st : steps) {
        f.pendSendScore = false;
        st.leftClick ? f.btnArrowLEdtClick(f.btnArrowLEdt) : f.btnArrowREdtClick(f.btnArrowREdt);
        EXPECT_EQ(f.leftArrowImage, QLatin1String(st.left));
        EXPECT_EQ(f.rightArrowImage, QLatin1String(st.right));
        EXPECT_FALSE(f.pendSendScore.load());
        // Each button shows the picture of its state.
        EXPECT_EQ(shown(f.btnArrowLEdt), colours.at(QLatin1String(st.left))) << st.left;
        EXPECT_EQ(shown(f.btnArrowREdt), colours.at(QLatin1String(st.right))) << st.right;
    }

    // With automatic transmission on, each toggle asks for the register image.
    f.dxBarButton5->SetDown(true);
    f.btnArrowREdtClick(f.btnArrowREdt);
    EXPECT_TRUE(f.pendSendScore.load());

    // Without the pictures the state still follows the clicks; the buttons keep their pictures.
    QDir(w.dir.Path(QStringLiteral("images"))).removeRecursively();
    const qint64 leftIcon = f.btnArrowLEdt->icon().cacheKey();
    const qint64 rightIcon = f.btnArrowREdt->icon().cacheKey();
    f.btnArrowLEdtClick(f.btnArrowLEdt);
    EXPECT_EQ(f.leftArrowImage, QStringLiteral("LR.bmp"));
    EXPECT_EQ(f.rightArrowImage, QStringLiteral("RS.bmp"));
    EXPECT_EQ(f.btnArrowLEdt->icon().cacheKey(), leftIcon);
    EXPECT_EQ(f.btnArrowREdt->icon().cacheKey(), rightIcon);
    EXPECT_FALSE(f.btnArrowLEdt->icon().isNull());
}
