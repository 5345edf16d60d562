#pragma once
// A picture, stretched to the control's size.
#include "platform/TControl.h"

#include <QLabel>

class TImage : public QLabel, public TControl {
    Q_OBJECT
public:
    explicit TImage(TComponent *owner, QWidget *parent = nullptr);
    void SetPicture(const QPixmap &pm) { setPixmap(pm); }
};
