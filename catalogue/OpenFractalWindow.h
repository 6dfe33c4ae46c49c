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
