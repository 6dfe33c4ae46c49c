// Points per second of a running fractal, as the window runs it: the real loop
// with its checks, yields, screen refreshes and the system clock.
#include "support/ScriptedModalService.h"

#include "app/CommandTag.h"
#include "iterated/frmIterFrac.h"

#include <QTimer>
#include <benchmark/benchmark.h>

namespace {
Frame square(float x, float y, float side, int32_t colour)
{
    Frame frame;
    frame.Vertex = {x, y};
    frame.Point1 = {x + side, y};
    frame.Point2 = {x, y + side};
    frame.Color = colour;
    return frame;
}

// The run yields about once in a hundred points; each yield is one pass of the
// event loop, which a zero timer counts. Over many yields the count of points
// is 100 per yield to within a fraction of a percent.
constexpr int YieldsPerRun = 20000;
constexpr double PointsPerYield = 100;

void RunLoopPoints(benchmark::State& state)
{
    ScriptedModalService modal;
    frmIterFrac window(QStringLiteral("Sierpinski"));
    window.resize(640, 480);
    window.show();
    window.state().Frames = {square(0, 0, 0.5f, 0x0000FF), square(0.5f, 0, 0.5f, 0x00FF00),
                             square(0, 0.5f, 0.5f, 0xFF0000)};
    int yields = 0;
    QTimer counter;
    counter.setInterval(0);
    QObject::connect(&counter, &QTimer::timeout, [&] {
        if (++yields == YieldsPerRun)
            SendCommandTag(&window, QStringLiteral("Stop"));
    });
    counter.start();
    for (auto _ : state) {
        yields = 0;
        modal.answers = {vbNo};
        SendCommandTag(&window, QStringLiteral("RunFractal"));
        window.Timer2_Timer();
    }
    state.counters["points"] = benchmark::Counter(
        PointsPerYield * YieldsPerRun * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}
}

BENCHMARK(RunLoopPoints)->Unit(benchmark::kMillisecond)->UseRealTime();
