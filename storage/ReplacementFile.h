// A file written beside the one it replaces and moved into place only when it
// is complete, so a save that fails leaves the earlier file of that name intact.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

class ReplacementFile {
public:
    // Creates the new file, empty, in the folder of `path`.
    explicit ReplacementFile(const std::string& path);
    // Removes the new file unless it was moved into place.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool isOpen() const { return file != nullptr; }
    bool write(const char* data, std::size_t size);
    // Closes the new file (reaching the disk first when durable) and moves it
    // over `path`, even a read-only one. False on any failure, with `path` unchanged.
    bool commit(bool durable);

private:
    void discard();

    std::string target;
    std::string scratch;
    std::FILE* file = nullptr;
    bool writeFailed = false;
};
