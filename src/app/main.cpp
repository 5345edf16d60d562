// The console's start-up: the application object, its seven windows in order, the message loop.
#include "console/AboutFrm.h"
#include "console/DelPlayerFrm.h"
#include "console/EdtTimeFrm.h"
#include "console/MainFrm.h"
#include "console/SettingPlayFrm.h"
#include "editor/ConfigFrm.h"
#include "link/TSPort.h"
#include "platform/Exceptions.h"
#include "platform/TApplication.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void OnSignal(int)
{
    char c = 1;
    [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &c, 1);
}

// SIGTERM and SIGINT close the main window the normal way, so its close sequence runs.
void CloseOnSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char c;
        [[maybe_unused]] ssize_t n = ::read(signalPipe[0], &c, 1);
        // A message box or dialog waiting for the operator is closed first (as by its close
        // box), so that it does not hold up the system's request to end.
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
        if (MainForm)
            MainForm->Close();
        else
            QCoreApplication::quit();
    });
    struct sigaction sa = {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kelvane"));
    app.setQuitOnLastWindowClosed(false);
    try {
        CloseOnSignals();
        MainForm = new TMainForm(nullptr);
        platform::SetMainForm(MainForm);
        SPort = new TSPort(nullptr);
        EditTimeForm = new TEditTimeForm(nullptr);
        DelPlayerForm = new TDelPlayerForm(nullptr);
        SettingPlayForm = new TSettingPlayForm(nullptr);
        AboutForm = new TAboutForm(nullptr);
        ConfigForm = new TConfigForm(nullptr);
        TMainForm::ShowLayoutEditor = [](TMainForm *target) {
            ConfigForm->TargetForm = target;
            ConfigForm->Show();
        };
        MainForm->Show();
        app.exec();
    } catch (const platform::Exception &e) {
        platform::ShowException(e.Message());
    } catch (...) {
        // Anything else is shown as the platform's exception with an empty message.
        platform::ShowException(QString());
    }
    return 0;
}
