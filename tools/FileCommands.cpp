// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/FileCommands.h"

#include "core/AppInfo.h"
#include "storage/ByteSubstitution.h"
#include "storage/FileAccess.h"
#include "storage/FileHeader.h"
#include "storage/ScrambledTransfer.h"
#include "storage/SettingsText.h"
#include "tools/ToolMessages.h"

#include <cstdio>
#include <optional>

namespace {
bool wrongCount(const std::vector<std::string>& arguments, std::size_t count, const char* usage)
{
    if (arguments.size() == count)
        return false;
    std::fprintf(stderr, "usage: quintara-tool %s\n", usage);
    return true;
}

// The FileID of a kind named on the command line.
std::optional<std::string> fileIdOf(const std::string& kind)
{
    if (kind == "property")
        return std::string(FileIds::Property);
    if (kind == "frames")
        return std::string(FileIds::Frames);
    if (kind == "extension")
        return std::string(FileIds::Extension);
    std::fprintf(stderr, "quintara-tool: unknown kind '%s' (property, frames or extension)\n",
                 kind.c_str());
    return std::nullopt;
}

HeaderKind headerKind(const std::string& fileId)
{
    FillAppInfo();
    return {AppInfo.AppName, ValidationText, fileId};
}

int transfer(const std::vector<std::string>& arguments, Substitution substitution, const char* usage)
{
    if (wrongCount(arguments, 2, usage))
        return 2;
    const std::string& source = arguments[0];
    const std::string& destination = arguments[1];
    NoTransferProgress quiet;
    const TransferResult result = transferFile(source, destination, substitution, quiet);
    if (result.source.any())
        return cannotRead(source, result.source);
    if (result.destination.any())
        return cannotWrite(destination, result.destination);
    return 0;
}

std::string withoutByteOrderMark(std::string text)
{
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    return text;
}
}

int runPack(const std::vector<std::string>& arguments)
{
    return transfer(arguments, Substitution::Scramble, "pack PLAIN STORED");
}

int runUnpack(const std::vector<std::string>& arguments)
{
    return transfer(arguments, Substitution::Unscramble, "unpack STORED PLAIN");
}

int runStamp(const std::vector<std::string>& arguments)
{
    if (wrongCount(arguments, 3, "stamp PLAIN STORED KIND"))
        return 2;
    const std::optional<std::string> fileId = fileIdOf(arguments[2]);
    if (!fileId)
        return 2;
    const FileRead plain = readFile(arguments[0]);
    if (!plain.ok())
        return cannotRead(arguments[0], plain.problem);
    // The header's lines end in CR LF, so PLAIN's first section starts on a line of its own.
    const std::string stamped = headerSectionText(headerKind(*fileId)) + withoutByteOrderMark(plain.bytes);
    const FileProblem written = replaceFileBytes(arguments[1], scrambleBytes(stamped), true);
    if (written.any())
        return cannotWrite(arguments[1], written);
    return 0;
}

int runCheck(const std::vector<std::string>& arguments)
{
    if (wrongCount(arguments, 2, "check STORED KIND"))
        return 2;
    const std::optional<std::string> fileId = fileIdOf(arguments[1]);
    if (!fileId)
        return 2;
    const HeaderCheck check = checkStoredBytesHeader(arguments[0], headerKind(*fileId));
    if (check.passed())
        return 0;
    std::fprintf(stderr, "%s\n", check.message.c_str());
    return 1;
}

int runGet(const std::vector<std::string>& arguments)
{
    if (wrongCount(arguments, 3, "get PLAIN SECTION KEY"))
        return 2;
    // A missing file reads as one without sections, as in the program; what
    // is there but cannot be read is said, not printed as a missing key.
    const FileRead plain = readFile(arguments[0]);
    if (!plain.ok() && plain.problem.fault != FileFault::Missing)
        return cannotRead(arguments[0], plain.problem);
    const std::string value = SettingsText(plain.bytes).read(arguments[1], arguments[2], "ERR");
    std::fwrite(value.data(), 1, value.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}
