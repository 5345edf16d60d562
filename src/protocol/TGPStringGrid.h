#pragma once
// A string grid whose lines go to board registers, five registers per line.
#include "platform/TStringGrid.h"
#include "protocol/PublishedBinding.h"

class TGPStringGrid : public TStringGrid, public protocol::PublishedBinding {
    Q_OBJECT
public:
    explicit TGPStringGrid(TComponent *AOwner, QWidget *parent = nullptr) : TStringGrid(AOwner, parent) {}

    int registerType = 0;   // kept with the binding; no sender reads it for a grid
    QString numberRegister; // first register of each line, separated by ';' ("10;15;20")
    int adresTablo = 0;     // board 0 to 4
    int countLine = 0;      // lines sent by the idle clock refresh
};
