#pragma once
// A check box bound to one bit of a board register (see TGPButton for the binding members).
#include "platform/TcxCheckBox.h"
#include "protocol/PublishedBinding.h"

class TGPCheckBox : public TcxCheckBox, public protocol::PublishedBinding {
    Q_OBJECT
public:
    explicit TGPCheckBox(TComponent *AOwner, QWidget *parent = nullptr) : TcxCheckBox(AOwner, parent) {}

    int valueT = 0;         // non-zero keeps the box bound to its register while it is hidden
    int registerType = 0;   // kept with the binding; no sender reads it for a check box
    int numberRegister = 0; // register whose byte carries the box's bit
    int Value = 0;          // the bit: segment position 0 to 7
    int adresTablo = 0;     // board 0 to 4
};
