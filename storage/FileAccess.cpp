#include "storage/FileAccess.h"

#include "storage/ReplacementFile.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {
ReadFailureHook& readFailureHook()
{
    static ReadFailureHook hook;
    return hook;
}
}

void setReadFailureHook(ReadFailureHook hook)
{
    readFailureHook() = std::move(hook);
}

FileHandle openFileForReading(const std::string& path)
{
    if (readFailureHook() && readFailureHook()(path))
        return nullptr;
    std::error_code error;
    const fs::path file = fs::u8path(path);
    if (fs::is_directory(file, error))
        return nullptr;
#ifdef _WIN32
    return FileHandle(_wfopen(file.c_str(), L"rb"));
#else
    return FileHandle(std::fopen(file.c_str(), "rb"));
#endif
}

std::optional<std::string> readFileBytes(const std::string& path)
{
    const FileHandle file = openFileForReading(path);
    if (!file)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, count);
    if (std::ferror(file.get()))
        return std::nullopt;
    return bytes;
}

bool fileExists(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(fs::u8path(path), error);
    return fs::exists(status) && !fs::is_directory(status);
}

void DeleteFileQuietly(const std::string& path)
{
    std::error_code error;
    const fs::path file = fs::u8path(path);
    const fs::file_status status = fs::symlink_status(file, error);
    if (error || !fs::exists(status) || fs::is_directory(status))
        return;
    if (fs::is_regular_file(status))
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, error);
    fs::remove(file, error);
}

bool replaceFileBytes(const std::string& path, const std::string& bytes, bool durable)
{
    ReplacementFile file(path);
    return file.isOpen() && file.write(bytes.data(), bytes.size()) && file.commit(durable);
}

namespace {
WriteFailureHook& writeFailureHook()
{
    static WriteFailureHook hook;
    return hook;
}
}

void setWriteFailureHook(WriteFailureHook hook)
{
    writeFailureHook() = std::move(hook);
}

bool writeRefused(const std::string& path)
{
    const WriteFailureHook& hook = writeFailureHook();
    return hook && hook(path);
}
