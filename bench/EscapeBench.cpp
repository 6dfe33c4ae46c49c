// The escape-time engines alone over the default pictures, column by column as
// a window draws them: pixels and iterations per second.
#include "escape/EscapeEngine.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {
WindowProperties defaults(const char* type)
{
    WindowProperties props;
    props.FractalType = type;
    SetDefaultRegion(props);
    return props;
}

// Steps made over the whole picture (a count N stands for N - 1 steps).
double stepsOf(const WindowProperties& props, int width, int height)
{
    const auto count = props.FractalType == MandelbrotSetType ? MandelbrotCount : CosineCount;
    double steps = 0;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const PlanePoint point = PixelPoint(x, y, width, height, props);
            steps += count(point.a, point.b) - 1;
        }
    return steps;
}

void drawPicture(benchmark::State& state, const char* type)
{
    BuildPalette();
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const WindowProperties props = defaults(type);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    const PixelBuffer picture{pixels.data(), width, height, width};
    for (auto _ : state) {
        for (int x = 0; x < width; ++x)
            ComputeColumn(picture, x, props);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    using benchmark::Counter;
    state.counters["pixels/s"] =
        Counter(static_cast<double>(width) * height, Counter::kIsIterationInvariantRate);
    state.counters["iterations/s"] =
        Counter(stepsOf(props, width, height), Counter::kIsIterationInvariantRate);
}
}

BENCHMARK_CAPTURE(drawPicture, Mandelbrot, MandelbrotSetType)
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawPicture, Cosine, CosineFractalType)
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);
