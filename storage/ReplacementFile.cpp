#include "storage/ReplacementFile.h"

#include "storage/FileAccess.h"

#include <cerrno>
#include <filesystem>
#include <random>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {
std::string randomHex()
{
    static std::mt19937_64 generator{std::random_device{}()};
    static const char Digits[] = "0123456789abcdef";
    uint64_t value = generator();
    std::string text;
    for (int i = 0; i < 16; ++i, value >>= 4)
        text += Digits[value & 15];
    return text;
}

// Opens a file that did not exist before, so nothing else is ever overwritten.
std::FILE* openNew(const fs::path& path)
{
#ifdef _WIN32
    return _wfopen(path.c_str(), L"wbx");
#else
    return std::fopen(path.c_str(), "wbx");
#endif
}

bool syncToDisk(std::FILE* file)
{
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}
}

ReplacementFile::ReplacementFile(const std::string& path) : target(path)
{
    const fs::path targetPath = fs::u8path(path);
    const fs::path folder = targetPath.parent_path();
    for (int attempt = 0; attempt < 8 && !file; ++attempt) {
        const fs::path candidate =
            folder / fs::u8path("." + targetPath.filename().u8string() + "." + randomHex() + ".new");
        file = openNew(candidate);
        if (file)
            scratch = candidate.u8string();
        else if (errno != EEXIST)
            break;
    }
}

ReplacementFile::~ReplacementFile()
{
    discard();
}

bool ReplacementFile::write(const char* data, std::size_t size)
{
    if (!file || writeFailed)
        return false;
    if (size > 0 && (writeRefused(target) || std::fwrite(data, 1, size, file) != size))
        writeFailed = true;
    return !writeFailed;
}

bool ReplacementFile::commit(bool durable)
{
    if (!file)
        return false;
    bool ok = !writeFailed && std::fflush(file) == 0 && (!durable || syncToDisk(file));
    ok = std::fclose(file) == 0 && ok;
    file = nullptr;
    if (!ok) {
        discard();
        return false;
    }
    std::error_code error;
    const fs::path targetPath = fs::u8path(target);
    const fs::path scratchPath = fs::u8path(scratch);
    const fs::file_status old = fs::symlink_status(targetPath, error);
    if (fs::is_regular_file(old)) {
        // The new file keeps who may read the old one, and is writable as a replaced file is.
        fs::permissions(scratchPath, old.permissions() | fs::perms::owner_write, error);
        fs::permissions(targetPath, fs::perms::owner_write, fs::perm_options::add, error);
    }
    fs::rename(scratchPath, targetPath, error);
    if (error) {
        discard();
        return false;
    }
    scratch.clear();
    return true;
}

void ReplacementFile::discard()
{
    if (file) {
        std::fclose(file);
        file = nullptr;
    }
    if (!scratch.empty()) {
        std::error_code error;
        fs::remove(fs::u8path(scratch), error);
        scratch.clear();
    }
}
