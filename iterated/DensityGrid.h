// SPDX-License-Identifier: GPL-3.0-or-later
// The fine grid of a density poster: S x S cells to each pixel of a picture
// laid out as an iterated-fractal window lays out its client area, each cell
// counting the points that land in it and summing their colours. A band of
// the grid's rows is held at a time, so that memory stays bounded.
#pragma once

#include "iterated/Frame.h"
#include "iterated/WorldLayout.h"

#include <cstdint>
#include <map>

// Where world points fall on the fine grid.
struct DensityGridShape {
    int columns = 0; // cells across: picture width x supersample
    int rows = 0;    // cells down: picture height x supersample
    int supersample = 1;
    // Fine-cell coordinates of a world point: x * cellsPerUnitX + offsetX; a
    // cell [i, i + 1) lies within the pixel whose centre is nearest.
    double cellsPerUnitX = 0;
    double cellsPerUnitY = 0; // negative: Y grows upward
    double offsetX = 0;
    double offsetY = 0;
};

DensityGridShape densityGridShape(const WorldLayout& layout, int supersample);

// One cell. A cell holds up to SpillCount points in these fields, so that the
// colour sums cannot overflow; beyond that its counts move to a wide cell of
// the band's own (see DensityBand).
struct DensityCell {
    uint32_t count = 0;
    uint32_t red = 0; // sums of the colours' channels, 0 to 255 each
    uint32_t green = 0;
    uint32_t blue = 0;
};
constexpr uint32_t SpillCount = 1u << 24;

struct WideDensityCell {
    uint64_t count = 0;
    uint64_t red = 0;
    uint64_t green = 0;
    uint64_t blue = 0;

    WideDensityCell& operator+=(const WideDensityCell& other)
    {
        count += other.count;
        red += other.red;
        green += other.green;
        blue += other.blue;
        return *this;
    }
    bool operator==(const WideDensityCell& other) const
    {
        return count == other.count && red == other.red && green == other.green && blue == other.blue;
    }
};

// Rows firstRow .. firstRow + rowCount - 1 of the grid, counted in cells that
// the band does not own: a poster keeps one block for all its bands, so that
// the memory is had (and faulted in) once.
class DensityBand {
public:
    // `cells`: rowCount x shape.columns cells, all zero.
    DensityBand(const DensityGridShape& shape, int firstRow, int rowCount, DensityCell* cells);

    const DensityGridShape& shape() const { return gridShape; }
    int firstRow() const { return first; }
    int rowCount() const { return count; }

    // Cells of a row of the band, 0-based within the band.
    DensityCell* row(int bandRow) { return &cells[static_cast<size_t>(bandRow) * gridShape.columns]; }
    const DensityCell* row(int bandRow) const
    {
        return &cells[static_cast<size_t>(bandRow) * gridShape.columns];
    }

    // Adds one point of the given colour channels to a cell; a cell that
    // reaches SpillCount moves its counts to its wide cell. Callers that
    // share a band each keep to cells of their own, and to spill tables of
    // their own (`spilled`, by the cell's place in the band).
    static void add(DensityCell& cell, size_t place, const uint8_t channels[3],
                    std::map<size_t, WideDensityCell>& spilled)
    {
        cell.red += channels[0];
        cell.green += channels[1];
        cell.blue += channels[2];
        if (++cell.count == SpillCount)
            spill(cell, place, spilled);
    }
    // Folds a spill table into the band's own; once the counting is over.
    void takeSpilled(std::map<size_t, WideDensityCell>& spilled);

    bool hasSpilled() const { return !wide.empty(); }
    // Everything a cell has counted, its spilled counts included.
    WideDensityCell total(int bandRow, int column) const;

    size_t placeOf(int bandRow, int column) const
    {
        return static_cast<size_t>(bandRow) * gridShape.columns + column;
    }

    // Bytes a band of `rowCount` rows holds.
    static size_t bytesFor(const DensityGridShape& shape, int rowCount);

private:
    static void spill(DensityCell& cell, size_t place, std::map<size_t, WideDensityCell>& spilled);

    DensityGridShape gridShape;
    int first;
    int count;
    DensityCell* cells;
    std::map<size_t, WideDensityCell> wide; // cells that passed SpillCount, by place
};
