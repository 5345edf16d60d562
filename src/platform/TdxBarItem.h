#pragma once
// What a bar item is on a bar or sub-menu: the menu entry that stands for it.
class QAction;

class TdxBarItem {
public:
    virtual ~TdxBarItem() = default;
    virtual QAction *MenuAction() = 0;
};
