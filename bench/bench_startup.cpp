// Start-up figures of the console: the time from the process's start to its main window being
// shown, and the resident memory once it is shown, with no board attached. Targets on the
// development machine: under 500 ms and under 80 MB.
//
// Runs the start-up of the program (application object, the seven windows in their order, the
// main window shown) in a temporary folder, on the display of the session when there is one and
// on Qt's offscreen platform otherwise.
#include "ProcessFigures.h"
#include "console/AboutFrm.h"
#include "console/DelPlayerFrm.h"
#include "console/EdtTimeFrm.h"
#include "console/MainFrm.h"
#include "console/SettingPlayFrm.h"
#include "platform/NewControl.h"
#include "platform/Paths.h"
#include "platform/TApplication.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Milliseconds since the process started (from /proc, 10 ms resolution).
double MsSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    QByteArray s = stat.readAll();
    // Fields after the command name in parentheses; starttime is field 22.
    QList<QByteArray> f = s.mid(s.lastIndexOf(')') + 2).split(' ');
    double startTicks = f.value(19).toDouble();
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    QTemporaryDir dir;
    platform::SetExeDirOverride(dir.path());

    MainForm = MakeMainForm(nullptr).release();
    platform::SetMainForm(MainForm);
    auto *sport = platform::New<TForm>(nullptr);
    EditTimeForm = platform::New<TEditTimeForm>(nullptr);
    DelPlayerForm = platform::New<TDelPlayerForm>(nullptr);
    SettingPlayForm = platform::New<TSettingPlayForm>(nullptr);
    AboutForm = platform::New<TAboutForm>(nullptr);
    auto *config = platform::New<TForm>(nullptr);
    MainForm->Show();
    QElapsedTimer wait;
    wait.start();
    while (!(MainForm->windowHandle() && MainForm->windowHandle()->isExposed()) && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    const double shownMs = MsSinceProcessStart();
    const double rss = bench::ResidentMb();

    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("start to shown main window: %.0f ms (target < 500 ms)\n", shownMs);
    std::printf("resident memory once shown: %.1f MB (target < 80 MB)\n", rss);

    MainForm->Close();
    delete config;
    delete AboutForm;
    delete SettingPlayForm;
    delete DelPlayerForm;
    delete EditTimeForm;
    delete sport;
    delete MainForm;
    return 0;
}
