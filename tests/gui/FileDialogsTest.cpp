// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/FileDialogs.h"

#include "gui/FileFilter.h"
#include "gui/QtModalService.h"
#include "support/ScriptedModalService.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
const QString PropertyFilter = QStringLiteral("Window Properties (*.FPR)|*.FPR|All files (*.*)|*.*");

using Dialog = QString (*)(const QString&, const QString&, const QString&);

// Each test starts and ends in the folder the suite found.
class FileDialogs : public ::testing::Test {
protected:
    void SetUp() override { QDir::setCurrent(QString::fromStdString(start.path())); }
    void TearDown() override { QDir::setCurrent(previous); }

    QString previous = QDir::currentPath();
    TempFolder start;
    TempFolder chosen;
    ScriptedModalService modalService;
};
}

TEST_F(FileDialogs, OpenAndSaveAskWithTheirOptionsInTheCurrentFolder)
{
    ShowOpenDialog(PropertyFilter, "FPR", "Load Window Properties");
    ShowSaveDialog(PropertyFilter, "FPR", "Save Window Properties");
    ASSERT_EQ(modalService.fileRequests.size(), 2u);
    const FileDialogRequest& open = modalService.fileRequests[0];
    const FileDialogRequest& save = modalService.fileRequests[1];
    EXPECT_FALSE(open.save);
    EXPECT_TRUE(save.save);
    for (const FileDialogRequest* request : {&open, &save}) {
        EXPECT_EQ(request->filter, PropertyFilter);
        EXPECT_EQ(request->defaultExtension, "FPR");
        EXPECT_EQ(QDir(request->folder), QDir(QString::fromStdString(start.path())));
        EXPECT_TRUE(request->pathMustExist);
        EXPECT_FALSE(request->acceptReadOnly);
    }
    EXPECT_EQ(open.title, "Load Window Properties");
    EXPECT_EQ(save.title, "Save Window Properties");
    EXPECT_TRUE(open.fileMustExist);
    EXPECT_FALSE(open.confirmOverwrite);
    EXPECT_FALSE(save.fileMustExist);
    EXPECT_TRUE(save.confirmOverwrite);
}

TEST_F(FileDialogs, CancelReturnsNothingAndShowsNothing)
{
    for (Dialog dialog : {&ShowOpenDialog, &ShowSaveDialog}) {
        modalService.paths.push_back(QString());
        EXPECT_EQ(dialog(PropertyFilter, "FPR", "Title"), QString());
    }
    EXPECT_TRUE(modalService.messages().isEmpty());
    EXPECT_EQ(QDir::current(), QDir(QString::fromStdString(start.path())));
}

TEST_F(FileDialogs, AChoiceReturnsTheFullPathAndMovesTheCurrentFolderThere)
{
    for (Dialog dialog : {&ShowOpenDialog, &ShowSaveDialog}) {
        QDir::setCurrent(QString::fromStdString(start.path()));
        const QString path = QString::fromStdString(chosen.path("view.fpr"));
        modalService.paths.push_back(path);
        EXPECT_EQ(dialog(PropertyFilter, "FPR", "Title"), QDir::toNativeSeparators(path));
        EXPECT_EQ(QDir::current(), QDir(QString::fromStdString(chosen.path())));
    }
    EXPECT_TRUE(modalService.messages().isEmpty());
}

TEST_F(FileDialogs, AFailureIsReportedAndReturnsNothing)
{
    for (Dialog dialog : {&ShowOpenDialog, &ShowSaveDialog}) {
        modalService.shown.clear();
        modalService.fileErrors.push_back("The dialog could not be created.");
        EXPECT_EQ(dialog(PropertyFilter, "FPR", "Title"), QString());
        ASSERT_EQ(modalService.messages(), QStringList{"The dialog could not be created."});
        EXPECT_EQ(modalService.shown.back().icon, MsgIcon::Critical);
        EXPECT_EQ(modalService.shown.back().title, "Quintara");
        EXPECT_EQ(modalService.shown.back().buttons, MsgButtons::OK);
    }
}

TEST(FileFilters, MatchFileNamesRegardlessOfCase)
{
    EXPECT_TRUE(filterMatches("*.FPR", "view.fpr"));
    EXPECT_TRUE(filterMatches("*.fsv", "FERN1.FSV"));
    EXPECT_FALSE(filterMatches("*.FPR", "view.fsv"));
}

TEST_F(FileDialogs, TheRealDialogRefusesChoicesAgainstItsOptions)
{
    chosen.write("view.fpr", "x");
    chosen.write("locked.fpr", "x");
    std::filesystem::permissions(chosen.path("locked.fpr"), std::filesystem::perms::owner_read);
    // Saving asks whether this user may write; root may write anything.
    const bool lockedIsReadOnly = !QFileInfo(QString::fromStdString(chosen.path("locked.fpr"))).isWritable();
    FileDialogRequest save;
    save.save = true;
    save.acceptReadOnly = false;
    FileDialogRequest open;
    open.pathMustExist = true;
    open.fileMustExist = true;
    open.acceptReadOnly = false;
    FileDialogRequest lenient;
    struct Case {
        const FileDialogRequest& request;
        std::string path;
        const char* refusal; // "" when accepted
    };
    const Case cases[] = {
        {open, chosen.path("view.fpr"), ""},
        {open, chosen.path("none/view.fpr"), "Path does not exist."},
        {open, chosen.path("none.fpr"), "File not found."},
        // Opening refuses a file that nobody may change, whoever asks.
        {open, chosen.path("locked.fpr"), "This file is set to read-only."},
        {save, chosen.path("locked.fpr"), lockedIsReadOnly ? "This file is set to read-only." : ""},
        {save, chosen.path("view.fpr"), ""},
        {lenient, chosen.path("none/view.fpr"), ""},
        {lenient, chosen.path("locked.fpr"), ""},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromStdString(c.path);
        const QString refusal = fileChoiceRefusal(c.request, path);
        if (*c.refusal == '\0') {
            EXPECT_EQ(refusal, QString()) << c.path;
        } else {
            EXPECT_TRUE(refusal.startsWith(path + "\n" + c.refusal)) << c.path;
        }
    }
}
