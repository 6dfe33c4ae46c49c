// SPDX-License-Identifier: GPL-3.0-or-later
#include "iterated/FrameMaps.h"
#include "iterated/FrameRepeats.h"
#include "iterated/IfsFit.h"
#include "iterated/IfsFrames.h"
#include "iterated/RandomSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {
const std::vector<IfsMap> Fern = {{0, 0, 0, .16, 0, 0, .01},
                                  {.85, .04, -.04, .85, 0, 1.6, .85},
                                  {.2, -.26, .23, .22, 0, 1.6, .07},
                                  {-.15, .28, .26, .24, 0, .44, .07}};
const std::vector<IfsMap> Sierpinski = {{.5, 0, 0, .5, 0, 0, 1}, {.5, 0, 0, .5, 1, 0, 1},
                                        {.5, 0, 0, .5, .5, 1, 1}};
// A shear and a turn, off-centre and large: nothing about it is already fitted.
const std::vector<IfsMap> Turned = {{.4, -.3, .3, .4, 10, -20, 1}, {.3, .2, -.1, .5, 14, -18, 2}};

IfsEntry entryOf(const char* name, const std::vector<IfsMap>& maps)
{
    IfsEntry entry;
    entry.name = name;
    entry.maps = maps;
    return entry;
}

struct Box {
    double left = HUGE_VAL, bottom = HUGE_VAL, right = -HUGE_VAL, top = -HUGE_VAL;
};

// Where the chaos game goes, in double precision, maps picked evenly.
Box chaosBox(const std::vector<IfsMap>& maps, int steps)
{
    RandomSequence random(7);
    double x = 0, y = 0;
    Box box;
    for (int step = 0; step < steps; ++step) {
        const IfsMap& m = maps[random.pick(static_cast<uint32_t>(maps.size()))];
        const double nx = m.a * x + m.b * y + m.e;
        y = m.c * x + m.d * y + m.f;
        x = nx;
        if (step < 100)
            continue;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.bottom = std::min(box.bottom, y);
        box.top = std::max(box.top, y);
    }
    return box;
}
}

TEST(IfsFit, TheFittedAttractorFillsTheUnitSquareInItsLongerSide)
{
    for (const auto& maps : {Fern, Sierpinski, Turned}) {
        const std::optional<std::vector<IfsMap>> fitted = fittedToUnitSquare(maps);
        ASSERT_TRUE(fitted);
        // Every point the chaos game reaches lies in the unit square.
        const Box box = chaosBox(*fitted, 400000);
        EXPECT_GE(box.left, -1e-9);
        EXPECT_GE(box.bottom, -1e-9);
        EXPECT_LE(box.right, 1 + 1e-9);
        EXPECT_LE(box.top, 1 + 1e-9);
        // The attractor's own box: the longer side fills the square, the other is centred.
        const AttractorBounds bounds = *attractorBounds(*fitted);
        const double width = bounds.right - bounds.left, height = bounds.top - bounds.bottom;
        EXPECT_NEAR(std::max(width, height), 1, 1e-6);
        EXPECT_NEAR(bounds.left + width / 2, 0.5, 1e-6);
        EXPECT_NEAR(bounds.bottom + height / 2, 0.5, 1e-6);
        // It holds the points the chaos game finds.
        EXPECT_LE(bounds.left, box.left + 1e-9);
        EXPECT_GE(bounds.top, box.top - 1e-9);
    }
}

TEST(IfsFit, ConjugatingKeepsTheLinearPartsAndTheChances)
{
    const std::vector<IfsMap> fitted = *fittedToUnitSquare(Turned);
    for (size_t i = 0; i < Turned.size(); ++i) {
        EXPECT_EQ(fitted[i].a, Turned[i].a);
        EXPECT_EQ(fitted[i].d, Turned[i].d);
        EXPECT_EQ(fitted[i].p, Turned[i].p);
    }
    // The exact box of the Sierpinski triangle with corners (0,0), (2,0), (1,2).
    const AttractorBounds box = *attractorBounds(Sierpinski);
    EXPECT_NEAR(box.left, 0, 1e-9);
    EXPECT_NEAR(box.right, 2, 1e-9);
    EXPECT_NEAR(box.bottom, 0, 1e-9);
    EXPECT_NEAR(box.top, 2, 1e-9);
}

TEST(IfsFit, MapsThatDoNotShrinkHaveNoBounds)
{
    EXPECT_FALSE(attractorBounds({{2, 0, 0, 2, 1, 0, 1}}));
    EXPECT_FALSE(fittedToUnitSquare({{.5, 0, 0, .5, 0, 0, 1}, {1.5, .2, 0, 1.1, 1, 1, 1}}));
    EXPECT_FALSE(attractorBounds({}));
    // A single point is moved to the centre.
    const std::vector<IfsMap> point = *fittedToUnitSquare({{0, 0, 0, 0, 3, 4, 1}});
    EXPECT_DOUBLE_EQ(point[0].e, 0.5);
    EXPECT_DOUBLE_EQ(point[0].f, 0.5);
}

TEST(FrameRepeats, TheFernsChancesBecomeTwelveFramesWithinTheStatedError)
{
    const FrameRepeats repeats = repeatsForChances({0.01, 0.85, 0.07, 0.07});
    EXPECT_EQ(repeats.copies, (std::vector<int>{1, 9, 1, 1}));
    EXPECT_EQ(repeats.frames(), 12);
    EXPECT_NEAR(repeats.largestDifference, 0.1, 1e-12);
    const double chances[] = {0.01, 0.85, 0.07, 0.07};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_LE(std::fabs(repeats.copies[i] / 12.0 - chances[i]), repeats.largestDifference + 1e-12);
}

