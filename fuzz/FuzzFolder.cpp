// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzFolder.h"

#include "FuzzCheck.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
std::string makeFolder()
{
    std::string pattern = (access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm")
                                                         : std::filesystem::temp_directory_path().string()) +
                          "/quintara-fuzz-XXXXXX";
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    return pattern;
}

void removeFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(fuzzFolder(), ignored);
}
}

const std::string& fuzzFolder()
{
    static const std::string folder = [] {
        std::string made = makeFolder();
        return made;
    }();
    static const bool cleanup = std::atexit(removeFolder) == 0;
    (void)cleanup;
    return folder;
}

std::string writeFuzzFile(const std::string& name, const std::string& bytes)
{
    const std::string path = fuzzFolder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    FUZZ_CHECK(out.good());
    return path;
}
