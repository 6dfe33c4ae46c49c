// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures on a screen scaled by two: a point for every screen pixel, as
// sharp as the text beside them, not one point spread over a block of four.
#include "DesktopTest.h"

namespace {
// Neighbouring pixels that differ, counted separately for pairs that start on
// even and on odd columns. A picture drawn in 2 x 2 blocks has no differences
// inside its blocks, so one of the two counts is zero.
std::pair<int, int> edgesByColumnParity(const QImage& image)
{
    int even = 0, odd = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x + 1 < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(x + 1, y))
                ++(x % 2 == 0 ? even : odd);
    return {even, odd};
}
}

class ScaledScreen : public DesktopTest {
protected:
    std::map<std::string, std::string> programEnvironment() const override
    {
        return {{"QT_SCALE_FACTOR", "2"}};
    }
};

TEST_F(ScaledScreen, TheMandelbrotPictureHasAPointForEveryScreenPixel)
{
    startProgram();
    openMandelbrot();
    const ProbeEntry window = fractalWindows().front();
    // The right edge lies outside the set: coloured once the picture is done.
    const QRect rightEdge(window.rect.right() - 3, window.rect.top(), 3, window.rect.height());
    WAIT_FOR(x().screenshot(rightEdge).pixel(1, rightEdge.height() / 2) != qRgb(0, 0, 0),
             "the finished picture");
    // Away from the window's borders, around the set's edge where detail is.
    const QRect middle = window.rect.adjusted(window.rect.width() / 4, window.rect.height() / 4,
                                              -window.rect.width() / 4, -window.rect.height() / 4);
    const auto [even, odd] = edgesByColumnParity(x().screenshot(middle));
    ASSERT_GT(even + odd, 1000) << "no detail to judge; screen: " << shot("flat");
    EXPECT_GT(std::min(even, odd), std::max(even, odd) / 4)
        << "the picture is drawn in blocks (" << even << " / " << odd << "); screen: "
        << shot("blocks");
}

TEST_F(ScaledScreen, AnIteratedWindowDrawsItsFramesAtTheScreensResolution)
{
    startProgram();
    openCatalogueFractal(QStringLiteral("Basic Fractals"), QStringLiteral("Fern #1"));
    const ProbeEntry window = waitForControl("frmIterFrac");
    clickToolButton("Run Fractal");
    WAIT_FOR(control("frmIterFrac")->text.contains("[RUN]"), "the run");
    waitFor([] { return false; }, 2); // points gather
    clickToolButton("Stop");
    answer("n");
    const auto [even, odd] = edgesByColumnParity(x().screenshot(window.rect));
    ASSERT_GT(even + odd, 1000) << "screen: " << shot("flat");
    EXPECT_GT(std::min(even, odd), std::max(even, odd) / 4)
        << "the picture is drawn in blocks (" << even << " / " << odd << "); screen: "
        << shot("blocks");
}
