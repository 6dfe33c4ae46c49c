// SPDX-License-Identifier: GPL-3.0-or-later
// The state of one iterated-fractal window that is not about widgets: its
// frames, its mode and drawing options, and the drag under way.
#pragma once

#include "iterated/Frame.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum IterMode : int16_t { ModeClosing = 1, ModeRunning = 2, ModeEditing = 3 };
enum DragKinds : int16_t { NoDrag = 0, WholeFrameDrag = 1, VectorEndDrag = 2 };

// The frame list is numbered with 16-bit counts.
constexpr size_t MaxFrameCount = 32767;

struct IterFracState {
    std::vector<Frame> Frames; // numbered from 1 in the handlers
    int16_t Mode = ModeEditing;
    bool ShowFrames = false;   // draw the frames while running or converging
    bool UseSameColor = false; // draw everything in DefaultFrameColor
    std::string FractalName;
    int16_t DragKind = NoDrag;
    int16_t DragFrame = 0; // 1-based
    int16_t DragPoint = 0; // 1 or 2, with DragKind 2

    int16_t FrameCount() const { return static_cast<int16_t>(Frames.size()); }
    bool hasFrame(int number) const { return number >= 1 && number <= FrameCount(); }
    Frame& frame(int number) { return Frames[static_cast<size_t>(number) - 1]; }
    const Frame& frame(int number) const { return Frames[static_cast<size_t>(number) - 1]; }
};

// "name - [EDIT] - Hide Frame, Different Color" and its variants; the tool box
// reads the window's state back from this text.
std::string captionOf(const IterFracState& state);

// The colour a frame is drawn in: DefaultFrameColor in "Same Color" mode.
int32_t drawingColorOf(const IterFracState& state, const Frame& frame);

// Appends a frame and gives its number; nothing when the list is already full.
std::optional<int> appendFrame(IterFracState& state, const Frame& frame);
// Removes frame `number`, keeping the order of the others, and gives it back;
// nothing when there is no such frame.
std::optional<Frame> removeFrame(IterFracState& state, int number);
