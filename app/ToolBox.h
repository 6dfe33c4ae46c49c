// The floating tool box that offers the commands of the active fractal window.
#pragma once

#include <QString>

class QWidget;

// Builds the button set for a window (or none) and its kind text, then shows the tool box.
void BuildToolBox(QWidget* window, const QString& kind);
// Shows the tool box again after the user has hidden it.
void ShowToolBox();
// Really closes the tool box; only the main frame's unload does this.
void UnloadToolBox();
