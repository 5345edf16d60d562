#pragma once
// Radio group: a framed set of radio buttons in columns, each item with a caption and a value.
// ItemIndex is the selected item (-1: none); OnChange fires on every change of it, by the
// operator or by the program.
#include "platform/TControl.h"

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;

class TcxRadioGroup : public QGroupBox, public TControl {
    Q_OBJECT
public:
    explicit TcxRadioGroup(TComponent *owner, QWidget *parent = nullptr);

    QString Text() const override { return title(); }
    void SetText(const QString &t) override { setTitle(t); }
    void SetColumns(int columns);
    void AddItem(const QString &caption, const QString &value);
    int Count() const { return int(values_.size()); }
    QString ItemValue(int index) const { return values_.value(index); }
    int ItemIndex() const;
    void SetItemIndex(int index);

    TNotifyEvent OnChange;

private:
    void Arrange();
    QButtonGroup *buttons_;
    QGridLayout *grid_;
    QStringList values_;
    int columns_ = 1;
};
