#include "iterated/FramePicture.h"

#include "iterated/ClipSegment.h"
#include "iterated/FrameColor.h"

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

std::optional<std::pair<QPoint, QPoint>> FramePicture::visiblePart(PixelPosition from,
                                                                   PixelPosition to) const
{
    const PixelBox box{-ClipMargin, -ClipMargin, picture.width() + ClipMargin,
                       picture.height() + ClipMargin};
    const auto visible = ClipSegment({from, to}, box);
    if (!visible)
        return std::nullopt;
    return std::make_pair(wholePixel(visible->from), wholePixel(visible->to));
}

void FramePicture::drawLine(PixelPosition from, PixelPosition to, QRgb colour, LineStyle style,
                            DrawMode mode)
{
    if (picture.isNull())
        return;
    const auto visible = visiblePart(from, to);
    if (!visible)
        return;
    const auto [a, b] = *visible;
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

PointCanvas FramePicture::pointCanvas()
{
    if (picture.isNull() || !worldLayout)
        return {};
    touch(picture.rect());
    // bits() makes the pixels this picture's own, should a copy share them.
    return PointCanvasOf(reinterpret_cast<uint32_t*>(picture.bits()),
                         static_cast<int>(picture.bytesPerLine() / sizeof(uint32_t)), *worldLayout);
}

void FramePicture::drawOutlines(const std::vector<Frame>& parallelograms)
{
    if (picture.isNull() || !worldLayout)
        return;
    QPainter painter(&picture);
    QRgb current = 0;
    painter.setPen(onePixelPen(current, LineStyle::Solid));
    for (const Frame& shape : parallelograms) {
        const QRgb colour = qRgbOfColorValue(shape.Color);
        if (colour != current) {
            current = colour;
            painter.setPen(onePixelPen(current, LineStyle::Solid));
        }
        const PixelPosition vertex = worldLayout->toPixel(shape.Vertex);
        const PixelPosition point1 = worldLayout->toPixel(shape.Point1);
        const PixelPosition point2 = worldLayout->toPixel(shape.Point2);
        const PixelPosition corner = worldLayout->toPixel(FourthCorner(shape));
        const std::pair<PixelPosition, PixelPosition> sides[] = {
            {vertex, point1}, {vertex, point2}, {point1, corner}, {point2, corner}};
        for (const auto& [from, to] : sides)
            if (const auto visible = visiblePart(from, to))
                painter.drawLine(visible->first, visible->second);
    }
    touch(picture.rect());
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
