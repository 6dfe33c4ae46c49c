#include "escape/ColumnsAhead.h"

#include <algorithm>

namespace {
// Columns per batch: under a millisecond of Mandelbrot work, a few of cosine work.
constexpr int BatchColumns = 64;
// Columns per task: a few, so that the threads share a batch evenly.
constexpr int TaskColumns = 16;
constexpr int TasksPerBatch = BatchColumns / TaskColumns;
}

ColumnsAhead::ColumnsAhead(const WindowProperties& props, int width, int height)
    : engine(props, width, height)
{
    current.pixels.resize(static_cast<size_t>(BatchColumns) * std::max(0, height));
    next.pixels.resize(current.pixels.size());
}

ColumnsAhead::~ColumnsAhead()
{
    finishNext();
}

void ColumnsAhead::finishNext()
{
    if (nextJob)
        nextJob->wait();
    nextJob.reset();
}

// The tasks that fill `batch` with the columns from `first` on.
std::function<void(int)> ColumnsAhead::batchTasks(Batch& batch, int first)
{
    batch.first = first;
    batch.count = std::max(0, std::min(BatchColumns, width() - first));
    return [this, &batch](int task) {
        const int end = std::min(batch.count, (task + 1) * TaskColumns);
        for (int column = task * TaskColumns; column < end; ++column)
            engine.fillColumn(batch.pixels.data() + static_cast<size_t>(column) * height(),
                              batch.first + column);
    };
}

void ColumnsAhead::present(const PixelBuffer& picture, int x)
{
    if (!engine.draws() || x < 0 || x >= width() || x >= picture.width)
        return;
    if (!current.holds(x)) {
        finishNext();
        if (next.holds(x)) {
            std::swap(current, next);
        } else {
            WorkerPool::shared().forEach(TasksPerBatch, batchTasks(current, x));
        }
        next.count = 0;
        const int following = current.first + current.count;
        if (following < width())
            nextJob = WorkerPool::shared().start(TasksPerBatch, batchTasks(next, following));
    }
    const int rows = std::min(height(), picture.height);
    const uint32_t* source = current.pixels.data() + static_cast<size_t>(x - current.first) * height();
    for (int y = 0; y < rows; ++y)
        picture.at(x, y) = source[y];
}
