// SPDX-License-Identifier: GPL-3.0-or-later
// A window's own pixels on a scaled screen. Widget geometry and mouse events
// are in logical pixels; the fractal windows compute, draw and save their
// pictures in device pixels, so these convert between the two.
#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>

class QImage;
class QPainter;
class QWidget;

// Device pixels per logical pixel of the screen the widget is on; 1 unscaled.
double deviceRatioOf(const QWidget* widget);

// The widget's client size in device pixels, each side rounded as the
// window's backing store rounds it.
QSize deviceSizeOf(const QWidget* widget);

// A position in the widget, from logical to device pixels and back.
QPointF toDevicePixels(const QWidget* widget, QPointF logical);
QPointF toLogicalPixels(const QWidget* widget, QPointF device);

// The smallest logical rectangle that covers the given device pixels.
QRect logicalRectCovering(const QRect& device, double ratio);

// A length given in pixels of an unscaled screen, in device pixels at `ratio`:
// rounded to the nearest whole number (halves up); a length of one or more
// stays at least one.
int scaledPixels(int pixels, double ratio);

// Draws a picture made in device pixels at the top left of a widget's painter,
// one picture pixel on each device pixel.
void drawDevicePicture(QPainter& painter, const QImage& picture, double ratio);
