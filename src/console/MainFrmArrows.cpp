// The serve arrows: two toggles, at most one lit. The state lives in the names of the pictures
// shown; the register image lights the bit of the button whose lit picture is shown.
#include "console/MainFrm.h"
#include "platform/Paths.h"
#include "protocol/TGPButton.h"

#include <QPixmap>

namespace {

const QString kLeftOff = QStringLiteral("LS.bmp");
const QString kLeftOn = QStringLiteral("LR.bmp");
const QString kRightOff = QStringLiteral("RS.bmp");
const QString kRightOn = QStringLiteral("RR.bmp");

} // namespace

void TMainForm::LoadGlyph(TGPButton *Button, const QString &FileName)
{
    // A missing or unreadable picture is not reported: the button keeps the one it has.
    const QString path = platform::ExeDir() + QStringLiteral("images/") + FileName;
    if (!QPixmap(path).isNull())
        Button->SetGlyph(path);
}

void TMainForm::btnArrowLEdtClick(TComponent *Sender)
{
    if (leftArrowImage == kLeftOff) {
        LoadGlyph(btnArrowLEdt, kLeftOn);
        SetArrowImage(leftArrowImage, kLeftOn);
        LoadGlyph(btnArrowREdt, kRightOff);
        SetArrowImage(rightArrowImage, kRightOff);
    } else if (leftArrowImage == kLeftOn) {
        LoadGlyph(btnArrowLEdt, kLeftOff);
        SetArrowImage(leftArrowImage, kLeftOff);
    }
    ScoreLEdtPropertiesChange(Sender);
}

void TMainForm::btnArrowREdtClick(TComponent *Sender)
{
    if (rightArrowImage == kRightOff) {
        LoadGlyph(btnArrowREdt, kRightOn);
        SetArrowImage(rightArrowImage, kRightOn);
        LoadGlyph(btnArrowLEdt, kLeftOff);
        SetArrowImage(leftArrowImage, kLeftOff);
    } else if (rightArrowImage == kRightOn) {
        LoadGlyph(btnArrowREdt, kRightOff);
        SetArrowImage(rightArrowImage, kRightOff);
    }
    ScoreLEdtPropertiesChange(Sender);
}
