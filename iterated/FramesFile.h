// SPDX-License-Identifier: GPL-3.0-or-later
// The contents of a frames file in its plain form: the "Frames" section with
// the description and the author, then one "Frame<i>" section per frame. Turns
// frames into keys and a plain text back into frames; no file is touched here.
#pragma once

#include "iterated/Frame.h"

#include <cstdint>
#include <string>
#include <vector>

class SettingsText;

struct FramesFile {
    std::string Description;
    std::string Author;
    std::vector<Frame> Frames;
};

// Section and key names, as stored.
namespace FramesKeys {
constexpr char Section[] = "Frames";
constexpr char Name[] = "Name";
constexpr char Author[] = "Author";
constexpr char Color[] = "Color";
constexpr char Vertex[] = "Vertex";
constexpr char Vector1[] = "Vector1";
constexpr char Vector2[] = "Vector2";
}

// What a file without "Name" or "Author" shows instead.
constexpr char NoDescription[] = "(No Description)";
constexpr char AuthorNotKnown[] = "(Author Not Known)";

// "Frame1", "Frame2", ... "Frame12".
std::string frameSectionName(int number);

struct SettingsEntry {
    std::string section;
    std::string key;
    std::string value;
};

// The keys of every frame in the order they are written: section "Frame<i>"
// with Color, Vertex, Vector1 and Vector2, the vectors as differences from the vertex.
std::vector<SettingsEntry> frameEntries(const std::vector<Frame>& frames);

// The plain data of a whole file, header aside, written in one pass after
// `before` (the plain file so far, such as its header section) exactly as
// writing the keys one by one into it would leave it.
std::string framesFileText(const FramesFile& contents, const std::string& before = std::string());

// A stored colour: "Def" is DefaultFrameColor; anything else its leading number,
// to the nearest 32-bit whole number (halves to even, beyond the range the nearest end).
int32_t readFrameColor(const std::string& text);

// A stored pair "x,y": split at the first comma, each side's leading number
// (blanks skipped, 0 when there is none). A text without a comma gives its
// leading number as x and 0 as y.
struct NumberPair {
    double x = 0;
    double y = 0;
};
NumberPair readNumberPair(const std::string& text);

// Reads a frames file's plain text as the window loads it: the description and
// the author (a missing key, or one whose value is exactly "ERR", gives
// NoDescription / AuthorNotKnown), then Frame1, Frame2, ... up to the first
// section that lacks one of its four keys. At most MaxFrameCount frames.
FramesFile readFramesFile(const SettingsText& plain);
