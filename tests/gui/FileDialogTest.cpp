// SPDX-License-Identifier: GPL-3.0-or-later
// The program's file dialogs as the user sees them: the filter descriptions
// shown as given, and folders listed without reading the files in them.
#include "gui/FileFilter.h"
#include "gui/NameOnlyIconProvider.h"
#include "gui/QtModalService.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Opens the real file dialog, reads what `look` wants from it, and cancels it.
template <typename Look>
void whileTheDialogIsUp(const FileDialogRequest& request, Look look)
{
    QtModalService real;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        look(*dialog);
        dialog->reject();
    });
    EXPECT_EQ(real.fileDialog(nullptr, request).path, QString());
}
}

TEST(FileDialog, ShowsEachFilterDescriptionAsGiven)
{
    FileDialogRequest request;
    request.filter = QStringLiteral("Frames Save File (*.FSV)|*.FSV|All files (*.*)|*.*");
    request.title = QStringLiteral("Load Frames");
    QStringList shown;
    whileTheDialogIsUp(request, [&](QFileDialog& dialog) {
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        for (int i = 0; i < types->count(); ++i)
            shown << types->itemText(i);
    });
    EXPECT_EQ(shown, QStringList({"Frames Save File (*.FSV)", "All files (*.*)"}));
}

TEST(FileDialog, AllFilesMatchesNamesWithoutADotToo)
{
    const QStringList filters = qtNameFilters(QStringLiteral("Bitmaps (*.BMP)|*.BMP|All files (*.*)|*.*"));
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(filters[0], "Bitmaps (*.BMP) (*.BMP)");
    EXPECT_EQ(filters[1], "All files (*.*) (*)");
}

// In /proc or beside a device, reading a file to guess its type can block for
// ever; the dialog tells files apart by their kind and name alone.
TEST(FileDialog, TellsFilesApartWithoutReadingThem)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("noname"));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG\r\n\x1a\n", 8); // a picture's first bytes, without its extension
    file.close();
    NameOnlyIconProvider icons;
    EXPECT_EQ(icons.type(QFileInfo(picture)), "File") << "the contents were read";
    EXPECT_EQ(icons.type(QFileInfo(folder.path())), "Folder");
    EXPECT_FALSE(icons.type(QFileInfo(folder.filePath("view.png"))).isEmpty());

    FileDialogRequest request;
    request.filter = QStringLiteral("All files (*.*)|*.*");
    request.folder = folder.path();
    whileTheDialogIsUp(request, [](QFileDialog& dialog) {
        EXPECT_NE(dynamic_cast<NameOnlyIconProvider*>(dialog.iconProvider()), nullptr);
    });
}
