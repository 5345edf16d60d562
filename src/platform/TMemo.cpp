#include "platform/TMemo.h"

#include "platform/TForm.h"

#include <algorithm>

TMemo::TMemo(TComponent *owner, QWidget *parent)
    : QPlainTextEdit(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves the focus on, as in any other control of the form; it types no tab character.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (appending_)
            return;
        PublishText(toPlainText());
        PublishLines(Lines());
    });
}

QStringList TMemo::Lines() const
{
    QString t = toPlainText();
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

void TMemo::AddLine(const QString &line)
{
    // A line added below existing text adds just itself to the published copies; rebuilding
    // them from the whole text would make a long log slower with every line. A line that the
    // document would break into several takes the long way.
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
    PublishAppendedLine(shown.replace(QChar::Nbsp, QLatin1Char(' ')));
}
