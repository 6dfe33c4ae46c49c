// SPDX-License-Identifier: GPL-3.0-or-later
// What a screenshot shows, in the few measures the scenarios need.
#pragma once

#include <QImage>
#include <QRect>

// Pixels within `area` whose colour is within `tolerance` of `colour` on every channel.
int pixelsOfColour(const QImage& image, const QRect& area, QRgb colour, int tolerance = 8);
// How many different colours `area` holds.
int distinctColours(const QImage& image, const QRect& area);
// Pixels darker than the form's background: the ink of text.
int inkPixels(const QImage& image, const QRect& area);
// The part of `area` that lies on the screen.
QRect onScreen(const QImage& image, const QRect& area);
