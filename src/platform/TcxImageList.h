#pragma once
// A list of images of one size, for buttons that show an image instead of a caption.
#include "platform/TComponent.h"

#include <QIcon>
#include <QList>
#include <QObject>

class TcxImageList : public QObject, public TComponent {
    Q_OBJECT
public:
    explicit TcxImageList(TComponent *owner)
        : QObject(owner ? owner->AsObject() : nullptr), TComponent(owner, this)
    {
    }

    void Add(const QIcon &image) { images_ << image; }
    int Count() const { return int(images_.size()); }
    QIcon Image(int index) const { return images_.value(index); }

private:
    QList<QIcon> images_;
};
