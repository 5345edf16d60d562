// The real console on an X server of its own, asked by the system to end (SIGTERM) while a
// window waits for the operator: the port settings dialog, its "Порт выбран успешно" box, an
// error box at start-up. The waiting window is closed as by its close box, the code that
// opened it finishes, then the close sequence runs and saves, and the program ends with
// status 0. Skipped where there is no Xvfb or no XTest library.
#include "platform/IniFile.h"
#include "support/ConsoleOnX.h"
#include "support/TcpPeer.h"
#include "support/WaitFor.h"

#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

using testsupport::MainTitle;
using testsupport::StagedProgram;

namespace {

// The title of the program's menus and error boxes.
const QByteArray AppTitle = "Kelvane";

QString Ini(StagedProgram &p, const char *file, const char *section, const char *key)
{
    return platform::TIniFile(p.File(QString::fromLatin1(file)))
        .ReadString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"));
}

void WriteIni(StagedProgram &p, const char *file, const char *section, const char *key, const QString &value)
{
    platform::TIniFile(p.File(QString::fromLatin1(file)))
        .WriteString(QString::fromLatin1(section), QString::fromLatin1(key), value);
}

class CloseRequest : public testsupport::ConsoleOnX {
protected:
    // The board: a listener whose connections the kernel accepts, so an open succeeds.
    TcpPeer board;

    void SetUp() override
    {
        if (!x.Ready())
            GTEST_SKIP() << x.Missing().toStdString();
        // The serial port of the settings does not exist, so the link starts closed and the
        // worker idle; the TCP settings that the dialog shows reach the board.
        WriteIni(console, "Kelvane.ini", "Param1", "TCPIP", QStringLiteral("127.0.0.1"));
        WriteIni(console, "Kelvane.ini", "Param1", "TCPPort", QString::number(board.Port()));
        WriteIni(console, "Kelvane.ini", "Windwos", "Left", QStringLiteral("0"));
        WriteIni(console, "Kelvane.ini", "Windwos", "Top", QStringLiteral("0"));
    }

    // "Связь" → "Подключение табло", with the mouse as the operator reaches it: a click on the
    // first menu of the menu bar, at the window's top left; the pointer then goes right along
    // the bar until the next menu opens in its place, and clicks that menu's first item.
    void OpenPortSettings()
    {
        const QPoint bar = x.Geometry(x.ShownWindow(MainTitle)).topLeft() + QPoint(0, 8);
        x.Click(bar + QPoint(15, 0));
        QRect first;
        ASSERT_TRUE(WaitFor([&] { return !(first = x.Geometry(x.ShownWindow(AppTitle))).isEmpty(); }, 5000));
        QRect next;
        for (int dx = 20; dx < 400 && next.isEmpty(); dx += 10) {
            x.Move(bar + QPoint(dx, 0));
            WaitFor(
                [&] {
                    const QRect menu = x.Geometry(x.ShownWindow(AppTitle));
                    if (!menu.isEmpty() && menu.x() != first.x())
                        next = menu;
                    return !next.isEmpty();
                },
                100);
        }
        ASSERT_FALSE(next.isEmpty());
        x.Click(next.topLeft() + QPoint(30, 12));
        ASSERT_TRUE(x.WaitShown("Настройки порта", 5000) != 0) << console.Output().toStdString();
    }

    // SIGTERM ends the program in bounded time with status 0.
    void EndBySigterm()
    {
        ASSERT_TRUE(console.Signal(SIGTERM, 20000)) << console.Output().toStdString();
        EXPECT_EQ(console.ExitStatus(), QProcess::NormalExit) << console.Output().toStdString();
        EXPECT_EQ(console.ExitCode(), 0) << console.Output().toStdString();
    }

    // What only the close sequence writes: the grids' time texts, the control values and the
    // window's section, the last step of all.
    void ExpectCloseSequenceSaved()
    {
        EXPECT_EQ(Ini(console, "Kelvane.ini", "Timer", "DeLstL2"), QString());
        EXPECT_EQ(Ini(console, "config.ini", "ScoreLEdt", "Text"), QStringLiteral("0"));
        EXPECT_EQ(Ini(console, "config.ini", "Setting", "AutoSend"), QStringLiteral("0"));
        EXPECT_EQ(Ini(console, "Kelvane.ini", "Windwos", "SkinName"), QStringLiteral("Black"));
    }
};

TEST_F(CloseRequest, DuringThePortSettingsDialog)
{
    ASSERT_NO_FATAL_FAILURE(Start({.until = Until::Shown}));
    OpenPortSettings();
    EndBySigterm();
    ExpectCloseSequenceSaved();
    // The dialog ended as closed by its close box: nothing of it was taken over.
    EXPECT_EQ(Ini(console, "Kelvane.ini", "Param1", "ComPort"), QStringLiteral("<none>"));
}

TEST_F(CloseRequest, DuringTheBoxOfASuccessfulPortTest)
{
    ASSERT_NO_FATAL_FAILURE(Start({.until = Until::Shown}));
    OpenPortSettings();
    // "TCP/IP", then "Установить", at their places on the dialog.
    const QPoint dialog = x.Geometry(x.ShownWindow("Настройки порта")).topLeft();
    x.Click(dialog + QPoint(8 + 8, 202 + 8));
    QThread::msleep(200);
    x.Click(dialog + QPoint(270 + 37, 198 + 12));
    ASSERT_TRUE(x.WaitShown("Внимание", 10000) != 0) << console.Output().toStdString();
    EndBySigterm();
    ExpectCloseSequenceSaved();
    // The settings were taken over and written before the test.
    EXPECT_EQ(Ini(console, "Kelvane.ini", "Param1", "isUseComPort"), QStringLiteral("0"));
    EXPECT_EQ(Ini(console, "Kelvane.ini", "Param1", "ComPort"), QStringLiteral("Порт не выбран"));
}

// A register list that does not convert: its error box comes up while the program starts,
// before the main window is shown or, once the loader defers its errors, right after.
TEST_F(CloseRequest, DuringAStartUpErrorBox)
{
    WriteIni(console, "config.ini", "DeLstL", "numberRegister", QStringLiteral("32; 33"));
    WriteIni(console, "config.ini", "DeLstL", "Visible", QStringLiteral("1"));
    ASSERT_NO_FATAL_FAILURE(Start({.until = Until::Started}));
    ASSERT_NE(x.WaitShown(AppTitle), 0u);
    EndBySigterm();
    ExpectCloseSequenceSaved();
    // Nobody read the box: its message is in the error log.
    EXPECT_TRUE(console.Output().contains("' ' is not a valid integer value."))
        << console.Output().toStdString();
}

} // namespace
