/*
 * Builds the About window: a fixed-border window whose whole 604 by 328 client area is one image
 * control. The picture is painted in code by AboutPicture, not loaded from a file, and only when
 * the window is first shown, so creating the window at start-up costs no painting. AboutForm stays
 * null until the start-up code assigns it.
 */
#include "console/AboutFrm.h"

#include "platform/NewControl.h"
#include "platform/TImage.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

TAboutForm *AboutForm = nullptr;

namespace {

// The About picture: the console's title in capitals over a scoreboard-like face.
QPixmap AboutPicture()
{
    // The picture is painted at about 3.7 times the client size (2220/604 and 1228/328), with
    // nearly the same proportions, so it scales down without visible distortion.
    const int w = 2220, h = 1228;
    QPixmap pm(w, h);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, h);
    bg.setColorAt(0, QColor(0x10, 0x18, 0x30));
    bg.setColorAt(1, QColor(0x02, 0x04, 0x0a));
    p.fillRect(pm.rect(), bg);
    p.setPen(QPen(QColor(0xf0, 0xa0, 0x20), 12));
    // The frame is inset 40 px on every side, giving a 2140 by 1148 rounded rectangle.
    p.drawRoundedRect(QRectF(40, 40, w - 80, h - 80), 60, 60);

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(130);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0xff, 0xd0, 0x40));
    // Word wrap lets the upper-cased title break over several lines inside its 420 px high box,
    // which starts 80 px in from each side.
    p.drawText(QRect(80, 180, w - 160, 420), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Программа управления табло").toUpper());

    QFont digits(QStringLiteral("DejaVu Sans Mono"));
    digits.setPixelSize(260);
    digits.setBold(true);
    p.setFont(digits);
    p.setPen(QColor(0xff, 0x40, 0x30));
    p.drawText(QRect(80, 620, w - 160, 330), Qt::AlignCenter, QStringLiteral("00:00"));

    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(64);
    p.setFont(small);
    p.setPen(QColor(0xc0, 0xc8, 0xd8));
    p.drawText(QRect(80, 980, w - 160, 120), Qt::AlignCenter, QStringLiteral("Kelvane"));
    return pm;
}

} // namespace

TAboutForm::TAboutForm(TComponent *owner) : TForm(owner)
{
    SetName(QStringLiteral("AboutForm"));
    SetCaption(QStringLiteral("О программе"));
    SetClientSize(604, 328);
    SetFixedSingleBorder();
    move(0, 0);
    Image1 = platform::NewControl<TImage>(this, "Image1", 0, 0, 604, 328);
    // The picture is drawn when the window is first shown.
    OnShow = [this](TComponent *) {
        // A null pixmap means nothing has been painted yet, so later shows reuse the first
        // picture.
        if (!Image1->pixmap().isNull())
            return;
        Image1->SetPicture(AboutPicture());
    };
}
