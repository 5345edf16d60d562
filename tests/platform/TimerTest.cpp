// A timer whose handler shows an error box goes on firing while the box waits for the operator,
// as timers do inside a modal window's loop on the platform the console comes from; a handler
// that fails the same way on every tick still shows one box at a time. Real message boxes on
// the offscreen platform, the clock tick's 100 ms timer.
#include "platform/Exceptions.h"
#include "platform/TApplication.h"
#include "platform/TTimer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kError = QStringLiteral("'12:75' is not a valid time");

QList<QMessageBox *> OpenBoxes()
{
    QList<QMessageBox *> boxes;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            boxes << box;
    return boxes;
}

// What the ticks did while their box was up.
struct Seen {
    int ticksWhileOpen = 0;  // ticks run after the first box came up and before it was closed
    int mostBoxes = 0;       // boxes open at one time
    bool shownAgain = false; // the failure came up in a box again after the operator closed it
    QString text;
};

// Runs a 100 ms timer whose every tick fails with kError, from the event loop, as the program
// does. The first box is left open for 10 more ticks (5 s at most), then closed; the run ends once the
// next failure is in a box again (or after 15 s). The watching runs from the loop as well, so
// that it goes on inside the boxes' own loops.
Seen RunFailingTicks(const std::function<void()> &failingTick)
{
    TTimer timer(nullptr);
    timer.SetInterval(100);
    int ticks = 0;
    timer.OnTimer = [&](TComponent *) {
        ++ticks;
        failingTick();
    };

    Seen seen;
    QEventLoop loop;
    QElapsedTimer sinceStart, sinceBox;
    sinceStart.start();
    int ticksAtBox = -1;
    bool closed = false;
    const auto finish = [&] {
        timer.SetEnabled(false);
        for (QMessageBox *box : OpenBoxes())
            box->button(QMessageBox::Ok)->click();
        loop.quit();
    };
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QList<QMessageBox *> boxes = OpenBoxes();
        seen.mostBoxes = std::max(seen.mostBoxes, int(boxes.size()));
        if (sinceStart.elapsed() > 15000)
            return finish();
        if (boxes.isEmpty())
            return;
        if (ticksAtBox < 0) {
            ticksAtBox = ticks;
            seen.text = boxes.front()->text();
            sinceBox.start();
        } else if (!closed) {
            seen.ticksWhileOpen = ticks - ticksAtBox;
            if (seen.ticksWhileOpen >= 10 || sinceBox.elapsed() > 5000) {
                closed = true;
                for (QMessageBox *box : boxes)
                    box->button(QMessageBox::Ok)->click();
            }
        } else {
            seen.shownAgain = true;
            finish();
        }
    });
    watch.start(5);
    loop.exec();
    return seen;
}

TEST(TimerWithAnErrorBox, GoesOnFiringWhileTheBoxIsOpenAndShowsOneBoxAtATime)
{
    const struct {
        const char *what;
        std::function<void()> tick;
    } cases[] = {
        {"the error escapes the handler", [] { throw platform::Exception(kError); }},
        {"the handler shows the error itself and returns",
         [] {
             try {
                 throw platform::Exception(kError);
             } catch (...) {
                 platform::ShowCurrentException();
             }
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Seen seen = RunFailingTicks(c.tick);
        EXPECT_EQ(seen.text, kError + u'.');
        EXPECT_GE(seen.ticksWhileOpen, 10) << "the timer stood still while its box was open";
        EXPECT_EQ(seen.mostBoxes, 1) << "failing ticks opened boxes on top of the open one";
        EXPECT_TRUE(seen.shownAgain) << "the failure was not shown again once its box was closed";
        EXPECT_TRUE(OpenBoxes().isEmpty());
    }
}

} // namespace
