// SPDX-License-Identifier: GPL-3.0-or-later
// How the tool's picture commands read their arguments: options given as
// "--name value" or "--name=value", whole numbers within a range, picture
// sizes, and the refusal that names the argument and what it accepts, then
// the usage line.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What is wrong with the arguments, in one line that names the argument and
// what it accepts; none when all is well.
using Problem = std::optional<std::string>;

// Pixel coordinates are 16-bit in the windows; the pictures keep to that.
constexpr int MaxPictureSide = 32767;

// "quintara-tool COMMAND: PROBLEM", then "usage: quintara-tool USAGE", on
// standard error; returns exit status 2.
int refuseArguments(const char* command, const std::string& problem, const char* usage);

// Options that take a value, each with the slot it goes into, and options that
// stand alone (flags). Everything that does not start with '-' is positional.
using ValueOptions = std::vector<std::pair<const char*, std::optional<std::string>*>>;
using FlagOptions = std::initializer_list<std::pair<const char*, bool*>>;
Problem readOptions(const std::vector<std::string>& arguments, const ValueOptions& values,
                    FlagOptions flags, std::vector<std::string>& positional);

// The first of the named options that was given, for "cannot be used with".
using GivenOptions =
    std::initializer_list<std::pair<const char*, const std::optional<std::string>*>>;
Problem notWith(const char* mode, GivenOptions given);

// Plain decimal digits, at most `largest`.
std::optional<uint64_t> wholeNumber(const std::string& digits, uint64_t largest);

// A whole number from `least` to `largest`, or the line that says what is wanted.
Problem readWholeNumber(const char* option, const std::string& text, uint64_t least,
                        uint64_t largest, uint64_t& value);

// WIDTHxHEIGHT, each side from 1 to MaxPictureSide.
Problem parseSize(const std::string& text, int& width, int& height);

// True when the text ends in `ending` (lower case), in any letter case, after
// at least one other character.
bool endsWithNoCase(const std::string& text, const char* ending);
