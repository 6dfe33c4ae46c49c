// Copying a file byte by byte through the substitution, in either direction.
#pragma once

#include "storage/TransferProgress.h"

#include <string>

enum class Substitution { Scramble, Unscramble };

// Copies source to destination, mapping each byte; the destination has exactly
// the source's length. Returns true when it failed. The destination is written
// beside its old self and replaces it only when complete: after a failure a
// destination that existed is unchanged and none is left where there was none.
bool transferFile(const std::string& source, const std::string& destination,
                  Substitution substitution, TransferProgress& progress);
