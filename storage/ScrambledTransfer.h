// SPDX-License-Identifier: GPL-3.0-or-later
// Copying a file byte by byte through the substitution, in either direction.
#pragma once

#include "storage/FileProblem.h"
#include "storage/TransferProgress.h"

#include <string>

enum class Substitution { Scramble, Unscramble };

// How a transfer went: what stopped the reading of the source or the writing
// of the destination, none for either when the whole file was copied.
struct TransferResult {
    FileProblem source;
    FileProblem destination;
    bool failed() const { return source.any() || destination.any(); }
};

// Copies source to destination, mapping each byte; the destination has exactly
// the source's length. The source must be a regular file within the read
// limit. The destination is written beside its old self and replaces it only
// when complete: after a failure a destination that existed is unchanged and
// none is left where there was none.
TransferResult transferFile(const std::string& source, const std::string& destination,
                            Substitution substitution, TransferProgress& progress);
