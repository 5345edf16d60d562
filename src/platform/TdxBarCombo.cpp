/*
 * Builds the combo's menu entry as one widget: a caption label and an editable combo box side by
 * side, set as the action's default widget. The combo's current text is the control's text. Each
 * change of it, typed or picked, is first published and then OnChange is fired. SetItems replaces
 * the list with signals blocked, so swapping items alone raises neither.
 */
#include "platform/TdxBarCombo.h"

#include "platform/SingleLineEdit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

TdxBarCombo::TdxBarCombo(TComponent *owner)
    : QWidgetAction(owner ? owner->AsObject() : nullptr), TComponent(owner, this), box_(new QWidget),
      combo_(new QComboBox(box_)), label_(new QLabel(box_))
{
    auto *lay = new QHBoxLayout(box_);
    lay->setContentsMargins(4, 2, 4, 2);
    lay->addWidget(label_);
    // Stretch 1 gives the combo all spare width in the row, while the label keeps its natural
    // size.
    lay->addWidget(combo_, 1);
    combo_->setEditable(true);
    SingleLineEdit::InstallIn(combo_);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setMinimumWidth(160);
    combo_->setCurrentIndex(-1);
    setDefaultWidget(box_);
    connect(combo_, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        PublishText(t);
        platform::Fire(OnChange, this);
    });
}

void TdxBarCombo::SetCaption(const QString &c)
{
    setText(c);
    label_->setText(c);
}

QString TdxBarCombo::Caption() const
{
    return text();
}

void TdxBarCombo::SetItems(const QStringList &items)
{
    // Clearing and refilling would otherwise report the text as changed. The text kept beforehand
    // is written back as edit text with no item selected.
    QSignalBlocker block(combo_);
    QString keep = combo_->currentText();
    combo_->clear();
    combo_->addItems(items);
    combo_->setCurrentIndex(-1);
    combo_->setEditText(keep);
}

QStringList TdxBarCombo::Items() const
{
    QStringList out;
    for (int i = 0; i < combo_->count(); ++i)
        out << combo_->itemText(i);
    return out;
}

QString TdxBarCombo::Text() const
{
    return combo_->currentText();
}

void TdxBarCombo::SetText(const QString &t)
{
    combo_->setEditText(t);
}
