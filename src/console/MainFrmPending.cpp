// Members of the main window whose behaviour comes with the clock, time-outs, suspensions,
// serve arrows, text lines, saved state and the board senders. Each moves to its own file
// when it is built.
#include "console/MainFrm.h"

#include "protocol/TGPButton.h"

void TMainForm::CreateLineEditors() {}
void TMainForm::cbFile1Click(TComponent *) {}
void TMainForm::strEdt1DblClick(TComponent *) {}

void TMainForm::SendStrings() {}
