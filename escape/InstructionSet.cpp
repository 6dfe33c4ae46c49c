// SPDX-License-Identifier: GPL-3.0-or-later
#include "escape/InstructionSet.h"

std::vector<InstructionSet> availableInstructionSets()
{
    std::vector<InstructionSet> sets{InstructionSet::Scalar};
#if defined(__x86_64__) || defined(__i386__)
    // The checks include the operating system's saving of the wide registers.
    if (__builtin_cpu_supports("avx2"))
        sets.push_back(InstructionSet::Avx2);
    if (__builtin_cpu_supports("avx512f"))
        sets.push_back(InstructionSet::Avx512);
#endif
    return sets;
}

InstructionSet bestInstructionSet()
{
    static const InstructionSet best = availableInstructionSets().back();
    return best;
}

const char* instructionSetName(InstructionSet set)
{
    switch (set) {
    case InstructionSet::Avx2:
        return "AVX2";
    case InstructionSet::Avx512:
        return "AVX-512";
    case InstructionSet::Scalar:
        break;
    }
    return "scalar";
}
