// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/TemporaryFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

TEST(TemporaryFile, DeletesALeftoverWhenTakenAndItsFileWhenDone)
{
    TempFolder folder;
    folder.write("VALIDATE.TMP", "left over from a crash");
    {
        const TemporaryFile work(folder.path(), "\\VALIDATE.TMP");
        EXPECT_EQ(work.path(), folder.path("VALIDATE.TMP"));
        EXPECT_FALSE(folder.has("VALIDATE.TMP"));
        folder.write("VALIDATE.TMP", "plain copy");
    }
    EXPECT_TRUE(folder.names().empty());
}

TEST(TemporaryFile, OverlappingOperationsNeverShareAFile)
{
    TempFolder folder;
    std::optional<TemporaryFile> first(std::in_place, folder.path(), "\\VALIDATE.TMP");
    folder.write("VALIDATE.TMP", "first's copy");
    {
        const TemporaryFile second(folder.path(), "\\VALIDATE.TMP");
        const TemporaryFile third(folder.path(), "\\VALIDATE.TMP");
        EXPECT_EQ(second.path(), folder.path("VALIDATE-2.TMP"));
        EXPECT_EQ(third.path(), folder.path("VALIDATE-3.TMP"));
        EXPECT_EQ(folder.read("VALIDATE.TMP"), "first's copy");
    }
    first.reset();
    // Once released, the plain name is the first choice again.
    const TemporaryFile again(folder.path(), "\\VALIDATE.TMP");
    EXPECT_EQ(again.path(), folder.path("VALIDATE.TMP"));
}
