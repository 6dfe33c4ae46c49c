// SPDX-License-Identifier: GPL-3.0-or-later
#include "iterated/DensityGrid.h"

DensityGridShape densityGridShape(const WorldLayout& layout, int supersample)
{
    DensityGridShape shape;
    shape.columns = layout.width * supersample;
    shape.rows = layout.height * supersample;
    shape.supersample = supersample;
    // As a run plots: pixel x = (X - ScaleLeft) * width / ScaleWidth, the pixel
    // nearest to x lit; here each pixel is cut into S cells a side.
    const double pixelsPerUnitX = layout.width / static_cast<double>(layout.ScaleWidth);
    const double pixelsPerUnitY = layout.height / static_cast<double>(layout.ScaleHeight);
    shape.cellsPerUnitX = pixelsPerUnitX * supersample;
    shape.cellsPerUnitY = pixelsPerUnitY * supersample;
    shape.offsetX = (0.5 - layout.ScaleLeft * pixelsPerUnitX) * supersample;
    shape.offsetY = (0.5 - layout.ScaleTop * pixelsPerUnitY) * supersample;
    return shape;
}

DensityBand::DensityBand(const DensityGridShape& shape, int firstRow, int rowCount, DensityCell* cells)
    : gridShape(shape), first(firstRow), count(rowCount), cells(cells)
{
}

void DensityBand::spill(DensityCell& cell, size_t place, std::map<size_t, WideDensityCell>& spilled)
{
    spilled[place] += WideDensityCell{cell.count, cell.red, cell.green, cell.blue};
    cell = DensityCell();
}

void DensityBand::takeSpilled(std::map<size_t, WideDensityCell>& spilled)
{
    for (const auto& [place, cell] : spilled)
        wide[place] += cell;
    spilled.clear();
}

WideDensityCell DensityBand::total(int bandRow, int column) const
{
    const DensityCell& cell = row(bandRow)[column];
    WideDensityCell sum{cell.count, cell.red, cell.green, cell.blue};
    if (!wide.empty()) {
        const auto spilled = wide.find(placeOf(bandRow, column));
        if (spilled != wide.end())
            sum += spilled->second;
    }
    return sum;
}

size_t DensityBand::bytesFor(const DensityGridShape& shape, int rowCount)
{
    return static_cast<size_t>(shape.columns) * static_cast<size_t>(rowCount) * sizeof(DensityCell);
}
