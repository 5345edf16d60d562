#pragma once
// The console's dialogs, created once per test program as the start-up creates them (after the
// main window, before it is shown): the show sequence and the clock read their controls.
#include "console/DelPlayerFrm.h"
#include "console/EdtTimeFrm.h"
#include "console/SettingPlayFrm.h"

namespace testsupport {

inline bool CreateDialogs()
{
    if (!EditTimeForm)
        EditTimeForm = new TEditTimeForm(nullptr);
    if (!DelPlayerForm)
        DelPlayerForm = new TDelPlayerForm(nullptr);
    if (!SettingPlayForm)
        SettingPlayForm = new TSettingPlayForm(nullptr);
    return true;
}

} // namespace testsupport
