#pragma once
// An editable combo box on a menu: a caption, a list of items and a text; OnChange fires on
// every change of the text (typed or picked). The text takes no line break from the operator
// (SingleLineEdit).
#include "platform/Events.h"
#include "platform/TComponent.h"
#include "platform/TdxBarItem.h"

#include <QWidgetAction>

class QComboBox;

class TdxBarCombo : public QWidgetAction, public TComponent, public TdxBarItem {
    Q_OBJECT
public:
    explicit TdxBarCombo(TComponent *owner);

    void SetCaption(const QString &c);
    QString Caption() const;
    void SetItems(const QStringList &items);
    QStringList Items() const;
    QString Text() const;
    void SetText(const QString &t);
    QComboBox *Combo() const { return combo_; }
    QAction *MenuAction() override { return this; }

    TNotifyEvent OnChange;

private:
    QWidget *box_;
    QComboBox *combo_;
    class QLabel *label_;
};
