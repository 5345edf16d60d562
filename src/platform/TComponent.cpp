/*
 * Gives each component an owner with a list of the components it owns, and a name mirrored into
 * its Qt object. It also holds a mutex-guarded set of published values (text, value, maximum,
 * checked, visible, a cell grid, lines). Widget code writes these through Publish* and any thread
 * can read them through Pub*. A component registers with its owner when built and removes itself
 * when destroyed; an owner that goes first detaches the components it owns.
 */
#include "platform/TComponent.h"

#include <QMetaObject>
#include <QObject>
#include <algorithm>

TComponent::TComponent(TComponent *owner, QObject *self) : self_(self), owner_(owner)
{
    // Registration happens as soon as the TComponent part is built.
    if (owner_)
        owner_->Insert(this);
}

TComponent::~TComponent()
{
    // Owned components may outlive this part of the owner while Qt deletes its children.
    for (TComponent *c : owned_)
        c->owner_ = nullptr;
    owned_.clear();
    // A component whose owner was destroyed first has a null owner_ here and skips removal.
    if (owner_)
        owner_->Remove(this);
}

QString TComponent::ClassName() const
{
    // The meta-object gives the most derived class that declares Q_OBJECT; any namespace prefix is
    // cut, e.g. "ns::TEdit" has "::" at 2, so mid(4) yields "TEdit".
    QString n = QString::fromLatin1(self_->metaObject()->className());
    int colon = n.lastIndexOf(QLatin1String("::"));
    return colon < 0 ? n : n.mid(colon + 2);
}

void TComponent::SetName(const QString &name)
{
    // Kept twice: name_ serves FindComponent, the object name serves Qt's own lookups.
    name_ = name;
    self_->setObjectName(name);
}

TComponent *TComponent::Components(int index) const
{
    // Any out-of-range index, negative included, yields null.
    return index >= 0 && index < int(owned_.size()) ? owned_[size_t(index)] : nullptr;
}

int TComponent::ComponentIndex() const
{
    // -1 when there is no owner, or when the owner's list does not hold this component.
    if (!owner_)
        return -1;
    auto it = std::find(owner_->owned_.begin(), owner_->owned_.end(), this);
    return it == owner_->owned_.end() ? -1 : int(it - owner_->owned_.begin());
}

TComponent *TComponent::FindComponent(const QString &name) const
{
    // An empty name never matches, not even an unnamed component.
    if (name.isEmpty())
        return nullptr;
    // The compare ignores case, and the first match in list order wins when names repeat.
    for (TComponent *c : owned_)
        if (c->name_.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void TComponent::Remove(TComponent *c)
{
    // Removes every occurrence; a component not in the list leaves it unchanged.
    owned_.erase(std::remove(owned_.begin(), owned_.end(), c), owned_.end());
}

QString TComponent::PubText() const
{
    std::lock_guard<std::mutex> g(pubLock_);
    return pubText_;
}

double TComponent::PubValue() const
{
    std::lock_guard<std::mutex> g(pubLock_);
    return pubValue_;
}

double TComponent::PubMaxValue() const
{
    std::lock_guard<std::mutex> g(pubLock_);
    return pubMax_;
}

bool TComponent::PubChecked() const
{
    std::lock_guard<std::mutex> g(pubLock_);
    return pubChecked_;
}

bool TComponent::PubVisible() const
{
    std::lock_guard<std::mutex> g(pubLock_);
    return pubVisible_;
}

QString TComponent::PubCell(int col, int row) const
{
    std::lock_guard<std::mutex> g(pubLock_);
    // Rows may differ in length, so each column is checked against its own row; any pair out of
    // range gives an empty string.
    if (row < 0 || row >= pubCells_.size() || col < 0 || col >= pubCells_[row].size())
        return QString();
    return pubCells_[row][col];
}

int TComponent::PubColCount() const
{
    std::lock_guard<std::mutex> g(pubLock_);
    // The column count comes from the first row only.
    return pubCells_.isEmpty() ? 0 : int(pubCells_[0].size());
}

int TComponent::PubRowCount() const
{
    std::lock_guard<std::mutex> g(pubLock_);
    return int(pubCells_.size());
}

QStringList TComponent::PubLines() const
{
    std::lock_guard<std::mutex> g(pubLock_);
    return pubLines_;
}

// Publish* changes only the guarded copy; the caller keeps the widget in step, as SetText does.
void TComponent::PublishText(const QString &text)
{
    std::lock_guard<std::mutex> g(pubLock_);
    pubText_ = text;
}

void TComponent::PublishValue(double value)
{
    std::lock_guard<std::mutex> g(pubLock_);
    pubValue_ = value;
}

void TComponent::PublishMaxValue(double value)
{
    std::lock_guard<std::mutex> g(pubLock_);
    pubMax_ = value;
}

void TComponent::PublishChecked(bool checked)
{
    std::lock_guard<std::mutex> g(pubLock_);
    pubChecked_ = checked;
}

void TComponent::PublishVisible(bool visible)
{
    std::lock_guard<std::mutex> g(pubLock_);
    pubVisible_ = visible;
}

void TComponent::PublishCells(const QVector<QStringList> &rows)
{
    std::lock_guard<std::mutex> g(pubLock_);
    pubCells_ = rows;
}

void TComponent::PublishLines(const QStringList &lines)
{
    std::lock_guard<std::mutex> g(pubLock_);
    pubLines_ = lines;
}

void TComponent::PublishAppendedLine(const QString &line, int maxLines)
{
    std::lock_guard<std::mutex> g(pubLock_);
    pubText_ += QLatin1Char('\n');
    pubText_ += line;
    pubLines_.append(line);
    // Removing at the front moves no characters: the string and the list start further on, and
    // their next growth reuses the room.
    while (maxLines > 0 && pubLines_.size() > maxLines) {
        // A maxLines of 0 or less means no cap. Each dropped line removes its length plus its
        // newline from the front of the text, which assumes the text begins with the oldest line:
        // for "ab\nc" with lines ab, c and maxLines 1, 3 characters go, leaving "c".
        pubText_.remove(0, pubLines_.constFirst().size() + 1);
        pubLines_.removeFirst();
    }
}
