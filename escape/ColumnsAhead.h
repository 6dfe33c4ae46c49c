// The columns of an escape-time picture computed ahead of the window that shows
// them: a batch of columns at a time on the shared worker pool, the next batch
// already under way while the window copies the current one, handed over one
// column at a time, in order, so that the window's picture never holds a
// column before the window has reached it.
#pragma once

#include "escape/PictureEngine.h"
#include "escape/WorkerPool.h"

#include <memory>
#include <vector>

class ColumnsAhead {
public:
    // Columns of a width x height client area showing props.
    ColumnsAhead(const WindowProperties& props, int width, int height);
    // Waits for a batch under way, which writes into this object.
    ~ColumnsAhead();
    ColumnsAhead(const ColumnsAhead&) = delete;
    ColumnsAhead& operator=(const ColumnsAhead&) = delete;

    int width() const { return engine.width(); }
    int height() const { return engine.height(); }

    // Copies column x into the picture (its rows within both heights), after
    // computing it and its batch when they are not ready yet. A column outside
    // the client area copies nothing.
    void present(const PixelBuffer& picture, int x);

private:
    struct Batch {
        int first = 0;
        int count = 0;
        std::vector<uint32_t> pixels; // one column after the other, each top to bottom
        bool holds(int x) const { return x >= first && x < first + count; }
    };

    std::function<void(int)> batchTasks(Batch& batch, int first);
    void finishNext();

    PictureEngine engine;
    Batch current;
    Batch next;                          // computed meanwhile by the pool
    std::shared_ptr<WorkerJob> nextJob;  // none when no batch is under way
};
