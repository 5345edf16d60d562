// The memo's published copies (what another thread may read of it) follow every kind of change,
// also when lines are only added at the end, as the frame log does. A memo with a bound (the
// frame log) keeps its most recent lines only, also those posted from another thread.
#include "platform/NewControl.h"
#include "platform/TMemo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTextDocument>
#include <algorithm>
#include <gtest/gtest.h>
#include <thread>

TEST(Memo, PublishedCopiesFollowTheText)
{
    const auto memo = platform::NewUnique<TMemo>(nullptr);
    auto expectPublished = [&](const char *step) {
        EXPECT_EQ(memo->PubText(), memo->Text()) << step;
        EXPECT_EQ(memo->PubLines(), memo->Lines()) << step;
    };
    memo->AddLine(QStringLiteral("0A 10 09 00 03 00 E8 03 B5 A0"));
    expectPublished("first line");
    memo->AddLine(QStringLiteral("0A 10 0B 00 02 00 00 00 28 B6 E0 6D"));
    memo->AddLine(QString());
    memo->AddLine(QStringLiteral("after an empty line"));
    expectPublished("lines added below");
    EXPECT_EQ(memo->PubLines().size(), 4);
    memo->AddLine(QStringLiteral("two\nlines"));
    expectPublished("a line with a break");
    memo->AddLine(QStringLiteral("no-break\u00A0space"));
    expectPublished("a no-break space");
    memo->SetText(QStringLiteral("Memo1"));
    memo->AddLine(QStringLiteral("0A 14"));
    expectPublished("after the text was set");
    EXPECT_EQ(memo->PubText(), QStringLiteral("Memo1\n0A 14"));
    memo->Clear();
    expectPublished("cleared");
    memo->AddLine(QString());
    expectPublished("an empty line into an empty memo");
}

namespace {

constexpr int kBound = 50;

QString LogLine(int i)
{
    return QStringLiteral("0A 10 09 00 03 00 %1").arg(i, 5, 10, QLatin1Char('0'));
}

// Long lists: on a difference, their sizes and ends say where, not the lists in full.
void ExpectLines(const QStringList &actual, const QStringList &expected, const char *step)
{
    EXPECT_EQ(actual.size(), expected.size()) << step;
    EXPECT_EQ(actual.value(0), expected.value(0)) << step;
    EXPECT_EQ(actual.value(actual.size() - 1), expected.value(expected.size() - 1)) << step;
    EXPECT_TRUE(actual == expected) << step;
}

// Counts the calls posted to the application object that the GUI thread delivers.
class PostedCalls : public QObject {
public:
    PostedCalls() { qApp->installEventFilter(this); }
    ~PostedCalls() override { qApp->removeEventFilter(this); }
    int delivered = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::MetaCall)
            ++delivered;
        return false;
    }
};

} // namespace

// A memo with a bound keeps its most recent lines, in order, however they came; its document
// and its published copies stay that size, and it keeps no undo history of the lines it dropped.
TEST(Memo, HoldsOnlyItsMostRecentLines)
{
    const auto memo = platform::NewUnique<TMemo>(nullptr);
    memo->SetMaxLines(kBound);
    QStringList all{QStringLiteral("Memo1")};
    memo->AddLine(all[0]);
    auto expectRecent = [&](const char *step) {
        const QStringList recent = all.mid(std::max<qsizetype>(0, all.size() - kBound));
        ExpectLines(memo->Lines(), recent, step);
        ExpectLines(memo->PubLines(), recent, step);
        EXPECT_TRUE(memo->PubText() == recent.join(QLatin1Char('\n'))) << step;
        EXPECT_EQ(memo->document()->blockCount(), recent.size()) << step;
        EXPECT_EQ(memo->document()->availableUndoSteps(), 0) << step;
    };
    int next = 0;
    auto addLines = [&](int n) {
        for (int i = 0; i < n; ++i) {
            all << LogLine(next++);
            memo->AddLine(all.last());
        }
    };
    addLines(kBound - 1);
    expectRecent("filled up to the bound");
    addLines(3 * kBound + 7);
    expectRecent("lines beyond the bound");
    const int characters = memo->document()->characterCount();
    addLines(3 * kBound);
    expectRecent("as many again");
    EXPECT_EQ(memo->document()->characterCount(), characters);

    memo->AddLine(QStringLiteral("two\nlines"));
    all << QStringLiteral("two") << QStringLiteral("lines");
    expectRecent("a line with a break");
    all.clear();
    for (int i = 0; i < 2 * kBound; ++i)
        all << LogLine(i);
    memo->SetText(all.join(QLatin1Char('\n')));
    expectRecent("a text of more lines than the bound");
}

// Lines posted from another thread while the GUI thread is busy wait in one queue that holds no
// more than the memo would (the most recent ones), and reach the memo in one delivery, in the
// order posted. A bound set while lines wait trims the queue too.
TEST(Memo, LinesPostedWhileTheGuiThreadIsBusyWaitInABoundedQueue)
{
    const auto memo = platform::NewUnique<TMemo>(nullptr);
    memo->SetMaxLines(kBound);
    QCoreApplication::processEvents();
    PostedCalls calls;
    auto post = [&](int from, int to) {
        std::thread worker([&] {
            for (int i = from; i < to; ++i)
                memo->PostLine(LogLine(i));
        });
        worker.join();
    };
    post(0, 20 * kBound);
    EXPECT_EQ(memo->WaitingLines(), kBound) << "lines held for the GUI thread";
    QCoreApplication::processEvents();
    EXPECT_EQ(memo->WaitingLines(), 0);
    QStringList recent;
    for (int i = 19 * kBound; i < 20 * kBound; ++i)
        recent << LogLine(i);
    ExpectLines(memo->Lines(), recent, "posted while the GUI thread was busy");
    EXPECT_EQ(calls.delivered, 1);

    post(20 * kBound, 20 * kBound + 3); // after a delivery, the next lines take a new one
    QCoreApplication::processEvents();
    recent = recent.mid(3);
    for (int i = 20 * kBound; i < 20 * kBound + 3; ++i)
        recent << LogLine(i);
    ExpectLines(memo->Lines(), recent, "posted after a delivery");
    EXPECT_EQ(calls.delivered, 2);

    memo->SetMaxLines(0);
    post(0, 3 * kBound);
    EXPECT_EQ(memo->WaitingLines(), 3 * kBound) << "lines held without a bound";
    memo->SetMaxLines(kBound);
    EXPECT_EQ(memo->WaitingLines(), kBound) << "lines held once the bound is set";
    QCoreApplication::processEvents();
    recent.clear();
    for (int i = 2 * kBound; i < 3 * kBound; ++i)
        recent << LogLine(i);
    ExpectLines(memo->Lines(), recent, "posted before the bound was set");
}
