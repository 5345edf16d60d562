#pragma once
// The save dialog: asks for a file to write. Execute shows it modally starting from FileName
// and returns true with FileName set to the chosen file, or false when cancelled. A name
// without an extension gets DefaultExt. It does not ask before overwriting a file.
#include "platform/TComponent.h"

#include <QObject>

class TSaveDialog : public QObject, public TComponent {
    Q_OBJECT
public:
    explicit TSaveDialog(TComponent *owner)
        : QObject(owner ? owner->AsObject() : nullptr), TComponent(owner, this)
    {
    }

    bool Execute();

    QString FileName;
    QString DefaultExt; // without the dot ("ini")
};
