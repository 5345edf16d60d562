// The memo's published copies (what another thread may read of it) follow every kind of change,
// also when lines are only added at the end, as the frame log does.
#include "platform/NewControl.h"
#include "platform/TMemo.h"

#include <gtest/gtest.h>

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
