// SPDX-License-Identifier: GPL-3.0-or-later
// A hidden aid for the desktop test suite: while QUINTARA_DESKTOP_PROBE names a
// file, the program keeps in it where its windows and controls are on the
// screen, so the suite knows where a user would click. It changes nothing the
// windows do or draw.
#pragma once

class QString;

// Starts writing the probe file when the environment asks for it.
void startDesktopProbe();
