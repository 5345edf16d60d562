// A control of the largest size (32767 × 32767) on the console's main window, one control kind
// at a time, each in a process of its own so that its peak memory is its own:
// - "config.ini": the control has that size in the layout file; the figures are the time until
//   the main window and the layout editor on it (as Ctrl+Alt+Q opens it) are shown and painted,
//   the time the main window takes to handle a click on the control (press, release and the
//   repaints they cause; the slowest of five), and the process's peak resident memory;
// - editor: the layout editor sets Width and Height of the control to 32767; the figures are the
//   time the editor takes for the two edits (the control's repaint included), the time it then
//   takes to handle a click in its window (the slowest of five), and the peak resident memory.
// Targets: a click handled within 200 ms, peak resident memory below 200 MB.
//
// Runs on the display of the session when there is one and on Qt's offscreen platform otherwise.
#include "editor/ConfigFrm.h"
#include "platform/NewControl.h"
#include "platform/TcxCheckBox.h"
#include "support/ConsoleWindow.h"
#include "support/LargestControls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using testsupport::kLargestExtent;

double PeakResidentMb()
{
    return testsupport::PeakResidentBytes() / (1024.0 * 1024.0);
}

// The milliseconds a click at a point of a widget takes, the repaints it causes included.
double ClickMs(QWidget *w, QPoint local)
{
    QElapsedTimer t;
    t.start();
    testsupport::ClickThroughWindow(w, local);
    return t.nsecsElapsed() / 1e6;
}

// The slowest of five clicks.
double SlowestClickMs(QWidget *w, QPoint local)
{
    double worst = 0;
    for (int i = 0; i < 5; ++i)
        worst = std::max(worst, ClickMs(w, local));
    return worst;
}

int RunFromLayoutFile(const QString &control)
{
    testsupport::ConsoleWindow cw;
    if (!testsupport::WriteSampleLayout(cw, control))
        return 1;
    auto editor = platform::NewUnique<TConfigForm>(nullptr);
    QElapsedTimer t;
    t.start();
    testsupport::ShowWithEditor(cw, *editor);
    const double shownMs = t.nsecsElapsed() / 1e6;
    auto *c = dynamic_cast<TControl *>(cw.Form().FindComponent(control));
    if (!c || c->Width() != kLargestExtent || c->Height() != kLargestExtent)
        return 1;
    const double clickMs = SlowestClickMs(c->Widget(), testsupport::ShownPointOf(c->Widget()));
    std::printf("%.0f %.0f %.1f\n", shownMs, clickMs, PeakResidentMb());
    editor.reset();
    return 0;
}

int RunFromEditor(const QString &control)
{
    testsupport::ConsoleWindow cw;
    auto editor = platform::NewUnique<TConfigForm>(nullptr);
    auto *c = dynamic_cast<TControl *>(cw.Form().FindComponent(control));
    if (!c || !testsupport::WriteSampleLayout(cw))
        return 1;
    testsupport::ShowWithEditor(cw, *editor);
    QElapsedTimer t;
    t.start();
    if (!testsupport::SizeInEditor(*editor, *c, kLargestExtent, kLargestExtent))
        return 1;
    const double editMs = t.nsecsElapsed() / 1e6;
    if (c->Width() != kLargestExtent || c->Height() != kLargestExtent)
        return 1;
    const double clickMs =
        SlowestClickMs(editor->cxCheckBoxGroup, testsupport::TickPointOf(editor->cxCheckBoxGroup));
    std::printf("%.0f %.0f %.1f\n", editMs, clickMs, PeakResidentMb());
    editor.reset();
    return 0;
}

// Runs one case in a process of its own; false when it failed.
bool RunCase(const char *program, const char *mode, const char *control, double figures[3])
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QString::fromLocal8Bit(program), {QString::fromLatin1(mode), QString::fromLatin1(control)});
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
    for (int i = 0; i < 3; ++i)
        figures[i] = f.value(i).toDouble();
    return f.size() == 3;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3) {
        QApplication app(argc, argv);
        const QString control = QString::fromLatin1(argv[2]);
        return qstrcmp(argv[1], "file") == 0 ? RunFromLayoutFile(control) : RunFromEditor(control);
    }
    std::printf("Controls of %d x %d (targets: a click within 200 ms, peak memory below 200 MB)\n",
                kLargestExtent, kLargestExtent);
    std::printf("%-14s %-13s | %9s %9s %9s | %9s %9s %9s\n", "kind", "control", "shown ms", "click ms",
                "peak MB", "edit ms", "click ms", "peak MB");
    std::printf("%-14s %-13s | %29s | %29s\n", "", "", "size from config.ini", "size set in the editor");
    bool ok = true;
    for (const testsupport::BoundControl &k : testsupport::kOneControlOfEachKind) {
        double file[3] = {}, edit[3] = {};
        const bool fileOk = RunCase(argv[0], "file", k.name, file);
        const bool editOk = RunCase(argv[0], "editor", k.name, edit);
        ok = ok && fileOk && editOk;
        std::printf("%-14s %-13s | %9.0f %9.0f %9.1f | %9.0f %9.0f %9.1f%s\n", k.className, k.name, file[0],
                    file[1], file[2], edit[0], edit[1], edit[2], fileOk && editOk ? "" : "  (failed)");
        std::fflush(stdout);
    }
    return ok ? 0 : 1;
}
