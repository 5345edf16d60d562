#include "platform/TcxButton.h"

#include "platform/NewControl.h"
#include "platform/PanelPaint.h"
#include "platform/TForm.h"

#include <QIcon>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QStylePainter>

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

void TcxButton::paintEvent(QPaintEvent *e)
{
    PaintButton(e);
    // A glyph as large as the button covers the focus frame that the style draws under it: a
    // button that shows a glyph and no caption draws its focus mark over the glyph, when the
    // style would show the frame (the focus came by the keyboard).
    if (!hasFocus() || !text().isEmpty() || icon().isNull())
        return;
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!(option.state & QStyle::State_KeyboardFocusChange))
        return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
}

void TcxButton::PaintButton(QPaintEvent *e)
{
    const QRect panel = platform::PaintedPanel(this);
    if (panel == rect()) {
        QPushButton::paintEvent(e);
        return;
    }
    // As the style paints a push button, with the panel cut: the caption, the glyph and the focus
    // frame keep their places in the whole button.
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton part = option;
    part.rect = panel;
    p.drawControl(QStyle::CE_PushButtonBevel, part);
    part.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    p.drawControl(QStyle::CE_PushButtonLabel, part);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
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
