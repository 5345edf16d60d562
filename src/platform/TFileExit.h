#pragma once
// The standard file-exit action: closes the application's main form, which ends the program.
#include "platform/TAction.h"

class TFileExit : public TAction {
    Q_OBJECT
public:
    explicit TFileExit(TComponent *owner);
    void Execute() override;
};
