// The one place that opens fractal windows, and the Choose Fractal dialog that feeds it.
#pragma once

#include <QString>

class QWidget;

constexpr const char* NewBlankFractal = "(New Blank Fractal)";

// Shows the Choose Fractal dialog modally; its result is in ChosenFractalName/Source.
void ShowChooseFractal();
void OpenFractalWindow(const QString& name, const QString& source);
// The last of the iterated-fractal windows opened so far, or nullptr.
QWidget* NewestIteratedWindow();

// "&Fractals..." and "New Fractal": the Choose Fractal dialog, then the chosen window.
void ChooseAndOpenFractal();
// "&Open Frames File..." and "Load Frames File": a blank iterated window that asks
// for a frames file on its next tick.
void OpenFramesFileWindow();
