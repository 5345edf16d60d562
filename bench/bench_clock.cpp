// Over a simulated hour with the game clock running, how far the clock text and the
// suspension countdowns lag behind the true elapsed time. The clock is driven by the test
// clock; the 100 ms tick arrives late by a random 0-30 ms, as a busy GUI thread delivers it.
// A text lags from the moment its true value crosses a whole second until the first tick that
// shows it; the target is within one tick.
#include "console/ClockText.h"
#include "console/GameClock.h"
#include "console/SuspensionRows.h"
#include "support/DrivenClock.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

using console::ClockText;
using console::GameClock;
using console::SuspensionRows;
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
    testsupport::DrivenClock clock;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> late(0.0, 30.0);
    std::uniform_int_distribution<int> penalty(10, 300); // seconds

    Lags lags;
    const TDateTime t0 = clock.Now();
    TDateTime base = 0, startedAt = t0;
    int shownClock = 0;

    int player[3] = {}, nextPlayer = 1;
    TDateTime time[3] = {}, stamp[3] = {};
    QString cells[2][3];
    SuspensionRows rows(
        player, time, stamp, [&](int c, int r) { return cells[c][r]; },
        [&](int c, int r, const QString &t) { cells[c][r] = t; });
    // Per player number: when its countdown began and its length in seconds; the last text shown.
    struct Track {
        TDateTime began = 0;
        int length = 0;
        int shown = 0;
    } track[100];

    auto refill = [&] {
        while (player[2] == 0) {
            const int n = nextPlayer;
            nextPlayer = nextPlayer % 99 + 1;
            const int len = penalty(rng);
            const QString text = QString::number(len / 60) + QLatin1Char(':') +
                                 QString::number(len % 60).rightJustified(2, QLatin1Char('0'));
            rows.Add(n, text, clock.Now());
            track[n] = {clock.Now(), len, len};
        }
    };
    refill();

    while (clock.Now() - t0 < 1.0 / 24.0) {
        const double gap = 100.0 + late(rng);
        lags.worstTickMs = std::max(lags.worstTickMs, gap);
        clock.AdvanceMs(gap);
        const TDateTime now = platform::Now();

        const int shown =
            GameSeconds(GameClock::Step(base, startedAt, now, false, QStringLiteral("99:59")).text);
        for (int s = shownClock + 1; s <= shown; ++s) {
            const double lag = (now - (t0 + s / 86400.0)) * kMsPerDay;
            lags.worstClockMs = std::max(lags.worstClockMs, lag);
            lags.worstBeyondTickMs = std::max(lags.worstBeyondTickMs, lag - gap);
            lags.earliestMs = std::min(lags.earliestMs, lag);
        }
        shownClock = shown;

        int before[3];
        std::copy(std::begin(player), std::end(player), before);
        rows.Step(now);
        for (int n : before) {
            if (n == 0)
                continue;
            Track &t = track[n];
            bool still = false;
            int shownNow = 0;
            for (int r = 0; r < 3; ++r) {
                if (player[r] == n) {
                    still = true;
                    shownNow = SuspensionSeconds(cells[1][r]);
                }
            }
            // The text steps down to s at the moment s + 1 seconds are left; freed at 1 second left.
            const int reached = still ? shownNow : 0;
            for (int s = t.shown - 1; s >= reached; --s) {
                const double lag = (now - (t.began + (t.length - s - 1) / 86400.0)) * kMsPerDay;
                lags.worstSuspensionMs = std::max(lags.worstSuspensionMs, lag);
                lags.worstBeyondTickMs = std::max(lags.worstBeyondTickMs, lag - gap);
                lags.earliestMs = std::min(lags.earliestMs, lag);
            }
            t.shown = reached;
        }
        refill();
    }
    lags.driftMs = std::abs(base - (clock.Now() - t0)) * kMsPerDay;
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
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
