// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ToolArguments.h"

#include <cstdio>
#include <cstring>

// Sorts the raw arguments into slots and turns their texts into numbers and sizes. Failures travel
// upward as a Problem, the first one found ending the work, until a command hands it to
// refuseArguments, which prints it and supplies the exit status. The readers that store a number
// or a size write it only on success.
int refuseArguments(const char* command, const std::string& problem, const char* usage)
{
    std::fprintf(stderr, "quintara-tool %s: %s\nusage: quintara-tool %s\n", command,
                 problem.c_str(), usage);
    return 2;
}

namespace {
// For --size this accepts "--size" and "--size=640x480" but not "--sizes", because the name must
// end there or be followed by an equals sign.
bool named(const std::string& argument, const char* option)
{
    return argument == option || argument.rfind(std::string(option) + "=", 0) == 0;
}
}

Problem readOptions(const std::vector<std::string>& arguments, const ValueOptions& values,
                    FlagOptions flags, std::vector<std::string>& positional)
{
    // An option given twice keeps its last value. A flag matches only by its exact name, so it
    // takes no "=value".
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool* flag = nullptr;
        for (auto [option, slot] : flags)
            if (argument == option)
                flag = slot;
        std::optional<std::string>* target = nullptr;
        std::string name;
        for (auto [option, slot] : values)
            if (named(argument, option))
                target = slot, name = option;
        // The value in the next argument is taken whatever it starts with, so "--centre -0.5,0"
        // works although the value begins with '-'.
        if (flag) {
            *flag = true;
        } else if (target) {
            // "--name=value", or the value in the next argument.
            if (argument != name)
                *target = argument.substr(name.size() + 1);
            else if (i + 1 < arguments.size())
                *target = arguments[++i];
            else
                return name + ": needs a value";
        } else if (argument.size() > 1 && argument[0] == '-') {
            // A lone "-" and an empty argument do not come here; both count as positional.
            return argument + ": unknown option";
        } else {
            positional.push_back(argument);
        }
    }
    return std::nullopt;
}

// The order of the list decides which option is named when several were given.
Problem notWith(const char* mode, GivenOptions given)
{
    for (const auto& [name, value] : given)
        if (value->has_value())
            return std::string(name) + " cannot be used with " + mode;
    return std::nullopt;
}

std::optional<uint64_t> wholeNumber(const std::string& digits, uint64_t largest)
{
    // UINT64_MAX has 20 digits. Longer texts are refused even when the extra digits are leading
    // zeros.
    if (digits.empty() || digits.size() > 20)
        return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, as the product could wrap round. For 18446744073709551615 the
        // last digit is 5 and the limit 1844674407370955161, just reached; a last digit of 6
        // lowers the limit by one and is refused.
        if (value > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    if (value > largest)
        return std::nullopt;
    return value;
}

Problem readWholeNumber(const char* option, const std::string& text, uint64_t least,
                        uint64_t largest, uint64_t& value)
{
    const std::optional<uint64_t> number = wholeNumber(text, largest);
    if (number && *number >= least) {
        value = *number;
        return std::nullopt;
    }
    return std::string(option) + " " + text + ": must be a whole number from " +
           std::to_string(least) + " to " + std::to_string(largest);
}

Problem parseSize(const std::string& text, int& width, int& height)
{
    const std::string range = "1 to " + std::to_string(MaxPictureSide);
    const size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos)
        return "--size " + text + ": must be WIDTHxHEIGHT, each side " + range;
    // Splits at the first x only, so in "640x480x2" the second part is "480x2" and fails as a
    // number, as does the empty part of "x480".
    const std::optional<uint64_t> across = wholeNumber(text.substr(0, cross), MaxPictureSide);
    const std::optional<uint64_t> down = wholeNumber(text.substr(cross + 1), MaxPictureSide);
    if (!across || !down || *across < 1 || *down < 1)
        return "--size " + text + ": each side must be " + range;
    width = static_cast<int>(*across);
    height = static_cast<int>(*down);
    return std::nullopt;
}

bool endsWithNoCase(const std::string& text, const char* ending)
{
    const size_t length = std::strlen(ending);
    // The equal length is refused too, so a bare ".png" does not count as a file name with an
    // ending.
    if (text.size() <= length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        const char c = text[text.size() - length + i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != ending[i])
            return false;
    }
    return true;
}
