// SPDX-License-Identifier: GPL-3.0-or-later
#include "escape/DeepMandelbrotLanes.h"

#include "escape/DeepEngine.h"

void deepMandelbrotCounts(InstructionSet set, const double* a, const double* b, int count,
                          int limit, uint32_t* counts)
{
    switch (set) {
    case InstructionSet::Avx512:
        deepMandelbrotCountsAvx512(a, b, count, limit, counts);
        return;
    case InstructionSet::Avx2:
        deepMandelbrotCountsAvx2(a, b, count, limit, counts);
        return;
    case InstructionSet::Scalar:
        deepMandelbrotCountsScalar(a, b, count, limit, counts);
        return;
    }
}

void deepMandelbrotCountsScalar(const double* a, const double* b, int count, int limit,
                                uint32_t* counts)
{
    for (int i = 0; i < count; ++i)
        counts[i] = static_cast<uint32_t>(deepMandelbrotCount(a[i], b[i], limit));
}
