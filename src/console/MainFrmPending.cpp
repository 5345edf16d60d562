// Members of the main window whose behaviour comes with the clock, time-outs, suspensions,
// serve arrows, text lines, saved state and the board senders. Each moves to its own file
// when it is built.
#include "console/MainFrm.h"

#include "protocol/TGPButton.h"

void TMainForm::CreateLineEditors() {}
void TMainForm::btnEditTimeClick(TComponent *) {}
void TMainForm::btnSwitchClick(TComponent *) {}
void TMainForm::cbFile1Click(TComponent *) {}
void TMainForm::strEdt1DblClick(TComponent *) {}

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
