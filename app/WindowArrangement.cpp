#include "app/WindowArrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
QList<QMdiSubWindow*> windowsWhere(QMdiArea* area, bool minimized)
{
    QList<QMdiSubWindow*> result;
    for (QMdiSubWindow* window : area->subWindowList(QMdiArea::CreationOrder))
        if (window->isVisible() && window->isMinimized() == minimized)
            result << window;
    return result;
}

int iconHeight(QMdiArea* area)
{
    const QList<QMdiSubWindow*> icons = windowsWhere(area, true);
    return icons.isEmpty() ? 0 : icons.front()->height();
}

// Lines the minimised windows up along the bottom edge, left to right.
void arrangeIcons(QMdiArea* area)
{
    const QRect client = area->viewport()->rect();
    int left = 0;
    int top = client.bottom() + 1 - iconHeight(area);
    for (QMdiSubWindow* icon : windowsWhere(area, true)) {
        if (left > 0 && left + icon->width() > client.width()) {
            left = 0;
            top -= icon->height();
        }
        icon->move(left, top);
        left += icon->width();
    }
}
}

QList<QRect> tileRects(int count, const QRect& area, bool horizontal)
{
    QList<QRect> rects;
    const int extent = horizontal ? area.height() : area.width();
    for (int i = 0; i < count; ++i) {
        const int start = extent * i / count;
        const int end = extent * (i + 1) / count;
        if (horizontal)
            rects << QRect(area.left(), area.top() + start, area.width(), end - start);
        else
            rects << QRect(area.left() + start, area.top(), end - start, area.height());
    }
    return rects;
}

void arrangeSubWindows(QMdiArea* area, int arrangement)
{
    switch (arrangement) {
    case 0:
        area->cascadeSubWindows();
        return;
    case 1:
    case 2: {
        const QList<QMdiSubWindow*> windows = windowsWhere(area, false);
        QRect client = area->viewport()->rect();
        client.setHeight(client.height() - iconHeight(area)); // icons keep their row
        const QList<QRect> rects = tileRects(windows.size(), client, arrangement == 1);
        for (int i = 0; i < windows.size(); ++i) {
            if (windows[i]->isMaximized())
                windows[i]->showNormal();
            windows[i]->setGeometry(rects[i]);
        }
        return;
    }
    case 3:
        arrangeIcons(area);
        return;
    default:
        return;
    }
}
