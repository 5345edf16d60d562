// Members of the main window whose behaviour comes with the clock, time-outs, suspensions,
// serve arrows, text lines, saved state and the board senders. Each moves to its own file
// when it is built.
#include "console/MainFrm.h"

#include "protocol/TGPButton.h"

void TMainForm::FormShow(TComponent *Sender)
{
    TFormPort::FormShow(Sender);
    LoadElementConfig();
    RegisterHotKeys();
    pendSendPcTime = true;
    periodicOn = true;
}

void TMainForm::FormClose(TComponent *Sender, TCloseAction &Action)
{
    UnregisterHotKeys();
    TFormPort::FormClose(Sender, Action);
}

void TMainForm::Timer1Timer(TComponent *) {}
void TMainForm::Timer2Timer(TComponent *) {}
void TMainForm::dxBarButton3Click(TComponent *) {}
void TMainForm::btnStartClick(TComponent *) {}
void TMainForm::btnStopClick(TComponent *) {}
void TMainForm::btnRestartClick(TComponent *) {}
void TMainForm::btnTimeOutClick(TComponent *) {}
void TMainForm::btnEditTimeClick(TComponent *) {}
void TMainForm::btnSwitchClick(TComponent *) {}
void TMainForm::btnLDelPlayerClick(TComponent *) {}
void TMainForm::btnRDelPlayerClick(TComponent *) {}
void TMainForm::Button1Click(TComponent *) {}
void TMainForm::btnArrowLEdtClick(TComponent *) {}
void TMainForm::btnArrowREdtClick(TComponent *) {}
void TMainForm::LoadGlyph(TGPButton *, const QString &) {}
void TMainForm::cbFile1Click(TComponent *) {}
void TMainForm::strEdt1DblClick(TComponent *) {}
void TMainForm::LockTimeEdit() {}
void TMainForm::UnlockTimeEdit() {}

void TMainForm::LoadElementConfig() {}
void TMainForm::SendBoardSetup() {}
void TMainForm::SendStrings() {}
void TMainForm::SendBlank() {}
void TMainForm::ReadScore() {}
void TMainForm::SendShortCommand(char) {}
void TMainForm::SendGameTime() {}
void TMainForm::SendRegisterImage() {}
void TMainForm::SendSiren() {}
void TMainForm::SendPcTime() {}
void TMainForm::SendClockRegisters() {}

uint8_t TMainForm::EncodeSegments(uint8_t, int)
{
    return 0;
}

int TMainForm::SendFrame(uint8_t, uint16_t, const uint8_t *, uint16_t)
{
    return 0;
}

QString TMainForm::HexByteText(uint8_t, int)
{
    return QStringLiteral("00");
}

void TFormPort::ActSettingPortExecute(TComponent *) {}
