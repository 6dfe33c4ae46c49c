// SPDX-License-Identifier: GPL-3.0-or-later
// The stored-file subcommands of quintara-tool, for people who write or
// inspect extension, frames and window property files by hand.
#pragma once

#include <string>
#include <vector>

// pack PLAIN STORED: STORED from PLAIN through the byte substitution alone.
int runPack(const std::vector<std::string>& arguments);
// unpack STORED PLAIN: the inverse of pack.
int runUnpack(const std::vector<std::string>& arguments);
// stamp PLAIN STORED KIND: the header section for KIND, then PLAIN, stored.
int runStamp(const std::vector<std::string>& arguments);
// check STORED KIND: the program's header check; the message and status 1 when it fails.
int runCheck(const std::vector<std::string>& arguments);
// get PLAIN SECTION KEY: the value as the program reads it, ERR when missing.
int runGet(const std::vector<std::string>& arguments);
