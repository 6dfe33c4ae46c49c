// SPDX-License-Identifier: GPL-3.0-or-later
#include "escape/ZoomPath.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
// Where x lies across the span, 0 at its low end and 1 at its high end.
double across(double x, double low, double high)
{
    // Also holds for a mirrored span, because numerator and denominator change sign together: 0.4
    // between 1.2 and -2.0 gives -0.8 / -3.2 = 0.25. The two ends must differ.
    return (x - low) / (high - low);
}
}

TEST(ZoomPath, TheFirstAndLastFramesAreTheViewsThemselves)
{
    const PlaneRegion from{-2.0, 1.2, 1.2, -1.2};
    const PlaneRegion to{-0.7436448, -0.7436430, 0.1318268, 0.1318250};
    // Frames count from 1, and the two end frames are compared without a tolerance, so rounding in
    // the interpolation must not reach them. Two frames make a film of just these ends.
    EXPECT_EQ(zoomFrameRegion(from, to, 1, 100), from);
    EXPECT_EQ(zoomFrameRegion(from, to, 100, 100), to);
    EXPECT_EQ(zoomFrameRegion(from, to, 1, 2), from);
    EXPECT_EQ(zoomFrameRegion(from, to, 2, 2), to);
}

// Every frame is the same factor narrower than the one before, and the point
// that both views put at the same place on the screen stays there.
TEST(ZoomPath, TheZoomSpeedIsConstantAndTheSharedPointStaysStill)
{
    const struct {
        const char* name;
        PlaneRegion from, to;
    } cases[] = {
        {"into seahorse valley", {-2.0, 1.2, 1.2, -1.2}, {-0.76, -0.73, 0.12, 0.09}},
        {"out again", {-0.76, -0.73, 0.12, 0.09}, {-2.0, 1.2, 1.2, -1.2}},
        {"other proportions", {-2.0, 2.0, 1.0, -1.0}, {0.1, 0.2, 0.5, 0.3}},
        {"mirrored both", {1.2, -2.0, -1.2, 1.2}, {-0.73, -0.76, 0.09, 0.12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlaneRegion& a = c.from;
        const PlaneRegion& b = c.to;
        // Solves (x - a.left) / a.width = (x - b.left) / b.width for x. With lefts -2 and 0.1 and
        // widths 4 and 0.1 this is (0.4 + 0.2) / 3.9, about 0.154. The widths must differ, or the
        // division has no result.
        const double stillA = (b.left * a.width() - a.left * b.width()) / (a.width() - b.width());
        const double stillB = (b.bottom * a.height() - a.bottom * b.height()) / (a.height() - b.height());
        const int frames = 25;
        // 25 frames have 24 steps between them, so the factor for one step is the 24th root of the
        // whole change in width.
        const double factor = std::pow(b.width() / a.width(), 1.0 / (frames - 1));
        for (int frame = 1; frame <= frames; ++frame) {
            const PlaneRegion r = zoomFrameRegion(a, b, frame, frames);
            EXPECT_NEAR(r.width() / a.width(), std::pow(factor, frame - 1), 1e-9) << frame;
            EXPECT_NEAR(across(stillA, r.left, r.right), across(stillA, a.left, a.right), 1e-9) << frame;
            EXPECT_NEAR(across(stillB, r.bottom, r.top), across(stillB, a.bottom, a.top), 1e-9) << frame;
        }
    }
}

TEST(ZoomPath, ViewsOfOneWidthMoveTheCentreEvenly)
{
    const PlaneRegion from{0.0, 1.0, 1.0, 0.0}, to{2.0, 3.0, 1.0, 0.0};
    // Equal widths leave no still point to zoom about, so the view slides instead. Frame 3 of 5 is
    // (3 - 1) / (5 - 1) = half of the way, which takes the left edge from 0 to 1.
    const PlaneRegion middle = zoomFrameRegion(from, to, 3, 5);
    EXPECT_DOUBLE_EQ(middle.left, 1.0);
    EXPECT_DOUBLE_EQ(middle.right, 2.0);
    EXPECT_DOUBLE_EQ(middle.top, 1.0);
    EXPECT_DOUBLE_EQ(middle.bottom, 0.0);
}

TEST(ZoomPath, EmptyOppositelyMirroredOrImmeasurablyDifferentViewsMakeNoFilm)
{
    const PlaneRegion view{-2.0, 1.0, 1.0, -1.0};
    // An empty result means that the film can be made; otherwise it holds the reason as text.
    EXPECT_FALSE(zoomPathProblem(view, {-1.0, -0.5, 0.5, 0.2}));
    // No width in the second view, then no height in the first.
    EXPECT_TRUE(zoomPathProblem(view, {-1.0, -1.0, 0.5, 0.2}));
    EXPECT_TRUE(zoomPathProblem({0.0, 1.0, 0.5, 0.5}, view));
    // Mirrored against the other view in one direction, first across, then down. Views mirrored
    // alike are accepted, as the frames tested above show.
    EXPECT_TRUE(zoomPathProblem(view, {1.0, -2.0, 1.0, -1.0}));
    EXPECT_TRUE(zoomPathProblem(view, {-2.0, 1.0, -1.0, 1.0}));
    // The widths are 2e-300 and 2e300. Each fits a double, but their ratio of 1e600 is far beyond
    // the largest one, about 1.8e308.
    const std::optional<std::string> far =
        zoomPathProblem({-1e-300, 1e-300, 1e-300, -1e-300}, {-1e300, 1e300, 1e300, -1e300});
    ASSERT_TRUE(far);
    EXPECT_EQ(*far, "the views differ in size by more than double precision can hold");
}
