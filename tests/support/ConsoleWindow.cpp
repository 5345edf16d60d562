/*
 * Builds the main form after the dialogs it reads, with both timers disabled so only Tick moves
 * its timed work, and tears it down through the base close unless Close already ran the full
 * sequence; the file helpers work in the executable folder.
 */
#include "support/ConsoleWindow.h"

#include "platform/Paths.h"
#include "platform/TTimer.h"
#include "support/ConsoleDialogs.h"

#include <QFile>
#include <QTimer>

namespace testsupport {

ConsoleWindow::ConsoleWindow()
{
    CreateDialogs();
    Create();
}

ConsoleWindow::~ConsoleWindow()
{
    Destroy();
}

void ConsoleWindow::Create()
{
    form_ = MakeMainForm(nullptr);
    form_->Timer1->SetEnabled(false);
    form_->Timer2->SetEnabled(false);
    closed_ = false;
}

void ConsoleWindow::Destroy()
{
    if (!form_)
        return;
    // The base window's close stops the worker, which calls into the window.
    if (!closed_) {
        TCloseAction action = TCloseAction::caHide;
        // The qualified call runs the base class's FormClose, not the main window's own close
        // sequence.
        form_->TFormPort::FormClose(form_.get(), action);
    }
    form_.reset();
}

void ConsoleWindow::Restart()
{
    Destroy();
    Create();
}

void ConsoleWindow::Close()
{
    TCloseAction action = TCloseAction::caHide;
    form_->FormClose(form_.get(), action);
    // Destroy then skips its own close, so the window is not closed twice.
    closed_ = true;
}

void ConsoleWindow::Tick(double ms)
{
    clock.AdvanceMs(ms);
    // The clock moves first, so Timer1Timer sees the advanced time.
    form_->Timer1Timer(form_.get());
}

void ConsoleWindow::AnswerModal(std::function<void()> answer)
{
    // A zero-delay single shot fires on the next event-loop pass, which the modal dialog's own
    // loop provides once it is shown.
    QTimer::singleShot(0, std::move(answer));
}

QStringList ConsoleWindow::SectionLines(const QString &file, const QString &section) const
{
    QFile f(platform::ExeDir() + file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    bool inside = false;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        // Each header switches inside on or off, matched case-insensitively, so a repeated section
        // adds its lines too; blank lines are skipped.
        if (line.startsWith(QLatin1Char('[')))
            inside = line.compare(QLatin1Char('[') + section + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
        else if (inside && !line.isEmpty())
            out << line;
    }
    return out;
}

void ConsoleWindow::WriteFile(const QString &name, const QByteArray &content) const
{
    QFile f(platform::ExeDir() + name);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
}

QByteArray ConsoleWindow::ReadFileBytes(const QString &name) const
{
    QFile f(platform::ExeDir() + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace testsupport
