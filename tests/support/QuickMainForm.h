#pragma once
// The main window without the long pauses after the set-clock request, for tests that drive it
// on a test board.
#include "console/MainFrm.h"

namespace testsupport {

class QuickMainForm : public TMainForm {
public:
    QuickMainForm() : TMainForm(nullptr)
    {
        pcTimePauseMs_ = 0;
        pcTimeServicePauseMs_ = 0;
    }
};

} // namespace testsupport
