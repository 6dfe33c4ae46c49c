#include "app/UserFolders.h"

#include <cerrno>
#include <cstdlib>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
constexpr char ProgramSubfolder[] = "/quintara";

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// XDG folders count only when absolute; a relative one is to be ignored.
bool isAbsolute(const std::string& folder)
{
    return !folder.empty() && folder.front() == '/';
}

#ifndef _WIN32
std::string parentOf(const std::string& folder)
{
    const std::size_t slash = folder.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : folder.substr(0, slash);
}

// Checks the folder through a handle opened without following a link, so that
// nothing swapped in between the check and the change of mode is touched.
bool acceptOwnFolder(const std::string& folder)
{
    const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return false;
    struct stat status {};
    bool ok = fstat(handle, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid();
    if (ok && (status.st_mode & 077) != 0)
        ok = fchmod(handle, 0700) == 0;
    close(handle);
    return ok;
}
#endif
}

UserEnvironment UserEnvironment::fromProcess()
{
    return {environmentValue("XDG_RUNTIME_DIR"), environmentValue("XDG_CACHE_HOME"),
            environmentValue("XDG_DATA_HOME"), environmentValue("HOME")};
}

#ifdef _WIN32
// Windows keeps a program's working copies beside it as before.
bool folderIsWritable(const std::string& folder)
{
    return !folder.empty();
}

bool makePrivateFolder(const std::string&)
{
    return false;
}
#else
bool folderIsWritable(const std::string& folder)
{
    return !folder.empty() && access(folder.c_str(), W_OK | X_OK) == 0;
}

bool makePrivateFolder(const std::string& folder)
{
    if (!isAbsolute(folder))
        return false;
    if (mkdir(folder.c_str(), 0700) != 0 && errno == ENOENT) {
        // A missing cache folder: made as the user's own, then ours inside it.
        const std::string parent = parentOf(folder);
        if (mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        mkdir(folder.c_str(), 0700);
    }
    return acceptOwnFolder(folder);
}
#endif

std::string chooseTemporaryFolder(const std::string& programFolder, bool programFolderWritable,
                                  const UserEnvironment& env)
{
    if (programFolderWritable)
        return programFolder;
    if (isAbsolute(env.runtimeDir)) {
        const std::string folder = env.runtimeDir + ProgramSubfolder;
        if (makePrivateFolder(folder))
            return folder;
    }
    const std::string cache = isAbsolute(env.cacheHome) ? env.cacheHome
                              : isAbsolute(env.home)    ? env.home + "/.cache"
                                                        : std::string();
    if (!cache.empty() && makePrivateFolder(cache + ProgramSubfolder))
        return cache + ProgramSubfolder;
    return "";
}

std::string userExtensionFolder(const UserEnvironment& env)
{
    if (isAbsolute(env.dataHome))
        return env.dataHome + ProgramSubfolder;
    if (isAbsolute(env.home))
        return env.home + "/.local/share" + ProgramSubfolder;
    return "";
}
