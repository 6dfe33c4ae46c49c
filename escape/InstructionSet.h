// SPDX-License-Identifier: GPL-3.0-or-later
// The vector instruction sets the escape-time engines can use, chosen at run
// time from what the processor offers, so that one build runs everywhere.
#pragma once

#include <vector>

enum class InstructionSet {
    Scalar, // one point at a time
    Avx2,   // groups of four double lanes
    Avx512, // groups of eight double lanes
};

// Every set this processor (and its operating system) can run, Scalar first.
std::vector<InstructionSet> availableInstructionSets();
// The widest of them.
InstructionSet bestInstructionSet();
const char* instructionSetName(InstructionSet set);