TEST(FrameRepeats, EveryMapGetsAFrameAndTheTotalStaysWithinTheLimit)
{
    const struct {
        std::vector<double> chances;
        std::vector<int> copies;
    } cases[] = {
        {{1, 1, 1}, {1, 1, 1}},               // equal chances: one frame each, not two
        {{2, 1}, {2, 1}},                     // relative chances, not adding up to 1
        {{0.5, 0.25, 0.25}, {2, 1, 1}},
        {{0, 1}, {1, 9}}, // a map without chance still gets its frame; 10 frames come close enough
        {std::vector<double>(14, 1.0), std::vector<int>(14, 1)}, // more maps than the limit
    };
    for (const auto& c : cases) {
        const FrameRepeats repeats = repeatsForChances(c.chances);
        EXPECT_EQ(repeats.copies, c.copies);
        EXPECT_LE(repeats.frames(), std::max<int>(MostImportedFrames, static_cast<int>(c.chances.size())));
    }
}

TEST(IfsFrames, ImportGivesEachMapItsOwnColourAndCopiesShareIt)
{
    const ImportedIfs imported = framesFromIfs(entryOf("fern", Fern));
    ASSERT_TRUE(imported.good()) << imported.problem;
    ASSERT_EQ(imported.frames.size(), 12u);
    std::vector<int32_t> colours;
    for (const Frame& frame : imported.frames)
        colours.push_back(frame.Color);
    // Map 2 (the main leaf) is repeated nine times in one colour.
    EXPECT_EQ(std::count(colours.begin(), colours.end(), importedMapColour(1)), 9);
    EXPECT_EQ(std::set<int32_t>(colours.begin(), colours.end()).size(), 4u);
    std::set<int32_t> many;
    for (size_t map = 0; map < 300; ++map)
        many.insert(importedMapColour(map));
    EXPECT_EQ(many.size(), 300u);
    // The frames are the fitted maps: the first map's vertex is its translation.
    const std::vector<IfsMap> fitted = *fittedToUnitSquare(Fern);
    EXPECT_FLOAT_EQ(imported.frames[0].Vertex.X, static_cast<float>(fitted[0].e));
    EXPECT_FLOAT_EQ(imported.frames[1].Point1.Y, static_cast<float>(fitted[1].f + fitted[1].c));
}

TEST(IfsFrames, ImportedExportedAndImportedAgainGivesTheSameFrames)
{
    for (const auto& maps : {Fern, Sierpinski, Turned}) {
        const ImportedIfs first = framesFromIfs(entryOf("x", maps));
        ASSERT_TRUE(first.good());
        const IfsEntry exported = ifsFromFrames("x", first.frames);
        ASSERT_EQ(exported.maps.size(), maps.size());
        // Through the file's own text, as another program would get it.
        const std::vector<IfsEntry> read = readIfsCode(ifsEntryText(exported));
        ASSERT_EQ(read.size(), 1u);
        const ImportedIfs second = framesFromIfs(read[0]);
        ASSERT_TRUE(second.good()) << second.problem;
        ASSERT_EQ(second.frames.size(), first.frames.size());
        for (size_t i = 0; i < first.frames.size(); ++i) {
            const Frame& a = first.frames[i];
            const Frame& b = second.frames[i];
            EXPECT_EQ(a.Color, b.Color);
            for (auto [u, v] : {std::pair{a.Vertex, b.Vertex}, {a.Point1, b.Point1}, {a.Point2, b.Point2}}) {
                EXPECT_NEAR(u.X, v.X, 1e-6);
                EXPECT_NEAR(u.Y, v.Y, 1e-6);
            }
        }
    }
}

TEST(IfsFrames, ExportMergesRepeatedFramesAndSumsTheirChances)
{
    const ImportedIfs fern = framesFromIfs(entryOf("fern", Fern));
    const IfsEntry exported = ifsFromFrames("fern", fern.frames);
    ASSERT_EQ(exported.maps.size(), 4u);
    EXPECT_DOUBLE_EQ(exported.maps[0].p, 1.0 / 12);
    EXPECT_DOUBLE_EQ(exported.maps[1].p, 9.0 / 12);
    // The map's numbers come back from the frame's vertex and vectors.
    EXPECT_NEAR(exported.maps[1].a, .85, 1e-6);
    EXPECT_NEAR(exported.maps[1].b, .04, 1e-6);
    EXPECT_NEAR(exported.maps[1].c, -.04, 1e-6);
}

TEST(IfsFrames, EntriesThatCannotBeFramesAreRefusedInWords)
{
    EXPECT_EQ(framesFromIfs(entryOf("grows", {{1.5, 0, 0, 1.5, 0, 0, 1}})).problem,
              "its maps do not shrink: the figure runs off without bound");
    IfsEntry bad = entryOf("bad", {});
    bad.problem = "no } closes it";
    EXPECT_EQ(framesFromIfs(bad).problem, "no } closes it");
    EXPECT_TRUE(framesFromIfs(bad).frames.empty());
    // More maps than a window holds frames.
    const std::vector<IfsMap> crowd(32768, IfsMap{.5, 0, 0, .5, 0, 0, 1});
    EXPECT_EQ(framesFromIfs(entryOf("crowd", crowd)).problem,
              "it has 32768 maps; a window holds at most 32767 frames");
}
