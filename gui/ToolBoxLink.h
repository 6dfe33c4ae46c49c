// SPDX-License-Identifier: GPL-3.0-or-later
// How a fractal window asks for its buttons in the tool box, which belongs to
// the shell above it: the shell registers the builder, the window only asks.
#pragma once

class QString;
class QWidget;

// Builds the tool box's buttons for a window, or for none when window is null.
using ToolBoxBuilder = void (*)(QWidget* window, const QString& kind);

void registerToolBoxBuilder(ToolBoxBuilder builder);
// Asks for the buttons of a window (or of none); nothing happens before the
// shell has registered its tool box.
void requestToolBox(QWidget* window, const QString& kind);
