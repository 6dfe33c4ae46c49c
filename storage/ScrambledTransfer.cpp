#include "storage/ScrambledTransfer.h"

#include "storage/ByteSubstitution.h"
#include "storage/FileAccess.h"
#include "storage/ReplacementFile.h"

#include <algorithm>
#include <filesystem>

namespace {
int64_t lengthOf(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(std::filesystem::u8path(path), error);
    return error ? -1 : static_cast<int64_t>(size);
}

// Copies `length` bytes, mapped, reporting every ProgressStep bytes. False when
// the source ends early or a read or write fails.
bool copyMapped(std::FILE* source, ReplacementFile& destination, int64_t length,
                unsigned char (*map)(unsigned char), TransferProgress& progress)
{
    char buffer[65536];
    int64_t copied = 0;
    while (copied < length) {
        const auto wanted = static_cast<std::size_t>(
            std::min<int64_t>(length - copied, static_cast<int64_t>(sizeof buffer)));
        const std::size_t got = std::fread(buffer, 1, wanted, source);
        for (std::size_t i = 0; i < got; ++i) {
            buffer[i] = static_cast<char>(map(static_cast<unsigned char>(buffer[i])));
            if ((copied + static_cast<int64_t>(i) + 1) % ProgressStep == 0)
                progress.show(copied + static_cast<int64_t>(i) + 1);
        }
        copied += static_cast<int64_t>(got);
        if (!destination.write(buffer, got) || got < wanted)
            return false;
    }
    return true;
}
}

bool transferFile(const std::string& source, const std::string& destination,
                  Substitution substitution, TransferProgress& progress)
{
    const FileHandle in = openFileForReading(source);
    const int64_t length = in ? lengthOf(source) : -1;
    if (length < 0)
        return true;
    ReplacementFile out(destination);
    if (!out.isOpen())
        return true;
    progress.begin(length);
    const bool copied = copyMapped(in.get(), out, length,
                                   substitution == Substitution::Scramble ? ScrambleChar
                                                                          : UnscrambleChar,
                                   progress);
    progress.show(length);
    progress.end();
    return !(copied && out.commit(true));
}
