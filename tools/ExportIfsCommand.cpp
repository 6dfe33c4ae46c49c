// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ExportIfsCommand.h"

#include "iterated/IfsFrames.h"
#include "tools/FramesCommand.h"

#include <cstdio>

const char* const ExportIfsUsage =
    "export-ifs STORED.FSV      prints the frames as an IFS code entry, repeated frames\n"
    "      merged with their chances summed (quintara-tool export-ifs X.fsv >x.ifs)";

namespace {
// The entry's name: the description, or the file's own name when it has none.
std::string entryName(const FramesFile& contents, const std::string& path)
{
    if (!contents.Description.empty() && contents.Description != NoDescription)
        return contents.Description;
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}
}

int runExportIfs(const std::vector<std::string>& arguments)
{
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::printf("usage: quintara-tool %s\n", ExportIfsUsage);
        return 0;
    }
    if (arguments.size() != 1 || arguments[0].empty() || arguments[0][0] == '-') {
        std::fputs("usage: quintara-tool export-ifs STORED.FSV\n", stderr);
        return 2;
    }
    const std::optional<FramesFile> contents = loadStoredFrames(arguments[0]);
    if (!contents)
        return 1;
    if (contents->Frames.empty()) {
        std::fprintf(stderr, "quintara-tool: %s holds no frames: there is nothing to export\n",
                     arguments[0].c_str());
        return 1;
    }
    std::string from = arguments[0];
    for (char& c : from)
        if (c == '\n' || c == '\r')
            c = ' ';
    const std::string text = "; exported by quintara-tool from " + from + "\n" +
                             ifsEntryText(ifsFromFrames(entryName(*contents, arguments[0]), contents->Frames));
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
