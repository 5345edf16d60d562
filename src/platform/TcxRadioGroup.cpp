/*
 * Framed set of exclusive radio buttons laid out in a grid; each button's id is its item index and
 * also its index into the values list, and OnChange fires whenever a button becomes checked or the
 * selection is cleared.
 */
#include "platform/TcxRadioGroup.h"

#include "platform/TForm.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TcxRadioGroup::TcxRadioGroup(TComponent *owner, QWidget *parent)
    : QGroupBox(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this),
      buttons_(new QButtonGroup(this)), grid_(new QGridLayout(this))
{
    buttons_->setExclusive(true);
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            platform::Fire(OnChange, this);
    });
}

void TcxRadioGroup::SetColumns(int columns)
{
    columns_ = qMax(1, columns);
    Arrange();
}

void TcxRadioGroup::AddItem(const QString &caption, const QString &value)
{
    auto *b = new QRadioButton(caption, this);
    buttons_->addButton(b, int(values_.size()));
    values_ << value;
    Arrange();
}

void TcxRadioGroup::Arrange()
{
    const QList<QAbstractButton *> all = buttons_->buttons();
    // Items fill columns top to bottom: 5 items in 2 columns give 3 rows, so item 3 sits at row 0,
    // column 1.
    const int rows = (int(all.size()) + columns_ - 1) / columns_;
    for (QAbstractButton *b : all) {
        const int i = buttons_->id(b);
        grid_->removeWidget(b);
        grid_->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
    }
}

int TcxRadioGroup::ItemIndex() const
{
    return buttons_->checkedId();
}

void TcxRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton *b = buttons_->button(index)) {
        b->setChecked(true);
    } else if (QAbstractButton *c = buttons_->checkedButton()) {
        // An exclusive group will not uncheck its checked button, so exclusivity is lifted for the
        // uncheck; toggling off fires nothing, hence the explicit OnChange.
        buttons_->setExclusive(false);
        c->setChecked(false);
        buttons_->setExclusive(true);
        platform::Fire(OnChange, this);
    }
}
