// SPDX-License-Identifier: GPL-3.0-or-later
#include "escape/DeepMandelbrotLanes.h"

#include "escape/DeepEngine.h"

void DeepMandelbrotCounts(InstructionSet set, const double* a, const double* b, int count,
                          int limit, uint32_t* counts)
{
    switch (set) {
    case InstructionSet::Avx512:
        DeepMandelbrotCountsAvx512(a, b, count, limit, counts);
        return;
    case InstructionSet::Avx2:
        DeepMandelbrotCountsAvx2(a, b, count, limit, counts);
        return;
    case InstructionSet::Scalar:
        DeepMandelbrotCountsScalar(a, b, count, limit, counts);
        return;
    }
}

void DeepMandelbrotCountsScalar(const double* a, const double* b, int count, int limit,
                                uint32_t* counts)
{
    for (int i = 0; i < count; ++i)
        counts[i] = static_cast<uint32_t>(DeepMandelbrotCount(a[i], b[i], limit));
}
