// What the main window keeps across a restart: the show and close sequences, the one-second
// save, the settings command, and a folder that cannot be written. INI files on disk in a
// temporary executable folder; the local clock driven by the test.
#include "console/DelPlayerFrm.h"
#include "console/SettingPlayFrm.h"
#include "link/thUser.h"
#include "platform/DateTime.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/TMemo.h"
#include "platform/TSpinEdit.h"
#include "platform/TcxButton.h"
#include "platform/TcxCheckBox.h"
#include "platform/TcxMaskEdit.h"
#include "platform/TdxBarButton.h"
#include "protocol/BindingKeys.h"
#include "protocol/TGPCheckBox.h"
#include "protocol/TGPStringGrid.h"
#include "protocol/TgpSpinEdit.h"
#include "protocol/TgpTimeEdit.h"
#include "support/ConsoleWindow.h"
#include "support/RefusedWrites.h"
#include "support/ShortReads.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

using testsupport::ConsoleWindow;

namespace {

const QString kKelvane = QStringLiteral("Kelvane.ini");
const QString kConfig = QStringLiteral("config.ini");

QStringList Keys(const QStringList &lines)
{
    QStringList keys;
    for (const QString &l : lines)
        keys << l.section(QLatin1Char('='), 0, 0);
    return keys;
}

QStringList TimerKeys(bool withCells)
{
    QStringList keys{QStringLiteral("Time"), QStringLiteral("Start"), QStringLiteral("tm1"),
                     QStringLiteral("tm")};
    for (int r = 0; r < 3; ++r) {
        for (const char *k : {"tmul", "tmu1l", "tmur", "tmu1r", "playerl", "playerr"})
            keys << QLatin1String(k) + QString::number(r);
        if (withCells)
            keys << QStringLiteral("DeLstR") + QString::number(r)
                 << QStringLiteral("DeLstL") + QString::number(r);
    }
    return keys;
}

// The error display's text for a write that failed.
QString Refused(const QString &path)
{
    return QStringLiteral("Unable to write to ") + path + u'.';
}

// Every key that the layout file can set, as each bindable control of the window holds it: its
// caption, bindings, position, size, visibility and group.
QStringList Layout(TMainForm &f)
{
    QStringList out;
    for (int i = 0; i < f.ComponentCount(); ++i) {
        const TComponent &c = *f.Components(i);
        const protocol::BoundKind kind = protocol::KindOfClass(c.ClassName());
        if (!protocol::IsBindable(kind))
            continue;
        QString line = c.Name();
        for (const protocol::BindingKey *k : protocol::SectionKeys(kind, protocol::KeyOrder::Read))
            line += u' ' + QLatin1String(k->key) + u'=' + protocol::EditorText(*k, c);
        out << line;
    }
    return out;
}

// The lines of `now` that are not as in `designed`: the controls that moved, changed or hid.
QStringList Changed(const QStringList &now, const QStringList &designed)
{
    QStringList out;
    for (const QString &line : now)
        if (!designed.contains(line))
            out << line;
    return out;
}

QByteArray SampleLayout()
{
    QFile f(QStringLiteral(KELVANE_SOURCE_DIR "/resources/config.ini"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ConsoleState : public ::testing::Test {
protected:
    ConsoleWindow w;
    TSettingPlayForm *s = SettingPlayForm;

    TMainForm &F() { return w.Form(); }
    void Show() { F().FormShow(&F()); }
    void AddPlayer(bool left, int number, const QString &time)
    {
        ConsoleWindow::AnswerModal([number, time] {
            DelPlayerForm->Player->SetValue(number);
            DelPlayerForm->TimeEdt->SetText(time);
            DelPlayerForm->Button1->Click();
        });
        left ? F().btnLDelPlayerClick(F().btnLDelPlayer) : F().btnRDelPlayerClick(F().btnRDelPlayer);
    }
    platform::TIniFile Ini(const QString &name) const { return platform::TIniFile(w.dir.Path(name)); }
};

} // namespace

TEST_F(ConsoleState, FirstStartWithoutFiles)
{
    // The dialog's own design values must not show through.
    s->PeriodLenEdt->SetText(QStringLiteral("11:11"));
    s->TimeOutCnt->SetText(QStringLiteral("00"));
    s->TimeBackEdt->SetChecked(true);
    Show();
    EXPECT_EQ(s->PeriodLenEdt->Text(), QStringLiteral("20:00"));
    EXPECT_EQ(s->LenSoundEdt->Text(), QStringLiteral("1,0"));
    EXPECT_EQ(s->TimeOutCnt->Text(), QStringLiteral("60"));
    for (TcxCheckBox *box :
         {s->TimeBackEdt, s->cbSound, s->TimeOutStart, s->TimeOutAfterStart, s->TimeOutSiren})
        EXPECT_FALSE(box->Checked()) << box->Name().toStdString();
    EXPECT_FALSE(F().Memo1->Visible());
    EXPECT_FALSE(F().clockRunning);
    EXPECT_FALSE(F().TimeEdt->ReadOnly());
    EXPECT_EQ(F().delPlayerL[0] + F().delPlayerR[0], 0);
    EXPECT_TRUE(F().pendSendPcTime.load());
    EXPECT_TRUE(F().periodicOn.load());
    EXPECT_FALSE(F().pendStartup.load());
    EXPECT_FALSE(F().dxBarButton5->Down());
    EXPECT_TRUE(Ini(kKelvane).ReadSection(QStringLiteral("Setting")).isEmpty()); // LoadConfig not written
    EXPECT_TRUE(w.errors.shown.isEmpty());
}

TEST_F(ConsoleState, LoadConfigAsksForTheBoardSetupOnce)
{
    struct Case {
        int value;
        bool requested;
        int after;
    } cases[] = {{1, true, 0}, {2, false, 2}, {0, false, 0}};
    for (const Case &c : cases) {
        w.WriteFile(kKelvane, "[Setting]\r\nLoadConfig=" + QByteArray::number(c.value) + "\r\nMemo=1\r\n");
        w.Restart();
        Show();
        EXPECT_EQ(F().pendStartup.load(), c.requested) << c.value;
        EXPECT_EQ(
            Ini(kKelvane).ReadString(QStringLiteral("Setting"), QStringLiteral("LoadConfig"), QString()),
            QString::number(c.after))
            << c.value;
        EXPECT_TRUE(F().Memo1->Visible());
    }
}

TEST_F(ConsoleState, CloseAndStartAgain)
{
    Show();
    s->TimeBackEdt->SetChecked(false);
    s->PeriodLenEdt->SetText(QStringLiteral("20:00"));
    F().ScoreLEdt->SetValue(17);
    F().PP3->SetValue(4);
    F().FLCH2->SetChecked(true);
    F().GPCheckBox3->SetChecked(false);
    F().dxBarButton5->SetDown(true);
    F().TimeEdt->SetText(QStringLiteral("05:00"));
    F().btnStartClick(F().btnStart);
    AddPlayer(true, 12, QStringLiteral("2:00"));
    AddPlayer(true, 4, QStringLiteral("0:50"));
    AddPlayer(false, 8, QStringLiteral("1:00"));
    for (int i = 0; i < 10; ++i)
        w.Tick(100);
    w.Close();

    // Section "Timer" in the close order: 28 keys.
    EXPECT_EQ(Keys(w.SectionLines(kKelvane, QStringLiteral("Timer"))), TimerKeys(true));
    EXPECT_TRUE(w.SectionLines(kKelvane, QStringLiteral("Timer")).contains(QStringLiteral("DeLstL1=0:49")));
    EXPECT_TRUE(w.SectionLines(kConfig, QStringLiteral("ScoreLEdt")).contains(QStringLiteral("Text=17")));
    EXPECT_TRUE(w.SectionLines(kConfig, QStringLiteral("FLCH2")).contains(QStringLiteral("Checked=1")));
    EXPECT_TRUE(w.SectionLines(kConfig, QStringLiteral("GPCheckBox3")).contains(QStringLiteral("Checked=0")));
    EXPECT_EQ(w.SectionLines(kConfig, QStringLiteral("Setting")), QStringList{QStringLiteral("AutoSend=1")});

    // Three minutes later the console starts again: the clock has run on meanwhile.
    w.clock.AdvanceSeconds(180);
    w.Restart();
    Show();
    TMainForm &f = F();
    EXPECT_TRUE(f.clockRunning);
    EXPECT_TRUE(f.TimeEdt->ReadOnly());
    EXPECT_FALSE(f.pendSendScore.load()); // restored with automatic transmission still off
    EXPECT_TRUE(f.dxBarButton5->Down());
    EXPECT_EQ(f.ScoreLEdt->Text(), QStringLiteral("17"));
    EXPECT_EQ(f.PP3->Text(), QStringLiteral("4"));
    EXPECT_TRUE(f.FLCH2->Checked());
    EXPECT_FALSE(f.GPCheckBox3->Checked());
    EXPECT_EQ(f.DeLstL->Cells(0, 1), QStringLiteral("4"));
    EXPECT_EQ(f.DeLstL->Cells(1, 1), QStringLiteral("0:49"));
    EXPECT_EQ(f.DeLstL->Cells(0, 2), QString());
    w.Tick(100);
    EXPECT_EQ(f.TimeEdt->Text(), QStringLiteral("08:01"));
    // The suspensions ran on too: 0:50 is over, 2:00 and 1:00 are over.
    EXPECT_EQ(f.DeLstL->Cells(0, 0), QString());
    EXPECT_EQ(f.delPlayerR[0], 0);

    // A change the operator makes now does raise the request.
    f.ScoreLEdt->SetValue(18);
    EXPECT_TRUE(f.pendSendScore.load());
}

// Without a layout file every start shows the designed window: the values that a close saves
// ("Text", "Checked") are no layout, though they stand in the controls' own sections.
TEST_F(ConsoleState, WithoutALayoutFileEveryStartShowsTheDesignedWindow)
{
    Show();
    const QStringList designed = Layout(F());
    ASSERT_TRUE(
        designed.filter(QStringLiteral("ScoreLEdt ")).value(0).contains(QStringLiteral(" Visible=1")));
    F().ScoreLEdt->SetValue(17);
    F().FLCH2->SetChecked(true);
    F().GPCheckBox3->SetChecked(false);
    for (int start = 2; start <= 3; ++start) {
        w.Close();
        ASSERT_TRUE(w.SectionLines(kConfig, QStringLiteral("ScoreLEdt")).contains(QStringLiteral("Text=17")));
        w.Restart();
        Show();
        EXPECT_EQ(Changed(Layout(F()), designed), QStringList()) << "start " << start;
        EXPECT_EQ(F().ScoreLEdt->Text(), QStringLiteral("17")) << "start " << start;
        EXPECT_TRUE(F().FLCH2->Checked()) << "start " << start;
        EXPECT_FALSE(F().GPCheckBox3->Checked()) << "start " << start;
    }
    EXPECT_TRUE(w.errors.shown.isEmpty());
}

// A file whose read fails part-way (a bad sector, a dropped network share) or ends short of its
// size (a file cut while it is read) is one that cannot be read: the start takes nothing from
// it, not what came before the failure, and no save writes that back over it. Each save of it
// is refused with its error.
TEST_F(ConsoleState, AFileWhoseReadFailsPartWayIsNeitherLoadedNorWrittenOver)
{
    Show();
    const QStringList designed = Layout(F());
    // What the first bytes hold would show: the sample layout's first control hidden, a
    // running clock.
    const QByteArray kelvane = "[Timer]\r\nStart=1\r\ntm=30.12.1899 0:05:00\r\n"
                               "[Setting]\r\nPeriodLenEdt=15:00\r\n";
    const struct {
        const QString &file;
        QByteArray bytes;
    } cases[] = {{kConfig, SampleLayout()}, {kKelvane, kelvane}};
    w.Close();
    for (const testsupport::ShortReadWay way : testsupport::kShortReadWays) {
        SCOPED_TRACE(testsupport::Name(way));
        for (const auto &c : cases) {
            SCOPED_TRACE(c.file.toStdString());
            w.Restart();
            QFile::remove(w.dir.Path(kConfig));
            QFile::remove(w.dir.Path(kKelvane));
            w.WriteFile(c.file, c.bytes);
            w.errors.shown.clear();
            {
                const testsupport::ShortReads shortReads(w.dir.Path(c.file), way);
                Show();
                EXPECT_EQ(Changed(Layout(F()), designed), QStringList());
                EXPECT_FALSE(F().clockRunning);
                EXPECT_EQ(s->PeriodLenEdt->Text(), QStringLiteral("20:00"));
                F().Timer2Timer(&F());
                w.Close();
            }
            EXPECT_FALSE(w.errors.shown.isEmpty());
            for (const QString &e : w.errors.shown)
                EXPECT_EQ(e, Refused(w.dir.Path(c.file)));
            EXPECT_TRUE(w.ReadFileBytes(c.file) == c.bytes);
        }
    }
}

TEST_F(ConsoleState, KilledConsoleComesBackFromTheLastSecondSave)
{
    Show();
    F().TimeEdt->SetText(QStringLiteral("05:00"));
    F().btnStartClick(F().btnStart);
    AddPlayer(true, 3, QStringLiteral("1:00"));
    for (int i = 0; i < 10; ++i)
        w.Tick(100);
    F().Timer2Timer(&F());
    EXPECT_EQ(Keys(w.SectionLines(kKelvane, QStringLiteral("Timer"))), TimerKeys(false));
    EXPECT_TRUE(w.SectionLines(kKelvane, QStringLiteral("Timer")).contains(QStringLiteral("Time=05:01")));

    // Ended without the close sequence, two minutes before it starts again.
    for (int i = 0; i < 5; ++i)
        w.Tick(100);
    w.clock.AdvanceSeconds(120);
    w.Restart();
    Show();
    EXPECT_TRUE(F().clockRunning);
    EXPECT_EQ(F().delPlayerL[0], 3);
    EXPECT_EQ(F().DeLstL->Cells(1, 0), QString()); // the cells come from the last close only
    w.Tick(100);
    EXPECT_EQ(F().TimeEdt->Text(), QStringLiteral("07:01"));
    EXPECT_EQ(F().DeLstL->Cells(1, 0), QString()); // 1:00 ran out while closed
    EXPECT_EQ(F().delPlayerL[0], 0);
}

TEST_F(ConsoleState, StoppedClockAndUnreadableValues)
{
    Show();
    F().TimeEdt->SetText(QStringLiteral("12:34"));
    w.Close();
    EXPECT_TRUE(w.SectionLines(kKelvane, QStringLiteral("Timer")).contains(QStringLiteral("Time=12:34")));

    // The stopped clock shows the layout's text again, not 12:34.
    w.Restart();
    Show();
    EXPECT_EQ(F().TimeEdt->Text(), QStringLiteral("00:00"));
    EXPECT_FALSE(F().clockRunning);

    // Values that do not read give the defaults.
    w.WriteFile(kKelvane, "[Timer]\r\nStart=yes\r\ntm=12/30/1899 0:05:00\r\ntm1=\r\nplayerl0=5\r\n"
                          "tmul0=garbage\r\ntmu1l0=30.12.1899 0:01:00\r\nDeLstL0=1:00\r\n");
    w.Restart();
    Show();
    const double now = w.clock.Now();
    EXPECT_FALSE(F().clockRunning);
    EXPECT_EQ(F().clockBase, now);
    EXPECT_EQ(F().clockStartedAt, now);
    EXPECT_EQ(F().delTimeL[0], 0);
    EXPECT_NEAR(F().delStampL[0] * 86400.0, 60, 1e-6);
    EXPECT_EQ(F().DeLstL->Cells(0, 0), QStringLiteral("5"));
    EXPECT_EQ(F().DeLstL->Cells(1, 0), QStringLiteral("1:00"));
}

// A clock that stands, and the suspensions with it, are saved as they stand (each value to its
// whole second, as always): their value does not run on while the console is closed.
TEST_F(ConsoleState, AStoppedClockIsSavedAsItStands)
{
    Show();
    F().TimeEdt->SetText(QStringLiteral("10:00"));
    w.clock.AdvanceMs(300); // stamps at a fraction of a second
    F().btnStartClick(F().btnStart);
    AddPlayer(true, 5, QStringLiteral("2:00"));
    for (int i = 0; i < 57; ++i)
        w.Tick(100);
    F().btnStopClick(F().btnStop);
    w.Tick(100);
    F().Timer2Timer(&F());
    const QStringList timer = w.SectionLines(kKelvane, QStringLiteral("Timer"));
    for (const QString &line : {QStringLiteral("Start=0"), QStringLiteral("tm=30.12.1899 0:10:05"),
                                QStringLiteral("tm1=") + platform::DateTimeToStr(F().clockStartedAt),
                                QStringLiteral("tmul0=30.12.1899 0:01:54"),
                                QStringLiteral("tmu1l0=") + platform::DateTimeToStr(F().delStampL[0])})
        EXPECT_TRUE(timer.contains(line)) << line.toStdString() << " in " << timer.join(' ').toStdString();
}

TEST_F(ConsoleState, SettingsCommandSavesOnOkOnly)
{
    Show();
    ConsoleWindow::AnswerModal([this] {
        s->PeriodLenEdt->SetText(QStringLiteral("15:00"));
        s->TimeBackEdt->SetChecked(true);
        s->Button2->Click(); // "Отмена"
    });
    F().dxBarButton3Click(F().dxBarButton3);
    EXPECT_FALSE(QFile::exists(w.dir.Path(kKelvane)));
    EXPECT_EQ(s->PeriodLenEdt->Text(), QStringLiteral("15:00")); // in effect for this run
    F().btnRestartClick(F().btnRestart);
    EXPECT_EQ(F().TimeEdt->Text(), QStringLiteral("15:00"));

    ConsoleWindow::AnswerModal([this] {
        s->LenSoundEdt->SetText(QStringLiteral("2,5"));
        s->TimeOutSiren->SetChecked(true);
        s->Button1->Click(); // "Сохранить"
    });
    const std::uint64_t commits = platform::TIniFile::CommitCount();
    F().dxBarButton3Click(F().dxBarButton3);
    EXPECT_EQ(platform::TIniFile::CommitCount() - commits, 1u); // the eight keys in one write
    EXPECT_EQ(w.SectionLines(kKelvane, QStringLiteral("Setting")),
              (QStringList{QStringLiteral("PeriodLenEdt=15:00"), QStringLiteral("LenSoundEdt=2,5"),
                           QStringLiteral("TimeBackEdt=1"), QStringLiteral("cbSound=0"),
                           QStringLiteral("TimeOutCnt=60"), QStringLiteral("TimeOutAfterStart=0"),
                           QStringLiteral("TimeOutStart=0"), QStringLiteral("TimeOutSiren=1")}));

    // The next start brings them back.
    s->PeriodLenEdt->SetText(QStringLiteral("20:00"));
    s->TimeBackEdt->SetChecked(false);
    w.Restart();
    Show();
    EXPECT_EQ(s->PeriodLenEdt->Text(), QStringLiteral("15:00"));
    EXPECT_EQ(s->LenSoundEdt->Text(), QStringLiteral("2,5"));
    EXPECT_TRUE(s->TimeBackEdt->Checked());
    EXPECT_TRUE(s->TimeOutSiren->Checked());
}

TEST_F(ConsoleState, AFolderWhereKelvaneIniShouldBeIsReportedOnceUntilASaveSucceeds)
{
    Show();
    F().ScoreREdt->SetValue(3);
    // Even root cannot write a file where a folder stands.
    ASSERT_TRUE(QDir().mkpath(w.dir.Path(kKelvane)));
    for (int i = 0; i < 5; ++i)
        F().Timer2Timer(&F());
    ASSERT_EQ(w.errors.shown.size(), 1);
    EXPECT_TRUE(w.errors.shown.front().contains(QStringLiteral("Kelvane.ini")))
        << w.errors.shown.front().toStdString();

    // Quiet until a save succeeds; a new failure after that is shown again.
    ASSERT_TRUE(QDir(w.dir.Path(kKelvane)).removeRecursively());
    F().Timer2Timer(&F());
    EXPECT_EQ(w.errors.shown.size(), 1);
    EXPECT_EQ(Keys(w.SectionLines(kKelvane, QStringLiteral("Timer"))), TimerKeys(false));
    ASSERT_TRUE(QFile::remove(w.dir.Path(kKelvane)));
    ASSERT_TRUE(QDir().mkpath(w.dir.Path(kKelvane)));
    F().Timer2Timer(&F());
    F().Timer2Timer(&F());
    EXPECT_EQ(w.errors.shown.size(), 2);

    // The close shows the error and still finishes: the control values are saved and the
    // worker is stopped.
    w.errors.shown.clear();
    w.Close();
    EXPECT_FALSE(w.errors.shown.isEmpty());
    EXPECT_TRUE(w.errors.shown.front().contains(QStringLiteral("Kelvane.ini")));
    EXPECT_TRUE(w.SectionLines(kConfig, QStringLiteral("ScoreREdt")).contains(QStringLiteral("Text=3")));
    EXPECT_EQ(klink::th1, nullptr);
}

TEST_F(ConsoleState, EachSaveIsOneWriteOfItsFile)
{
    Show();
    const auto commitsOf = [](const std::function<void()> &save) {
        const std::uint64_t before = platform::TIniFile::CommitCount();
        save();
        return platform::TIniFile::CommitCount() - before;
    };
    EXPECT_EQ(commitsOf([&] { F().Timer2Timer(&F()); }), 1u);
    EXPECT_EQ(Keys(w.SectionLines(kKelvane, QStringLiteral("Timer"))), TimerKeys(false));
    // The close: section "Timer", the control values, section "Windwos".
    EXPECT_EQ(commitsOf([&] { w.Close(); }), 3u);
    EXPECT_EQ(w.SectionLines(kKelvane, QStringLiteral("Timer")).size(), 28);
    EXPECT_TRUE(w.errors.shown.isEmpty());
}

TEST_F(ConsoleState, AFullDiskLeavesBothFilesAsTheyWereAndIsReported)
{
    testsupport::SmallFileSystem fs;
    if (!fs.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    platform::SetExeDirOverride(fs.Dir());
    QFile sample(QStringLiteral(KELVANE_SOURCE_DIR "/resources/config.ini"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray config = sample.readAll();
    w.WriteFile(kConfig, config);
    w.Restart();
    Show();
    F().ScoreLEdt->SetValue(7);
    F().Timer2Timer(&F());
    F().Timer2Timer(&F());
    const QByteArray kelvane = w.ReadFileBytes(kKelvane);
    ASSERT_FALSE(kelvane.isEmpty());

    fs.Fill();
    for (int i = 0; i < 3; ++i)
        F().Timer2Timer(&F());
    ASSERT_EQ(w.errors.shown.size(), 1);
    EXPECT_EQ(w.errors.shown.front(), Refused(fs.Path(kKelvane)));
    w.errors.shown.clear();
    w.Close();
    EXPECT_EQ(w.errors.shown, (QStringList{Refused(fs.Path(kKelvane)), Refused(fs.Path(kConfig))}));
    EXPECT_TRUE(w.ReadFileBytes(kKelvane) == kelvane);
    EXPECT_TRUE(w.ReadFileBytes(kConfig) == config);
    platform::SetExeDirOverride(w.dir.Dir());
}

TEST_F(ConsoleState, AStartThatCannotWriteLoadConfigShowsOneErrorOnceTheWindowIsUp)
{
    w.WriteFile(kKelvane, "[Setting]\r\nLoadConfig=1\r\n");
    w.Restart();
    {
        // Any file bigger than this cannot be written.
        testsupport::FileSizeLimit limit(8);
        Show();
        EXPECT_TRUE(F().pendStartup.load());
        EXPECT_TRUE(w.errors.shown.isEmpty()); // not while the window is being shown
        QCoreApplication::processEvents();
        ASSERT_EQ(w.errors.shown.size(), 1);
        EXPECT_EQ(w.errors.shown.front(), Refused(w.dir.IniPath()));
        // The one-second saves fail the same way and stay quiet until one succeeds.
        for (int i = 0; i < 3; ++i)
            F().Timer2Timer(&F());
        QCoreApplication::processEvents();
        EXPECT_EQ(w.errors.shown.size(), 1);
    }
    F().Timer2Timer(&F());
    EXPECT_EQ(Keys(w.SectionLines(kKelvane, QStringLiteral("Timer"))), TimerKeys(false));
    EXPECT_EQ(w.errors.shown.size(), 1);

    // Without "LoadConfig" the start writes nothing, and the first failing one-second save is
    // the one that reports.
    w.WriteFile(kKelvane, "[Setting]\r\nLoadConfig=0\r\n");
    w.Restart();
    w.errors.shown.clear();
    testsupport::FileSizeLimit limit(8);
    Show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.errors.shown.isEmpty());
    F().Timer2Timer(&F());
    F().Timer2Timer(&F());
    EXPECT_EQ(w.errors.shown, QStringList{Refused(w.dir.IniPath())});
}
