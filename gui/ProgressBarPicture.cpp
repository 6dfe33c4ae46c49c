// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ProgressBarPicture.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

ProgressBarPicture::ProgressBarPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picStatus"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProgressBarPicture::resizeEvent(QResizeEvent*)
{
    image = QImage(size(), QImage::Format_RGB32);
    image.fill(background);
}

void ProgressBarPicture::drawProgress(double fraction, const QString& text)
{
    if (image.size() != size())
        image = QImage(size(), QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(font());
    painter.setPen(foreground);
    const QFontMetrics metrics(font());
    const int left = (image.width() - metrics.horizontalAdvance(text)) / 2;
    const int top = (image.height() - metrics.height()) / 2;
    painter.drawText(left, top + metrics.ascent(), text);

    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    if (fraction > 0) {
        painter.fillRect(QRect(0, 0, filledWidth(fraction), image.height()), foreground);
    } else {
        // Filling with the background under this pen leaves the bar as it is.
        painter.fillRect(image.rect(), background);
    }
}

int ProgressBarPicture::filledWidth(double fraction) const
{
    if (!(fraction > 0))
        return 0;
    return static_cast<int>(std::lround(width() * std::min(fraction, 1.0)));
}

void ProgressBarPicture::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), image, event->rect());
}
