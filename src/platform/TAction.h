#pragma once
// A command with a caption and a hint; Execute() runs OnExecute. Menu items linked to an
// action show its caption and execute it when chosen.
#include "platform/Events.h"
#include "platform/TComponent.h"

#include <QObject>

class TAction : public QObject, public TComponent {
    Q_OBJECT
public:
    explicit TAction(TComponent *owner);

    const QString &Caption() const { return caption_; }
    void SetCaption(const QString &c) { caption_ = c; }
    virtual void Execute();

    TNotifyEvent OnExecute;

private:
    QString caption_;
};
