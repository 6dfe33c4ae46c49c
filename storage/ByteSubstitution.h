// SPDX-License-Identifier: GPL-3.0-or-later
// The byte substitution through which every stored file is written: a fixed
// one-to-one mapping of the 256 byte values. Changing it makes every stored
// file written so far unreadable, so it never changes.
#pragma once

#include <string>

unsigned char ScrambleChar(unsigned char plain);
unsigned char UnscrambleChar(unsigned char stored);

std::string scrambleBytes(std::string plain);
std::string unscrambleBytes(std::string stored);
