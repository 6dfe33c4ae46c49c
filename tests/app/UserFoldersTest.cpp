#include "support/TempFolder.h"

#include "app/ProgramFolder.h"
#include "app/UserFolders.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Mode bits of the folder itself, never of a link's target.
mode_t modeOf(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

bool isPrivateFolder(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == geteuid() && (status.st_mode & 077) == 0;
}
}

TEST(UserFoldersTest, TheTemporaryFolderIsTheProgramFolderWhenWritableElseAPrivateOneOfTheUser)
{
    TempFolder base;
    const std::string program = base.path("program");
    const std::string runtime = base.path("run");
    fs::create_directory(program);
    fs::create_directory(runtime);
    struct Case {
        const char* what;
        bool writable;
        UserEnvironment env;
        std::string expected;
    };
    const std::string home = base.path("home");
    fs::create_directory(home);
    const Case cases[] = {
        {"writable program folder", true, {runtime, "", "", home}, program},
        {"runtime folder first", false, {runtime, base.path("cache"), "", home}, runtime + "/quintara"},
        {"cache folder without a runtime folder", false, {"", base.path("cache"), "", home},
         base.path("cache") + "/quintara"},
        {"relative folders are ignored", false, {"run", "cache", "", home}, home + "/.cache/quintara"},
        {"nothing to go by", false, {"", "", "", ""}, ""},
    };
    for (const Case& c : cases) {
        const std::string chosen = chooseTemporaryFolder(program, c.writable, c.env);
        EXPECT_EQ(chosen, c.expected) << c.what;
        if (!c.writable && !chosen.empty()) {
            EXPECT_TRUE(isPrivateFolder(chosen)) << c.what;
        }
    }
    // The ~/.cache made on the way is the user's alone.
    EXPECT_EQ(modeOf(home + "/.cache"), 0700u);
}

TEST(UserFoldersTest, APlantedLinkOrAFileIsRefusedAndTheNextPlaceTaken)
{
    TempFolder base;
    TempFolder elsewhere;
    fs::permissions(elsewhere.path(), fs::perms::all);
    const std::string runtime = base.path("run");
    fs::create_directory(runtime);
    fs::create_directory_symlink(elsewhere.path(), runtime + "/quintara");
    const UserEnvironment env{runtime, base.path("cache"), "", ""};

    EXPECT_FALSE(makePrivateFolder(runtime + "/quintara"));
    EXPECT_EQ(chooseTemporaryFolder(base.path("program"), false, env), base.path("cache") + "/quintara");
    // The link's target is left as it was.
    EXPECT_EQ(modeOf(elsewhere.path()), 0777u);

    base.write("plain", "x");
    EXPECT_FALSE(makePrivateFolder(base.path("plain")));
    EXPECT_FALSE(makePrivateFolder("relative/quintara"));
}

TEST(UserFoldersTest, AnOwnFolderOpenToOthersIsClosedAndAForeignOneRefused)
{
    TempFolder base;
    const std::string own = base.path("own");
    fs::create_directory(own);
    fs::permissions(own, fs::perms::all);
    EXPECT_TRUE(makePrivateFolder(own));
    EXPECT_EQ(modeOf(own), 0700u);

    const std::string foreign = base.path("foreign");
    fs::create_directory(foreign);
    fs::permissions(foreign, fs::perms::owner_all);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0); // nobody's
        EXPECT_FALSE(makePrivateFolder(foreign));
    } else {
        // Without root a folder of someone else is one that exists already.
        EXPECT_FALSE(makePrivateFolder("/"));
    }
}

TEST(UserFoldersTest, FolderWritabilityFollowsTheFolderAndItsExistence)
{
    TempFolder base;
    EXPECT_TRUE(folderIsWritable(base.path()));
    EXPECT_FALSE(folderIsWritable(base.path("missing")));
    EXPECT_FALSE(folderIsWritable(""));
    fs::permissions(base.path(), fs::perms::owner_read | fs::perms::owner_exec);
    // Root writes anywhere, which is why start-up lets tests decide this.
    EXPECT_EQ(folderIsWritable(base.path()), geteuid() == 0);
}

TEST(UserFoldersTest, TheUserExtensionFolderComesFromTheDataHomeOrTheHome)
{
    EXPECT_EQ(userExtensionFolder({"", "", "/data", "/home/ann"}), "/data/quintara");
    EXPECT_EQ(userExtensionFolder({"", "", "", "/home/ann"}), "/home/ann/.local/share/quintara");
    EXPECT_EQ(userExtensionFolder({"", "", "data", "/home/ann"}), "/home/ann/.local/share/quintara");
    EXPECT_EQ(userExtensionFolder({"", "", "", ""}), "");
}

TEST(UserFoldersTest, SettingTheProgramFolderMakesItTheTemporaryFolderAgain)
{
    const std::string before = programFolder();
    setProgramFolder("/opt/quintara");
    EXPECT_EQ(temporaryFolder(), "/opt/quintara");
    setTemporaryFolder("/run/user/1000/quintara");
    setUserExtensionsFolder("/home/ann/.local/share/quintara");
    EXPECT_EQ(temporaryFolder(), "/run/user/1000/quintara");
    EXPECT_EQ(programPath("\\frames\\fern1.fsv"), "/opt/quintara/frames/fern1.fsv");
    setProgramFolder(before);
    EXPECT_EQ(temporaryFolder(), before);
    EXPECT_EQ(userExtensionsFolder(), "");
}
