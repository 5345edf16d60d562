#pragma once
// A button bound to one bit of a board register. Binding members are plain data of the GUI
// thread that the layout file loader and the layout editor fill; the register senders read the
// copy that the button publishes (see PublishedBinding.h).
#include "platform/TcxButton.h"
#include "protocol/PublishedBinding.h"

class TGPButton : public TcxButton, public protocol::PublishedBinding {
    Q_OBJECT
public:
    explicit TGPButton(TComponent *AOwner, QWidget *parent = nullptr) : TcxButton(AOwner, parent) {}

    int registerType = 0;   // kept with the binding; no sender reads it for a button
    int numberRegister = 0; // register whose byte carries the button's bit
    int Value = 0;          // the bit: segment position 0 to 7
    int adresTablo = 0;     // board 0 to 4
    QString glyphName;      // image file that shows the button lit
};
