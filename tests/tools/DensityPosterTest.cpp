// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoredFramesFolder.h"
#include "ToolProcess.h"

#include "iterated/WorldLayout.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {
class DensityPoster : public StoredFramesFolder {
protected:
    QByteArray bytesOf(const QString& file) const
    {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }
};
}

TEST_F(DensityPoster, LaidOutAsAWindowAndTheSameForTheSameSeed)
{
    const QString frames = stored("one.fsv", "[Frames]\r\nName=One\r\n[Frame1]\r\nColor=255\r\n"
                                             "Vertex=0.25,0.25\r\nVector1=0.5,0\r\nVector2=0,0.5\r\n");
    const ToolRun run = runTool({"render", "--fsv", frames, "--density", "--points", "5000",
                                 "--supersample", "1", "--size", "100x80", path("one.png")});
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage picture = QImage(path("one.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(100, 80));
    // The fixed point lights the pixel the window's run lights, in the frame's full colour.
    const PixelPosition centre = layOutWorld(100, 80)->toPixel({0.5f, 0.5f});
    const int cx = static_cast<int>(roundHalfEven(centre.x)), cy = static_cast<int>(roundHalfEven(centre.y));
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(picture.pixel(x, y) & 0xFFFFFFu, x == cx && y == cy ? 0xFF0000u : 0u) << x << "," << y;

    const QString sierpinski = stored("s.fsv", SierpinskiFrames);
    for (const char* out : {"a.png", "b.png"})
        ASSERT_EQ(runTool({"render", "--fsv", sierpinski, "--density", "--points", "300000", "--seed", "7",
                           "--supersample", "3", "--gamma", "1.5", "--size", "120x90", path(out)})
                      .status,
                  0);
    EXPECT_EQ(bytesOf(path("a.png")), bytesOf(path("b.png")));
    // The empty quarter stays black, the lit corners carry their frames' colours.
    const QImage poster = QImage(path("a.png")).convertToFormat(QImage::Format_RGB32);
    const WorldLayout layout = *layOutWorld(120, 90);
    const PixelPosition empty = layout.toPixel({0.75f, 0.75f});
    EXPECT_EQ(poster.pixel(static_cast<int>(empty.x), static_cast<int>(empty.y)) & 0xFFFFFFu, 0u);
    const PixelPosition red = layout.toPixel({0.05f, 0.05f});
    EXPECT_GT(qRed(poster.pixel(static_cast<int>(red.x), static_cast<int>(red.y))), 0);
}

TEST_F(DensityPoster, BadArgumentsAreRefusedInWords)
{
    const QString frames = stored("s.fsv", SierpinskiFrames);
    const QString out = path("p.png");
    const struct {
        QStringList arguments;
        QString says;
    } cases[] = {
        {{"--density", "--size", "10x10", out}, "--density needs --fsv STORED.FSV"},
        {{"--fsv", frames, "--density", out}, "--size WIDTHxHEIGHT is needed"},
        {{"--fsv", frames, "--density", "--size", "10x10", path("p.bmp")},
         path("p.bmp") + ": a poster's file must end in .png"},
        {{"--fsv", frames, "--density", "--gamma", "0", "--size", "10x10", out},
         "--gamma 0: must be a number from 0.1 to 10"},
        {{"--fsv", frames, "--density", "--supersample", "9", "--size", "10x10", out},
         "--supersample 9: must be a whole number from 1 to 8"},
        {{"--fsv", frames, "--density", "--points", "0", "--size", "10x10", out},
         "--points 0: must be a whole number from 1 to 9223372036854775807"},
        {{"--fsv", frames, "--density", "--converge", "1", "--size", "10x10", out},
         "--converge: cannot be used with --density"},
        {{"--fsv", frames, "--density", "--size", "10", out},
         "--size 10: must be WIDTHxHEIGHT, each side 1 to 32767"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(QStringList{"render"} + c.arguments);
        EXPECT_EQ(run.status, 2);
        const QStringList lines = QString::fromStdString(run.err).split('\n');
        ASSERT_EQ(lines.size(), 3) << run.err;
        EXPECT_EQ(lines[0], "quintara-tool render: " + c.says);
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("usage: quintara-tool render --fsv STORED.FSV --density")));
    }
    // A frames file that is not there: its own message, no picture.
    const ToolRun missing = runTool({"render", "--fsv", path("none.fsv"), "--density", "--size", "10x10", out});
    EXPECT_EQ(missing.status, 1);
    EXPECT_FALSE(QFile::exists(out));
    const ToolRun help = runTool({"render", "--help"});
    EXPECT_NE(help.out.find("--density [--points N] [--seed S] [--supersample S] [--gamma G]"),
              std::string::npos);
}
