#include "platform/TMemo.h"

#include "platform/TForm.h"

TMemo::TMemo(TComponent *owner, QWidget *parent)
    : QPlainTextEdit(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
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
    appendPlainText(line);
}
