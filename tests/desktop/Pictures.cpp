// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pictures.h"

#include <QSet>
#include <cstdlib>

QRect onScreen(const QImage& image, const QRect& area)
{
    return area.intersected(image.rect());
}

int pixelsOfColour(const QImage& image, const QRect& area, QRgb colour, int tolerance)
{
    int count = 0;
    const QRect r = onScreen(image, area);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) <= tolerance &&
                std::abs(qGreen(p) - qGreen(colour)) <= tolerance &&
                std::abs(qBlue(p) - qBlue(colour)) <= tolerance)
                ++count;
        }
    return count;
}

int distinctColours(const QImage& image, const QRect& area)
{
    QSet<QRgb> colours;
    const QRect r = onScreen(image, area);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

int inkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect r = onScreen(image, area);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 140)
                ++count;
    return count;
}
