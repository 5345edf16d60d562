/*
 * Builds the match settings dialog in code. The constructor names the form, sizes it to 310 by 395
 * and centres it. It then places each label, masked edit, check box and button at fixed pixel
 * bounds through the helpers above. Those helpers give every control the form as owner, plus its
 * component name, caption and the Tahoma 19 font. The controls are only created here; their values
 * are read elsewhere.
 */
#include "console/SettingPlayFrm.h"

#include "platform/NewControl.h"
#include "platform/TcxButton.h"
#include "platform/TcxCheckBox.h"
#include "platform/TcxLabel.h"
#include "platform/TcxMaskEdit.h"
#include "platform/VclFont.h"

TSettingPlayForm *SettingPlayForm = nullptr;

namespace {

QFont Tahoma19()
{
    return platform::VclFont(QStringLiteral("Tahoma"), 19);
}

// Shared by the helpers below: creates a control owned by the form, then sets its component name,
// caption and bounds.
template <class T> T *Make(TForm *f, const char *name, const QString &caption, int x, int y, int w, int h)
{
    T *c = platform::New<T>(f);
    c->SetName(QString::fromLatin1(name));
    c->SetCaption(caption);
    c->SetBounds(x, y, w, h);
    return c;
}

TcxCheckBox *Check(TForm *f, const char *name, const QString &caption, int y)
{
    auto *c = Make<TcxCheckBox>(f, name, caption, 16, y, 272, 26);
    // Right-to-left layout puts the box after its caption, so each box ends at x 288, the same
    // right edge as the masked edits (228 + 60, 252 + 36).
    c->setLayoutDirection(Qt::RightToLeft);
    c->setFont(Tahoma19());
    return c;
}

TcxMaskEdit *Mask(TForm *f, const char *name, const QString &mask, const QString &text, int x, int y, int w)
{
    auto *e = Make<TcxMaskEdit>(f, name, QString(), x, y, w, 28);
    e->setFont(Tahoma19());
    // Delphi edit-mask form: 9 is an optional digit and 0 a required one, ";1" keeps the literal
    // ":" or "," in the text, and "_" shows empty places; each initial text fits its mask.
    e->SetEditMask(mask);
    e->SetText(text);
    return e;
}

TcxLabel *Label(TForm *f, const char *name, const QString &caption, int x, int y, int w)
{
    auto *l = Make<TcxLabel>(f, name, caption, x, y, w, 26);
    l->setFont(Tahoma19());
    return l;
}

} // namespace

TSettingPlayForm::TSettingPlayForm(TComponent *owner) : TForm(owner)
{
    SetName(QStringLiteral("SettingPlayForm"));
    SetCaption(QStringLiteral("Настройки игры"));
    SetClientSize(310, 395);
    SetPosition(TPosition::poScreenCenter);

    cxLabel1 = Label(this, "cxLabel1", QStringLiteral("Длительность периода"), 16, 16, 210);
    PeriodLenEdt =
        Mask(this, "PeriodLenEdt", QStringLiteral("!90:00;1;_"), QStringLiteral("20:00"), 228, 15, 60);
    TimeBackEdt = Check(this, "TimeBackEdt", QStringLiteral("Обратный отсчет времени"), 52);
    cxLabel2 = Label(this, "cxLabel2", QStringLiteral("Длительность сирены"), 16, 92, 272);
    cxLabel3 = Label(this, "cxLabel3", QStringLiteral("Обычная"), 16, 126, 200);
    LenSoundEdt = Mask(this, "LenSoundEdt", QStringLiteral("!9,9;1;_"), QStringLiteral("1,0"), 228, 125, 60);
    cbSound = Check(this, "cbSound", QStringLiteral("Сирена в конце периода"), 162);
    TimeOutCntLB = Label(this, "TimeOutCntLB", QStringLiteral("Таймаут по умлочанию"), 16, 202, 210);
    TimeOutCnt = Mask(this, "TimeOutCnt", QStringLiteral("!90;1;_"), QStringLiteral("00"), 252, 201, 36);
    TimeOutStart = Check(this, "TimeOutStart", QStringLiteral("Автозапуск таймаута"), 238);
    TimeOutAfterStart = Check(this, "TimeOutAfterStart", QStringLiteral("Автозапуск после таймаута"), 270);
    TimeOutSiren = Check(this, "TimeOutSiren", QStringLiteral("Сирена в конце таймаута"), 302);
    Button1 = TcxButton::ModalButton(this, "Button1", QStringLiteral("Сохранить"), mrOk, 60, 350, 90, 30);
    Button2 = TcxButton::ModalButton(this, "Button2", QStringLiteral("Отмена"), mrCancel, 160, 350, 90, 30);

    SetTabOrder({PeriodLenEdt, LenSoundEdt, Button1, Button2, TimeBackEdt, cbSound, TimeOutCnt, TimeOutStart,
                 TimeOutAfterStart, TimeOutSiren});
}
