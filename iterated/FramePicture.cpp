#include "iterated/FramePicture.h"

#include "iterated/ClipSegment.h"

#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace {
// Lines are cut a little beyond the picture's edges, so their visible part is
// drawn as if uncut while far-away ends never reach the rasteriser.
constexpr double ClipMargin = 64;
// Arrow heads whose apex lies farther out cannot reach the picture.
constexpr int HeadReach = 16;

QPoint wholePixel(PixelPosition position)
{
    return {static_cast<int>(RoundHalfEven(position.x)), static_cast<int>(RoundHalfEven(position.y))};
}

QPen onePixelPen(QRgb colour, LineStyle style)
{
    QPen pen(QColor::fromRgb(colour), 0);
    pen.setStyle(style == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    return pen;
}
}

void FramePicture::resize(QSize size)
{
    if (size == picture.size())
        return;
    QImage resized;
    if (!size.isEmpty()) {
        resized = QImage(size, QImage::Format_RGB32);
        resized.fill(Qt::black);
        if (!picture.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(0, 0, picture);
        }
    }
    picture = resized;
    worldLayout = LayOutWorld(size.width(), size.height());
    dirty = picture.rect();
}

void FramePicture::clear(QRgb colour)
{
    if (picture.isNull())
        return;
    picture.fill(colour);
    touch(picture.rect());
}

void FramePicture::drawLine(PixelPosition from, PixelPosition to, QRgb colour, LineStyle style,
                            DrawMode mode)
{
    if (picture.isNull())
        return;
    const PixelBox box{-ClipMargin, -ClipMargin, picture.width() + ClipMargin,
                       picture.height() + ClipMargin};
    const auto visible = ClipSegment({from, to}, box);
    if (!visible)
        return;
    const QPoint a = wholePixel(visible->from);
    const QPoint b = wholePixel(visible->to);
    QPainter painter(&picture);
    if (mode == DrawMode::Xor)
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(onePixelPen(colour, style));
    painter.drawLine(a, b);
    touch(QRect(a, b).normalized().adjusted(-1, -1, 1, 1));
}

void FramePicture::drawLine(WorldPoint from, WorldPoint to, QRgb colour, LineStyle style,
                            DrawMode mode)
{
    if (worldLayout)
        drawLine(worldLayout->toPixel(from), worldLayout->toPixel(to), colour, style, mode);
}

void FramePicture::fillTriangle(const ArrowHead& head, QRgb colour)
{
    if (picture.isNull())
        return;
    const QRect reach = picture.rect().adjusted(-HeadReach, -HeadReach, HeadReach, HeadReach);
    if (!reach.contains(head.apex.x, head.apex.y))
        return;
    const QPolygon triangle({QPoint(head.apex.x, head.apex.y), QPoint(head.corner1.x, head.corner1.y),
                             QPoint(head.corner2.x, head.corner2.y)});
    QPainter painter(&picture);
    painter.setPen(onePixelPen(colour, LineStyle::Solid));
    painter.setBrush(QColor::fromRgb(colour));
    painter.drawPolygon(triangle, Qt::OddEvenFill);
    touch(triangle.boundingRect().adjusted(-1, -1, 1, 1));
}

void FramePicture::setPixel(WorldPoint point, QRgb colour)
{
    if (!worldLayout)
        return;
    const PixelPosition position = worldLayout->toPixel(point);
    if (!(std::fabs(position.x) < 1e9 && std::fabs(position.y) < 1e9))
        return; // also far-away and non-finite points
    const QPoint pixel = wholePixel(position);
    if (!picture.rect().contains(pixel))
        return;
    const int x = pixel.x(), y = pixel.y();
    picture.setPixel(x, y, colour);
    touch(QRect(x, y, 1, 1));
}

QRect FramePicture::takeDirty()
{
    const QRect changed = dirty;
    dirty = QRect();
    return changed;
}

void FramePicture::touch(const QRect& area)
{
    dirty |= area & picture.rect();
}
