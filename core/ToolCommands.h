// SPDX-License-Identifier: GPL-3.0-or-later
// The tool box's button sets and the command word each button sends.
#pragma once

#include <string>
#include <vector>

enum class ToolSet { NoWindow, EscapeTime, Iterated };

struct ToolButton {
    std::string caption;
    bool enabled = true;
};

// The buttons of a set, top to bottom. For an iterated-fractal window the two-way
// captions and the enabled states follow the window's caption.
std::vector<ToolButton> toolButtonsFor(ToolSet set, const std::string& windowCaption = "");

// The command word a caption sends to a window of that set; "" when the set has no such button.
std::string commandTagFor(ToolSet set, const std::string& caption);

// The set the kind text alone would choose.
ToolSet toolSetOfKind(const std::string& kind);
