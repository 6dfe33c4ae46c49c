// SPDX-License-Identifier: GPL-3.0-or-later
// Questions that windows ask of their own accord (a window resized by an
// arrangement) come one at a time: a question asked while another is up
// waits for it to be answered.
#pragma once

#include <functional>

class QObject;

// Runs `ask` now when no other question asked this way is up, else after the
// ones before it. It is dropped when `asker` is gone by then.
void askInTurn(QObject* asker, std::function<void()> ask);
