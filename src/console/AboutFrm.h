#pragma once
// The About window: a picture with the console's title, stretched over the client area.
#include "platform/TForm.h"

class TImage;

class TAboutForm : public TForm {
    Q_OBJECT
public:
    explicit TAboutForm(TComponent *owner);

    TImage *Image1;
};

extern TAboutForm *AboutForm;
