// Whole-file reads and writes, existence and quiet deletion for stored files.
// Paths are UTF-8 text.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file for reading bytes; empty when it cannot be opened or is a folder.
FileHandle openFileForReading(const std::string& path);

// The file's bytes; nothing when it is missing or cannot be read.
std::optional<std::string> readFileBytes(const std::string& path);

// True when something other than a folder stands at the path.
bool fileExists(const std::string& path);

// Clears the file's write protection, then deletes exactly that file: never a
// folder, and for a link the link itself. A missing file or any failure is silent.
void DeleteFileQuietly(const std::string& path);

// Writes the bytes to a new file beside `path` and moves it into place when
// complete, so a failure leaves the earlier file as it was. Durable writes
// reach the disk before the move. False on any failure.
bool replaceFileBytes(const std::string& path, const std::string& bytes, bool durable = false);

// For tests of files that cannot be read where permissions do not stop the
// reader (as root): while a hook is set, opening a file for reading fails for
// every path for which it answers true.
using ReadFailureHook = std::function<bool(const std::string& path)>;
void setReadFailureHook(ReadFailureHook hook);

// For tests of saves that fail: while a hook is set, every write of bytes into
// a file that will stand at a path for which it answers true fails, as a write
// to a full disk does. Unset (the program's case) nothing is refused.
using WriteFailureHook = std::function<bool(const std::string& path)>;
void setWriteFailureHook(WriteFailureHook hook);
bool writeRefused(const std::string& path);
