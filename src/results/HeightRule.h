#pragma once

#include <QWidget>

// The resize rule of the history and statistics windows: below `minHeight` the window springs back
// to its last height; otherwise the one table that grows (`grows`) takes the whole change in
// height and every other control moves down or up with the window's bottom. Returns the height to
// remember as the last one.
template <typename Grows>
int followHeight(QWidget &window, int lastHeight, int minHeight, Grows grows)
{
    if (window.height() < minHeight) {
        window.resize(window.width(), lastHeight);
        return lastHeight;
    }
    const int d = window.height() - lastHeight;
    for (QWidget *child : window.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        if (grows(child))
            child->resize(child->width(), child->height() + d);
        else
            child->move(child->x(), child->y() + d);
    }
    return window.height();
}
