#pragma once
// A text edit showing a clock, whose digits go to board registers laid out by the mask.
#include "platform/TcxTextEdit.h"
#include "protocol/PublishedBinding.h"

class TgpTimeEdit : public TcxTextEdit, public protocol::PublishedBinding {
    Q_OBJECT
public:
    explicit TgpTimeEdit(TComponent *AOwner, QWidget *parent = nullptr) : TcxTextEdit(AOwner, parent) {}

    // Character pairs, one per clock digit register: a letter naming the digit ("ч" hours,
    // "м" minutes, "с" seconds, "д" one further digit); the second character of the whole text
    // is the segment-table row of the clock.
    QString mask;
    int numberRegister = 0; // first register of the clock
    int direction = 0;      // 1 or -1, as for TgpSpinEdit
    int adresTablo = 0;     // board 0 to 4
};
