// SPDX-License-Identifier: GPL-3.0-or-later
// The message a second start sends the running program: the files to open.
// It comes from another process, so its reading trusts nothing in it.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Longest message read; a longer one is refused whole.
constexpr size_t HandoffMessageCap = 1 << 20;
// Most files in one message.
constexpr size_t HandoffFileCap = 1000;

// A first line naming the message, then each absolute path ended by a zero
// byte (a byte no path can hold).
std::string encodeHandoff(const std::vector<std::string>& absolutePaths);

// The paths of a whole message; nothing when it is not one, is too long,
// or names a path that is empty or not absolute.
std::optional<std::vector<std::string>> decodeHandoff(const std::string& message);
