#include "escape/ColumnsAhead.h"

#include "escape/WorkerPool.h"

#include <algorithm>

namespace {
// Columns per batch: under a millisecond of Mandelbrot work, a few of cosine work.
constexpr int BatchColumns = 64;
// Columns per task: whole cache lines of the batch to each thread.
constexpr int TaskColumns = 16;
}

ColumnsAhead::ColumnsAhead(const WindowProperties& props, int width, int height)
    : engine(props, width, height),
      batch(static_cast<size_t>(BatchColumns) * std::max(0, height))
{
}

void ColumnsAhead::computeBatch(int first)
{
    batchFirst = first;
    batchCount = std::min(BatchColumns, width() - first);
    const PixelBuffer columns{batch.data(), BatchColumns, height(), BatchColumns};
    const int tasks = (batchCount + TaskColumns - 1) / TaskColumns;
    WorkerPool::shared().forEach(tasks, [&](int task) {
        const int end = std::min(batchCount, (task + 1) * TaskColumns);
        for (int column = task * TaskColumns; column < end; ++column)
            engine.fillColumn(columns, batchFirst + column, column);
    });
}

void ColumnsAhead::present(const PixelBuffer& picture, int x)
{
    if (!engine.draws() || x < 0 || x >= width() || x >= picture.width)
        return;
    if (x < batchFirst || x >= batchFirst + batchCount)
        computeBatch(x);
    const int rows = std::min(height(), picture.height);
    const uint32_t* source = batch.data() + (x - batchFirst);
    for (int y = 0; y < rows; ++y, source += BatchColumns)
        picture.at(x, y) = *source;
}
