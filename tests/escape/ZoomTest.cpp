// SPDX-License-Identifier: GPL-3.0-or-later
#include "escape/Zoom.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
// Checks how a rectangle of pixels becomes a new region and how zooming out widens one. The
// expected edges are worked out again with particular float and double steps and compared exactly,
// because rounding at another point can change the last bit. Both functions return an optional
// that is empty when an edge does not fit a float, so the tests look at that before they read an
// edge. The pixel corners come first in a call, followed by the width and height of the client
// area.
WindowProperties mandelbrot()
{
    WindowProperties props;
    props.FractalType = MandelbrotSetType;
    SetDefaultRegion(props);
    return props;
}
}

TEST(Zoom, DraggedRectangleBecomesTheRegionWithFloatAndDoubleSteps)
{
    const WindowProperties props = mandelbrot();
    const std::optional<WindowProperties> zoomed = zoomedIn(props, 40, 30, 200, 150, 420, 360);
    ASSERT_TRUE(zoomed);
    // Across: step per pixel, product and sum each rounded to a float.
    const float sx = static_cast<float>((static_cast<double>(props.Right) - props.Left) / 420);
    // The product is formed in double and rounded to a float before it is added to Left; leaving
    // out this rounding could give another last bit.
    const float leftOffset = static_cast<float>(40.0 * sx);
    const float rightOffset = static_cast<float>(200.0 * sx);
    EXPECT_EQ(zoomed->Left, static_cast<float>(static_cast<double>(props.Left) + leftOffset));
    EXPECT_EQ(zoomed->Right, static_cast<float>(static_cast<double>(props.Left) + rightOffset));
    // Down: in double precision, rounded once at the end.
    const double sy = (static_cast<double>(props.Top) - props.Bottom) / 360;
    // Pixel rows count downwards from Top, so the larger row, 150, gives the lower edge.
    EXPECT_EQ(zoomed->Top, static_cast<float>(props.Top - 30 * sy));
    EXPECT_EQ(zoomed->Bottom, static_cast<float>(props.Top - 150 * sy));
    EXPECT_EQ(zoomed->FractalType, MandelbrotSetType);
}

TEST(Zoom, DragDirectionDoesNotMatter)
{
    const WindowProperties props = mandelbrot();
    const auto forward = zoomedIn(props, 10, 20, 110, 90, 400, 300);
    ASSERT_TRUE(forward);
    // The corners are put in order separately across and down, so the four ways to drag one
    // rectangle give equal results.
    EXPECT_EQ(zoomedIn(props, 110, 90, 10, 20, 400, 300), forward);
    EXPECT_EQ(zoomedIn(props, 10, 90, 110, 20, 400, 300), forward);
    EXPECT_EQ(zoomedIn(props, 110, 20, 10, 90, 400, 300), forward);
}

TEST(Zoom, AClickWithoutADragGivesARegionOfZeroSize)
{
    const auto point = zoomedIn(mandelbrot(), 123, 77, 123, 77, 400, 300);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->Left, point->Right);
    EXPECT_EQ(point->Top, point->Bottom);
    // Zooming out keeps it: (3a - a) / 2 = a.
    EXPECT_EQ(zoomedOut(*point), point);
}

TEST(Zoom, DraggingPastTheClientAreaReachesBeyondTheRegion)
{
    const WindowProperties props = mandelbrot();
    // Corners outside the 400 by 300 client area are not clamped to it: -50 and 450 reach 50
    // pixels past either side.
    const auto wide = zoomedIn(props, -50, -20, 450, 330, 400, 300);
    ASSERT_TRUE(wide);
    EXPECT_LT(wide->Left, props.Left);
    EXPECT_GT(wide->Right, props.Right);
    EXPECT_GT(wide->Top, props.Top);
    EXPECT_LT(wide->Bottom, props.Bottom);
}

TEST(Zoom, MirroredRegionsKeepTheirOrder)
{
    WindowProperties mirrored = mandelbrot();
    std::swap(mirrored.Left, mirrored.Right);
    std::swap(mirrored.Top, mirrored.Bottom);
    const auto zoomed = zoomedIn(mirrored, 10, 10, 100, 80, 400, 300);
    ASSERT_TRUE(zoomed);
    // The order is kept because the step per pixel turns negative with the region, while the
    // corners are ordered as pixels and not as edges.
    EXPECT_GT(zoomed->Left, zoomed->Right);
    EXPECT_LT(zoomed->Top, zoomed->Bottom);
    const auto out = zoomedOut(mirrored);
    ASSERT_TRUE(out);
    EXPECT_GT(out->Left, out->Right);
}

TEST(Zoom, ZoomOutDoublesTheRegionAboutItsCentre)
{
    WindowProperties props;
    props.FractalType = CosineFractalType;
    SetDefaultRegion(props);
    const auto out = zoomedOut(props);
    ASSERT_TRUE(out);
    // Each edge moves out by half the extent: (3 * -2 - 2) / 2 = -4.
    EXPECT_EQ(out->Left, -4.0f);
    EXPECT_EQ(out->Right, 4.0f);
    EXPECT_EQ(out->Top, 4.0f);
    EXPECT_EQ(out->Bottom, -4.0f);
    const WindowProperties m = mandelbrot();
    const auto mOut = zoomedOut(m);
    ASSERT_TRUE(mOut);
    // The sum is formed in double and rounded once. With edges -11/6 and 5/6 the left one becomes
    // about -3.167, half a width further out.
    EXPECT_EQ(mOut->Left, static_cast<float>((3.0 * m.Left - m.Right) / 2));
    EXPECT_EQ(mOut->Right, static_cast<float>((3.0 * m.Right - m.Left) / 2));
    EXPECT_EQ(mOut->Top, static_cast<float>((3.0 * m.Top - m.Bottom) / 2));
    EXPECT_EQ(mOut->Bottom, static_cast<float>((3.0 * m.Bottom - m.Top) / 2));
}

TEST(Zoom, EdgesBeyondAFloatAreRefused)
{
    const float huge = std::numeric_limits<float>::max();
    WindowProperties props = mandelbrot();
    props.Left = -huge;
    props.Right = huge;
    // The rectangle's right edge lands past the largest float.
    EXPECT_FALSE(zoomedIn(props, 0, 0, 500, 100, 400, 300));
    // Here (3 * huge + huge) / 2 is twice the largest float.
    EXPECT_FALSE(zoomedOut(props));
    props.Left = -1;
    props.Right = 1;
    props.Top = huge;
    props.Bottom = -huge;
    // Row -100 lies a third of the height above the top, and the height is 2 * huge, so Top would
    // be about 1.67 * huge.
    EXPECT_FALSE(zoomedIn(props, 0, -100, 10, 10, 400, 300));
    // The same region is accepted from row 0: its top edge is exactly huge, which still fits. What
    // counts is the resulting edge, not the size of the region it came from.
    EXPECT_TRUE(zoomedIn(props, 0, 0, 10, 10, 400, 300));
}
