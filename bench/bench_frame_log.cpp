// The frame log over hours of board traffic: the console's resident memory and its processor time
// per frame, early in the run, hour by hour and at its end. Both must stay level: the log keeps
// only its most recent lines. The first ten simulated minutes fill the log up; from then on each
// line added drops the oldest.
//
// The main window is shown with the frame log (`Memo=1`) and no board attached. A thread in the
// worker's place sends the frames of a running clock through the window's frame writer, as the
// idle refresh of the sample layout does (about 40 frames a second, each different from the one
// before, so each is logged); the writer posts each line to the GUI thread, which adds it to the
// memo. After each simulated second of frames the thread waits until the GUI thread has taken
// them, so that every line reaches the memo as it does when the GUI thread keeps up.
//
// Optional argument: the simulated hours (default 4).
#include "ProcessFigures.h"
#include "console/EdtTimeFrm.h"
#include "console/MainFrm.h"
#include "console/SettingPlayFrm.h"
#include "platform/IniFile.h"
#include "platform/NewControl.h"
#include "platform/TApplication.h"
#include "platform/TMemo.h"
#include "protocol/BoardFrame.h"
#include "protocol/SegmentBits.h"
#include "support/LinkIni.h"

#include <QApplication>
#include <QEventLoop>
#include <QTextDocument>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <semaphore>
#include <thread>
#include <vector>

namespace {

constexpr int kFramesPerSecond = 40;
constexpr long kWindowSeconds = 600; // the figures are taken every ten simulated minutes

// One frame of the idle refresh at simulated second s: the clock's four digits at register 0, the
// time-out's two at register 43, or a suspension grid line at register 37, in turn.
void SendRefreshFrame(TMainForm &form, long frame, long s)
{
    const int minutes = int(s / 60 % 100), seconds = int(s % 60);
    auto digit = [&](int d) { return protocol::EncodeSegments(uint8_t('0' + d), 1); };
    switch (frame % 3) {
    case 0: {
        const uint8_t data[5] = {0, digit(minutes / 10), digit(minutes % 10), digit(seconds / 10),
                                 digit(seconds % 10)};
        form.SendFrame(0, protocol::CmdWriteRegisters, data, 5);
        break;
    }
    case 1: {
        const uint8_t data[3] = {43, digit(int(frame / 3 % 10)), digit(seconds % 10)};
        form.SendFrame(0, protocol::CmdWriteRegisters, data, 3);
        break;
    }
    default: {
        const uint8_t data[6] = {37, digit(seconds / 10), digit(seconds % 10), 0, 0, 0};
        form.SendFrame(0, protocol::CmdWriteRegisters, data, 6);
        break;
    }
    }
}

// Taken at the end of each window of simulated time.
struct Window {
    double cpuSeconds = 0;
    double residentMb = 0;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    const double hours = argc > 1 ? std::atof(argv[1]) : 4.0;
    const long totalSeconds = long(hours * 3600) / kWindowSeconds * kWindowSeconds;
    if (totalSeconds < 2 * kWindowSeconds) {
        std::fprintf(stderr, "at least %.2f hours\n", 2.0 * kWindowSeconds / 3600);
        return 2;
    }
    QApplication app(argc, argv);
    SettingPlayForm = platform::New<TSettingPlayForm>(nullptr);
    EditTimeForm = platform::New<TEditTimeForm>(nullptr);
    LinkIni dir;
    dir.Serial(dir.FilePath(QStringLiteral("no-board"))); // no board: the frames' bytes go nowhere
    platform::TIniFile(dir.IniPath()).WriteInteger(QStringLiteral("Setting"), QStringLiteral("Memo"), 1);
    auto form = MakeMainForm<TMainForm>(nullptr);
    form->Show();
    QCoreApplication::processEvents();
    if (!form->Memo1->PubVisible()) {
        std::fprintf(stderr, "the frame log is not shown\n");
        return 1;
    }

    // the figures at the start and at the end of each window of kWindowSeconds
    std::vector<Window> windows{{bench::ProcessCpuSeconds(), bench::ResidentMb()}};
    QEventLoop loop;
    std::thread worker([&] {
        std::binary_semaphore taken(0);
        long frame = 0;
        for (long s = 0; s < totalSeconds; ++s) {
            for (int k = 0; k < kFramesPerSecond; ++k)
                SendRefreshFrame(*form, frame++, s);
            platform::PostToGui([&taken] { taken.release(); });
            taken.acquire();
            if ((s + 1) % kWindowSeconds == 0)
                windows.push_back({bench::ProcessCpuSeconds(), bench::ResidentMb()});
        }
        platform::PostToGui([&loop] { loop.quit(); });
    });
    loop.exec();
    worker.join();
    QCoreApplication::processEvents();

    // processor time per frame over windows [from, to)
    auto perFrameUs = [&](size_t from, size_t to) {
        return 1e6 * (windows[to].cpuSeconds - windows[from].cpuSeconds) /
               (double(to - from) * kWindowSeconds * kFramesPerSecond);
    };
    const size_t last = windows.size() - 1;
    const size_t perHour = 3600 / kWindowSeconds;
    std::printf("simulated %.1f h of frame log traffic: %ld frames at %d a second, each logged\n", hours,
                totalSeconds * kFramesPerSecond, kFramesPerSecond);
    std::printf("lines held by the log at the end: %d (document blocks %d)\n",
                int(form->Memo1->Lines().size()), form->Memo1->document()->blockCount());
    std::printf("processor time (user + system, whole process) per frame: %.1f us in the first %ld simulated "
                "minutes, %.1f us in the next %ld, %.1f us in the last %ld; by the hour:",
                perFrameUs(0, 1), kWindowSeconds / 60, perFrameUs(1, 2), kWindowSeconds / 60,
                perFrameUs(last - 1, last), kWindowSeconds / 60);
    for (size_t w = 0; w + perHour <= last; w += perHour)
        std::printf(" %.1f", perFrameUs(w, w + perHour));
    std::printf(" us\n");
    std::printf("resident memory: %.1f MB once shown, %.1f MB after %ld simulated minutes; by the hour:",
                windows[0].residentMb, windows[1].residentMb, kWindowSeconds / 60);
    for (size_t w = perHour; w <= last; w += perHour)
        std::printf(" %.1f", windows[w].residentMb);
    std::printf(" MB; peak %.1f MB\n", bench::PeakResidentMb());
    form->Close();
    return 0;
}
