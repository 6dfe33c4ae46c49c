// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window's three calls, made by the file transfers only while
// StatusMode allows it.
#pragma once

#include <QString>
#include <cstdint>

class frmStatus;

// Shows the progress window with a status text and draws 0 %.
void BeginProgress(const QString& status, int32_t total);
// Redraws the bar for current / ProgressTotal.
void ShowProgress(int32_t current);
// Draws 100 %, closes the window and sets ProgressTotal to 0.
void EndProgress();

// The progress window while it is shown.
frmStatus* progressWindow();
