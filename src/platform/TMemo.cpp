#include "platform/TMemo.h"

#include "platform/TApplication.h"
#include "platform/TForm.h"

#include <QPointer>
#include <algorithm>
#include <mutex>

// The lines posted from other threads that the GUI thread has not yet taken. Shared with the
// posted call, which may run after the memo has gone.
struct TMemo::PostedLines {
    std::mutex lock;
    QStringList lines;
    int maxLines = 0;
    bool delivering = false; // a delivery is posted and has not yet taken the lines
    QPointer<TMemo> memo;    // GUI thread only

    void Deliver()
    {
        QStringList taken;
        {
            std::lock_guard g(lock);
            taken.swap(lines);
            delivering = false;
        }
        if (memo) {
            for (const QString &line : std::as_const(taken))
                memo->AddLine(line);
        }
    }
};

TMemo::TMemo(TComponent *owner, QWidget *parent)
    : QPlainTextEdit(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this),
      posted_(std::make_shared<PostedLines>())
{
    posted_->memo = this;
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves the focus on, as in any other control of the form; it types no tab character.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!appending_)
            PublishAll();
    });
}

void TMemo::PublishAll()
{
    PublishText(toPlainText());
    PublishLines(Lines());
}

QStringList TMemo::Lines() const
{
    QString t = toPlainText();
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

void TMemo::SetMaxLines(int lines)
{
    maxLines_ = std::max(0, lines);
    // The document drops its oldest blocks itself; with a bound it also keeps no undo history,
    // which would otherwise hold every line ever added.
    document()->setMaximumBlockCount(maxLines_);
    PublishAll();
    std::lock_guard g(posted_->lock);
    posted_->maxLines = maxLines_;
    while (maxLines_ > 0 && posted_->lines.size() > maxLines_)
        posted_->lines.removeFirst();
}

void TMemo::AddLine(const QString &line)
{
    // A line added below existing text adds just itself to the published copies (and drops the
    // oldest beyond the bound); rebuilding them from the whole text would make a long log slower
    // with every line. A line that the document would break into several takes the long way.
    auto breaks = [](QChar c) {
        return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator ||
               c == QChar::LineSeparator || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
    };
    if (document()->isEmpty() || std::any_of(line.begin(), line.end(), breaks)) {
        appendPlainText(line);
        return;
    }
    appending_ = true;
    appendPlainText(line);
    appending_ = false;
    // as the plain text shows it: a no-break space reads as a blank
    QString shown = line;
    PublishAppendedLine(shown.replace(QChar::Nbsp, QLatin1Char(' ')), maxLines_);
}

void TMemo::PostLine(const QString &line)
{
    {
        std::lock_guard g(posted_->lock);
        posted_->lines.append(line);
        if (posted_->maxLines > 0 && posted_->lines.size() > posted_->maxLines)
            posted_->lines.removeFirst();
        if (posted_->delivering)
            return;
        posted_->delivering = true;
    }
    platform::PostToGui([posted = posted_] { posted->Deliver(); });
}

int TMemo::WaitingLines() const
{
    std::lock_guard g(posted_->lock);
    return int(posted_->lines.size());
}
