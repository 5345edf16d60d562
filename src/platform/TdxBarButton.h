#pragma once
// A menu command. Linked to an action it shows the action's caption and executes it; as a
// check button (SetCheckButton) a click toggles Down, which is published (PubChecked).
#include "platform/Events.h"
#include "platform/TComponent.h"
#include "platform/TdxBarItem.h"

#include <QAction>

class TAction;

class TdxBarButton : public QAction, public TComponent, public TdxBarItem {
    Q_OBJECT
public:
    explicit TdxBarButton(TComponent *owner);

    void SetCaption(const QString &c) { setText(c); }
    QString Caption() const { return text(); }
    void SetAction(TAction *a);
    void SetCheckButton(bool on) { setCheckable(on); }
    bool Down() const { return isChecked(); }
    void SetDown(bool d) { setChecked(d); }
    bool Visible() const { return isVisible(); }
    void SetVisible(bool v) { setVisible(v); }
    void Click() { trigger(); }
    QAction *MenuAction() override { return this; }

    TNotifyEvent OnClick;

private:
    TAction *action_ = nullptr;
};
