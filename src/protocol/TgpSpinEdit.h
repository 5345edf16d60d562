#pragma once
// A spin edit whose value's digits go to consecutive board registers.
#include "platform/TcxSpinEdit.h"
#include "protocol/PublishedBinding.h"

class TgpSpinEdit : public TcxSpinEdit, public protocol::PublishedBinding {
    Q_OBJECT
public:
    explicit TgpSpinEdit(TComponent *AOwner, QWidget *parent = nullptr) : TcxSpinEdit(AOwner, parent) {}

    int registerType = 0;   // segment-table row the digits are encoded with
    int numberRegister = 0; // first register of the digits
    int direction = 0;      // 1: first character to the first register; -1: reversed
    int adresTablo = 0;     // board 0 to 4
};
