// Cost of the console's INI files with the sample layout beside it: the start-up load of the
// layout and its bindings; the layout editor's "Сохранить" of every bindable control into
// "config.ini" (target: under 50 ms); and how many times the one-second save and the close
// sequence write a file (target: one write for the one-second save).
// The files live in a temporary folder on the machine's own disk, so each write includes its sync.
#include "editor/ConfigFrm.h"
#include "platform/IniFile.h"
#include "platform/NewControl.h"
#include "platform/TcxButton.h"
#include "support/ConsoleDialogs.h"
#include "support/ConsoleWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct EditorOnSampleLayout {
    testsupport::ConsoleWindow cw;
    std::unique_ptr<TConfigForm> editor = platform::NewUnique<TConfigForm>(nullptr);

    EditorOnSampleLayout()
    {
        QFile::copy(QStringLiteral(KELVANE_SOURCE_DIR "/resources/config.ini"), cw.dir.Path("config.ini"));
        cw.Form().Show();
        TMainForm::ShowLayoutEditor = [this](TMainForm *target) {
            editor->TargetForm = target;
            editor->Show();
        };
        cw.Form().Button7Click(&cw.Form());
        TMainForm::ShowLayoutEditor = nullptr;
        QCoreApplication::processEvents();
    }
    ~EditorOnSampleLayout() { editor.reset(); }
};

double Ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Runs a save 30 times: its times in ms, sorted, into ms; returns the file writes of one run.
template <typename Save> std::uint64_t TimeRuns(Save save, std::vector<double> &ms)
{
    std::uint64_t commits = 0;
    for (int run = 0; run < 30; ++run) {
        const std::uint64_t before = platform::TIniFile::CommitCount();
        QElapsedTimer t;
        t.start();
        save();
        ms.push_back(Ms(t));
        commits = platform::TIniFile::CommitCount() - before;
    }
    std::sort(ms.begin(), ms.end());
    return commits;
}

void LoadFigure()
{
    testsupport::ConsoleWindow cw;
    QFile::copy(QStringLiteral(KELVANE_SOURCE_DIR "/resources/config.ini"), cw.dir.Path("config.ini"));
    std::vector<double> ms;
    TimeRuns([&] { cw.Form().LoadElementConfig(); }, ms);
    std::printf("start-up load of the sample layout (%d runs): median %.1f ms, worst %.1f ms\n",
                int(ms.size()), ms[ms.size() / 2], ms.back());
}

void EditorSaveFigure()
{
    EditorOnSampleLayout e;
    std::vector<double> ms;
    const std::uint64_t commits = TimeRuns([&] { e.editor->cxButton2Click(e.editor->cxButton2); }, ms);
    std::printf(
        "layout editor's save of the sample layout (%lld bytes, %d runs): median %.1f ms, worst %.1f ms "
        "(target: under 50 ms); %llu file write(s) per save\n",
        static_cast<long long>(QFile(e.cw.dir.Path("config.ini")).size()), int(ms.size()), ms[ms.size() / 2],
        ms.back(), static_cast<unsigned long long>(commits));
}

void OneSecondSaveFigure()
{
    testsupport::ConsoleWindow cw;
    QFile::copy(QStringLiteral(KELVANE_SOURCE_DIR "/resources/config.ini"), cw.dir.Path("config.ini"));
    cw.Form().FormShow(&cw.Form());
    std::vector<double> ms;
    const std::uint64_t commits = TimeRuns([&] { cw.Form().Timer2Timer(&cw.Form()); }, ms);
    const std::uint64_t beforeClose = platform::TIniFile::CommitCount();
    cw.Close();
    const std::uint64_t closeCommits = platform::TIniFile::CommitCount() - beforeClose;
    std::printf("one-second save of its 22 keys: %llu file write(s) (target: one), median %.1f ms; close "
                "sequence: %llu file writes (Timer, control values, Windwos)\n",
                static_cast<unsigned long long>(commits), ms[ms.size() / 2],
                static_cast<unsigned long long>(closeCommits));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testsupport::CreateDialogs();
    LoadFigure();
    EditorSaveFigure();
    OneSecondSaveFigure();
    return 0;
}
