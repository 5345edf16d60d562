// The console's start-up: the application object, its seven windows in order, the message loop.
#include "console/AboutFrm.h"
#include "console/DelPlayerFrm.h"
#include "console/EdtTimeFrm.h"
#include "console/MainFrm.h"
#include "console/SettingPlayFrm.h"
#include "editor/ConfigFrm.h"
#include "link/TSPort.h"
#include "platform/Exceptions.h"
#include "platform/NewControl.h"
#include "platform/TApplication.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

// Runs between any two instructions of the interrupted code: the write's failure (a socket
// already full of requests) must not change the errno that code may be about to read.
void OnSignal(int)
{
    const int saved = errno;
    char c = 1;
    [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &c, 1);
    errno = saved;
}

// SIGTERM and SIGINT end the program the normal way: the application closes what waits for the
// operator and then the main window, so its close sequence runs and saves the state. The handler
// is in place before anything else, so a request at any instant is kept (a byte in the socket)
// until the application acts on it: a request made while the program starts up is carried out
// once start-up has ended.
void KeepCloseRequests()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    struct sigaction sa = {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

// The handler goes in before the libraries' own initialisation (which takes milliseconds, Qt's
// included), the earliest that the program's code runs after exec; main() is too late for a
// request made at once.
[[gnu::used, gnu::section(".preinit_array")]] void (*const keepCloseRequestsAtExec)(int, char **, char **) =
    [](int, char **, char **) { KeepCloseRequests(); };

// From here on the application's loop takes the requests, those kept so far included.
void CloseOnSignals(TApplication &app)
{
    if (signalPipe[0] < 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char c[16];
        while (::read(signalPipe[0], c, sizeof c) > 0) {
        }
        app.RequestClose();
    });
}

} // namespace

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kelvane"));
    app.setQuitOnLastWindowClosed(false);
    try {
        CloseOnSignals(app);
        MainForm = MakeMainForm(nullptr).release();
        platform::SetMainForm(MainForm);
        SPort = platform::New<TSPort>(nullptr);
        EditTimeForm = platform::New<TEditTimeForm>(nullptr);
        DelPlayerForm = platform::New<TDelPlayerForm>(nullptr);
        SettingPlayForm = platform::New<TSettingPlayForm>(nullptr);
        AboutForm = platform::New<TAboutForm>(nullptr);
        ConfigForm = platform::New<TConfigForm>(nullptr);
        TMainForm::ShowLayoutEditor = [](TMainForm *target) {
            ConfigForm->TargetForm = target;
            ConfigForm->Show();
        };
        MainForm->Show();
        app.Run();
    } catch (const platform::Exception &e) {
        platform::ShowException(e.Message());
    } catch (...) {
        // Anything else is shown as the platform's exception with an empty message.
        platform::ShowException(QString());
    }
    return 0;
}
