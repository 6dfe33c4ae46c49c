// SPDX-License-Identifier: GPL-3.0-or-later
// Deep Mandelbrot counts of many points at once, lane by lane exactly the
// double operations of deepMandelbrotCount, in the same order; nothing is
// fused or reordered. With limits in the thousands the counts of neighbouring
// points differ widely, so a lane whose point has finished takes the next point
// at once instead of idling until the slowest point of its group is done.
#pragma once

#include "escape/InstructionSet.h"

#include <cstdint>

// counts[i] = deepMandelbrotCount(a[i], b[i], limit) for i < count, with the
// given set, which must be one of availableInstructionSets().
void deepMandelbrotCounts(InstructionSet set, const double* a, const double* b, int count,
                          int limit, uint32_t* counts);

// The scalar steps alone: the fallback of every kernel where its set is missing.
void deepMandelbrotCountsScalar(const double* a, const double* b, int count, int limit,
                                uint32_t* counts);
// The vector kernels behind it, each built for its own instruction set.
void deepMandelbrotCountsAvx2(const double* a, const double* b, int count, int limit,
                              uint32_t* counts);
void deepMandelbrotCountsAvx512(const double* a, const double* b, int count, int limit,
                                uint32_t* counts);
