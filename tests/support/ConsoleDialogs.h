#pragma once
// The console's dialogs, created once per test program as the start-up creates them (after the
// main window, before it is shown): the show sequence and the clock read their controls.
#include "console/DelPlayerFrm.h"
#include "console/EdtTimeFrm.h"
#include "console/SettingPlayFrm.h"
#include "platform/NewControl.h"

namespace testsupport {

inline bool CreateDialogs()
{
    if (!EditTimeForm)
        EditTimeForm = platform::New<TEditTimeForm>(nullptr);
    if (!DelPlayerForm)
        DelPlayerForm = platform::New<TDelPlayerForm>(nullptr);
    if (!SettingPlayForm)
        SettingPlayForm = platform::New<TSettingPlayForm>(nullptr);
    return true;
}

} // namespace testsupport
