// Over a simulated hour with the game clock running, how far the main window's clock text and
// suspension countdowns lag behind the true elapsed time. The window's 100 ms tick runs against
// the test clock and arrives late by a random 0-30 ms, as a busy GUI thread delivers it; three
// players are suspended on each side all the time.
// A text lags from the moment its true value crosses a whole second until the first tick that
// shows it; the target is within one tick.
#include "console/MainFrmRows.h"
#include "console/SettingPlayFrm.h"
#include "platform/TcxButton.h"
#include "platform/TcxCheckBox.h"
#include "platform/TcxMaskEdit.h"
#include "protocol/TGPStringGrid.h"
#include "protocol/TgpTimeEdit.h"
#include "support/ConsoleDialogs.h"
#include "support/ConsoleWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

using platform::TDateTime;

namespace {

constexpr double kMsPerDay = 86400000.0;

struct Lags {
    double worstClockMs = 0;
    double worstSuspensionMs = 0;
    double worstTickMs = 0;
    double worstBeyondTickMs = 0; // how much a lag exceeds the tick that ended it
    double earliestMs = 0;        // a negative lag would be a text ahead of the true time
    double driftMs = 0;           // the clock's value against the true elapsed time at the end
};

int GameSeconds(const QString &text)
{
    return text.left(2).toInt() * 60 + text.mid(3, 2).toInt();
}

int SuspensionSeconds(const QString &text)
{
    return text.left(1).toInt() * 60 + text.mid(2, 2).toInt();
}

Lags SimulateHour(unsigned seed)
{
    testsupport::ConsoleWindow w;
    TMainForm &f = w.Form();
    SettingPlayForm->TimeBackEdt->SetChecked(false);
    SettingPlayForm->PeriodLenEdt->SetText(QStringLiteral("99:59"));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> late(0.0, 30.0);
    std::uniform_int_distribution<int> penalty(10, 300); // seconds

    Lags lags;
    f.TimeEdt->SetText(QStringLiteral("00:00"));
    f.btnStartClick(f.btnStart);
    const TDateTime t0 = w.clock.Now();
    int shownClock = 0;

    // Per player number: when its countdown began, its length in seconds, the last text shown.
    struct Track {
        TDateTime began = 0;
        int length = 0;
        int shown = 0;
    } track[100];
    int nextPlayer = 1;
    auto refill = [&](bool left) {
        int *player = left ? f.delPlayerL : f.delPlayerR;
        while (player[2] == 0) {
            const int n = nextPlayer;
            nextPlayer = nextPlayer % 99 + 1;
            const int len = penalty(rng);
            const QString text = QString::number(len / 60) + QLatin1Char(':') +
                                 QString::number(len % 60).rightJustified(2, QLatin1Char('0'));
            console::SuspensionRowsOf(f, left).Add(n, text, w.clock.Now());
            track[n] = {w.clock.Now(), len, len};
        }
    };
    refill(true);
    refill(false);

    while (w.clock.Now() - t0 < 1.0 / 24.0) {
        const double gap = 100.0 + late(rng);
        lags.worstTickMs = std::max(lags.worstTickMs, gap);
        int before[2][3];
        std::copy(std::begin(f.delPlayerL), std::end(f.delPlayerL), before[0]);
        std::copy(std::begin(f.delPlayerR), std::end(f.delPlayerR), before[1]);
        w.Tick(gap);
        const TDateTime now = w.clock.Now();

        const int shown = GameSeconds(f.TimeEdt->Text());
        for (int s = shownClock + 1; s <= shown; ++s) {
            const double lag = (now - (t0 + s / 86400.0)) * kMsPerDay;
            lags.worstClockMs = std::max(lags.worstClockMs, lag);
            lags.worstBeyondTickMs = std::max(lags.worstBeyondTickMs, lag - gap);
            lags.earliestMs = std::min(lags.earliestMs, lag);
        }
        shownClock = shown;

        for (int side = 0; side < 2; ++side) {
            TGPStringGrid *grid = side == 0 ? f.DeLstL : f.DeLstR;
            for (int n : before[side]) {
                if (n == 0)
                    continue;
                Track &t = track[n];
                int reached = 0; // freed: the text would have reached 0:00
                for (int r = 0; r < 3; ++r) {
                    if (grid->Cells(0, r) == QString::number(n))
                        reached = SuspensionSeconds(grid->Cells(1, r));
                }
                // The text steps down to s when s + 1 seconds are left.
                for (int s = t.shown - 1; s >= reached; --s) {
                    const double lag = (now - (t.began + (t.length - s - 1) / 86400.0)) * kMsPerDay;
                    lags.worstSuspensionMs = std::max(lags.worstSuspensionMs, lag);
                    lags.worstBeyondTickMs = std::max(lags.worstBeyondTickMs, lag - gap);
                    lags.earliestMs = std::min(lags.earliestMs, lag);
                }
                t.shown = reached;
            }
        }
        refill(true);
        refill(false);
    }
    lags.driftMs = std::abs(f.clockBase - (w.clock.Now() - t0)) * kMsPerDay;
    return lags;
}

void BM_ClockHour(benchmark::State &state)
{
    Lags worst;
    unsigned seed = 1;
    for (auto _ : state) {
        const Lags l = SimulateHour(seed++);
        worst.worstClockMs = std::max(worst.worstClockMs, l.worstClockMs);
        worst.worstSuspensionMs = std::max(worst.worstSuspensionMs, l.worstSuspensionMs);
        worst.worstTickMs = std::max(worst.worstTickMs, l.worstTickMs);
        worst.earliestMs = std::min(worst.earliestMs, l.earliestMs);
        worst.worstBeyondTickMs = std::max(worst.worstBeyondTickMs, l.worstBeyondTickMs);
        worst.driftMs = std::max(worst.driftMs, l.driftMs);
    }
    state.counters["clock_lag_ms"] = worst.worstClockMs;
    state.counters["suspension_lag_ms"] = worst.worstSuspensionMs;
    state.counters["longest_tick_ms"] = worst.worstTickMs;
    state.counters["beyond_tick_ms"] = worst.worstBeyondTickMs;
    std::printf("simulated hour (ticks of 100-130 ms): worst clock text lag %.1f ms, worst suspension lag "
                "%.1f ms, longest tick %.1f ms; worst lag beyond its own tick %.3f ms, earliest text %.3f ms "
                "(rounding to the millisecond); clock drift after the hour %.3f ms\n",
                worst.worstClockMs, worst.worstSuspensionMs, worst.worstTickMs, worst.worstBeyondTickMs,
                worst.earliestMs, worst.driftMs);
}
BENCHMARK(BM_ClockHour)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testsupport::CreateDialogs();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
