// The columns of an escape-time picture computed ahead of the window that shows
// them: a batch of columns at a time on the shared worker pool, kept aside and
// handed over one column at a time, in order, so that the window's picture
// never holds a column before the window has reached it.
#pragma once

#include "escape/PictureEngine.h"

#include <vector>

class ColumnsAhead {
public:
    // Columns of a width x height client area showing props.
    ColumnsAhead(const WindowProperties& props, int width, int height);

    int width() const { return engine.width(); }
    int height() const { return engine.height(); }

    // Copies column x into the picture (its rows within both heights), after
    // computing it and the next batch of columns when they are not ready yet.
    // A column outside the client area copies nothing.
    void present(const PixelBuffer& picture, int x);

private:
    void computeBatch(int first);

    PictureEngine engine;
    int batchFirst = 0;
    int batchCount = 0;
    std::vector<uint32_t> batch; // BatchColumns wide, one row per picture row
};
