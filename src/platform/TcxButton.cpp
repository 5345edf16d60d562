#include "platform/TcxButton.h"

#include "platform/NewControl.h"
#include "platform/TForm.h"

#include <QIcon>
#include <QPixmap>

TcxButton::TcxButton(TComponent *owner, QWidget *parent)
    : QPushButton(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void TcxButton::Click()
{
    Clicked();
    if (ModalResult != 0)
        if (auto *form = dynamic_cast<TForm *>(window()))
            form->SetModalResult(ModalResult);
}

QColor TcxButton::FontColor() const
{
    return palette().color(QPalette::ButtonText);
}

void TcxButton::SetFontColor(const QColor &c)
{
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, c);
    setPalette(p);
}

void TcxButton::SetText(const QString &t)
{
    setText(t);
    PublishText(t);
}

void TcxButton::SetGlyph(const QString &fileName)
{
    QPixmap pm;
    if (!fileName.isEmpty())
        pm.load(fileName);
    setIcon(QIcon(pm));
    setIconSize(pm.isNull() ? QSize() : pm.size());
}

TcxButton *TcxButton::ModalButton(TComponent *owner, const char *name, const QString &caption,
                                  int modalResult, int left, int top, int width, int height)
{
    auto *b = platform::NewControl<TcxButton>(owner, name, left, top, width, height);
    b->SetText(caption);
    b->ModalResult = modalResult;
    return b;
}
