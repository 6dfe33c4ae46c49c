// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/QuestionTurns.h"

#include <QPointer>
#include <deque>
#include <utility>

namespace {
struct Turn {
    QPointer<QObject> asker;
    std::function<void()> ask;
};

std::deque<Turn> waiting;
bool asking = false;

void askNext()
{
    while (!waiting.empty() && !asking) {
        Turn turn = std::move(waiting.front());
        waiting.pop_front();
        if (!turn.asker)
            continue;
        asking = true;
        // Lets events run: further questions queue up meanwhile.
        turn.ask();
        asking = false;
    }
}
}

void askInTurn(QObject* asker, std::function<void()> ask)
{
    waiting.push_back({asker, std::move(ask)});
    if (asking)
        return;
    askNext();
}
