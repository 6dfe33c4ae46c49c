// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/RenderCommand.h"

#include "app/AppInfo.h"
#include "escape/BitmapFile.h"
#include "escape/EscapeEngine.h"
#include "escape/PictureEngine.h"
#include "escape/WorkerPool.h"
#include "escape/PixelBuffer.h"
#include "escape/PropertyFile.h"
#include "iterated/Convergence.h"
#include "iterated/ParallelogramOutlines.h"
#include "iterated/PointCanvas.h"
#include "iterated/RunningPoint.h"
#include "tools/FramesCommand.h"
#include "storage/FileHeader.h"
#include "storage/NumberText.h"
#include "storage/ReplacementFile.h"
#include "storage/SettingsText.h"
#include "tools/PngWriter.h"
#include "tools/ToolMessages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <sys/mman.h>

const char* const RenderUsage =
    "render --type \"Mandelbrot Set\"|\"Cosine Fractal\" "
    "[--region LEFT,RIGHT,TOP,BOTTOM | --fpr STORED.FPR] [--engine fast|scalar] "
    "--size WxH OUT.bmp|OUT.png\n"
    "  quintara-tool render --fsv STORED.FSV --points N [--seed S] --size WxH OUT.bmp|OUT.png\n"
    "  quintara-tool render --fsv STORED.FSV --converge 1|2 --generation G --size WxH "
    "OUT.bmp|OUT.png";

namespace {
// Pixel coordinates are 16-bit in the windows; the pictures keep to that.
constexpr int MaxSide = 32767;

// Picked when no --seed is given, so that a render repeats.
constexpr uint64_t DefaultSeed = 0x51A7C0DE2024ULL;

enum class Format { Bitmap, Png };
enum class Drawing { EscapeTime, Points, Convergence };

struct RenderRequest {
    Drawing drawing = Drawing::EscapeTime;
    WindowProperties props;
    std::string framesFile; // the frames of a run or a convergence drawing
    uint64_t points = 0;    // plotted after the warm-up
    uint64_t seed = DefaultSeed;
    int converge = 1;   // which convergence drawing
    int generation = 1; // 1-based
    std::string propertyFile; // a window property file whose region is drawn
    bool scalar = false;      // the plain engine: point by point, one thread, for comparison
    int width = 0;
    int height = 0;
    std::string out;
    Format format = Format::Bitmap;
};

// What is wrong with the arguments, in one line that names the argument and
// what it accepts; none when all is well.
using Problem = std::optional<std::string>;

int badArguments(const std::string& problem)
{
    std::fprintf(stderr,
                 "quintara-tool render: %s\n"
                 "usage: quintara-tool render --type TYPE ... | --fsv STORED.FSV --points N ... | "
                 "--fsv STORED.FSV --converge 1|2 --generation G --size WxH OUT.bmp|OUT.png "
                 "(quintara-tool render --help shows every form)\n",
                 problem.c_str());
    return 2;
}

bool endsWithNoCase(const std::string& text, const char* ending)
{
    const size_t length = std::strlen(ending);
    if (text.size() <= length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        const char c = text[text.size() - length + i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != ending[i])
            return false;
    }
    return true;
}

// Plain decimal digits, at most `largest`.
std::optional<uint64_t> wholeNumber(const std::string& digits, uint64_t largest)
{
    if (digits.empty() || digits.size() > 20)
        return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<uint64_t>(c - '0');
        if (value > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    if (value > largest)
        return std::nullopt;
    return value;
}

// A whole number from `least` to `largest`, or the line that says what is wanted.
Problem readWholeNumber(const char* option, const std::string& text, uint64_t least,
                        uint64_t largest, uint64_t& value)
{
    const std::optional<uint64_t> number = wholeNumber(text, largest);
    if (number && *number >= least) {
        value = *number;
        return std::nullopt;
    }
    return std::string(option) + " " + text + ": must be a whole number from " +
           std::to_string(least) + " to " + std::to_string(largest);
}

Problem parseSize(const std::string& text, RenderRequest& request)
{
    const std::string range = "1 to " + std::to_string(MaxSide);
    const size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos)
        return "--size " + text + ": must be WIDTHxHEIGHT, each side " + range;
    const std::optional<uint64_t> width = wholeNumber(text.substr(0, cross), MaxSide);
    const std::optional<uint64_t> height = wholeNumber(text.substr(cross + 1), MaxSide);
    if (!width || !height || *width < 1 || *height < 1)
        return "--size " + text + ": each side must be " + range;
    request.width = static_cast<int>(*width);
    request.height = static_cast<int>(*height);
    return std::nullopt;
}

// Four edges separated by commas, each read by the leading-number rule and
// rounded to a 32-bit float.
Problem parseRegion(const std::string& text, WindowProperties& props)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    const Problem wrong = "--region " + text +
                          ": must be four numbers LEFT,RIGHT,TOP,BOTTOM, each within "
                          "-3.402823E+38 to 3.402823E+38";
    if (parts.size() != 4)
        return wrong;
    float* edges[] = {&props.Left, &props.Right, &props.Top, &props.Bottom};
    for (int i = 0; i < 4; ++i) {
        const std::optional<float> edge = SingleFromText(parts[i]);
        if (!edge)
            return wrong;
        *edges[i] = *edge;
    }
    return std::nullopt;
}

// Splits "--name=value" or takes the value from the next argument.
bool optionValue(const std::vector<std::string>& arguments, size_t& i, const std::string& name,
                 std::string& value)
{
    const std::string& argument = arguments[i];
    if (argument == name) {
        if (i + 1 >= arguments.size())
            return false;
        value = arguments[++i];
        return true;
    }
    value = argument.substr(name.size() + 1);
    return true;
}

struct Options {
    std::optional<std::string> type, region, fpr, size, fsv, points, seed, converge, generation,
        engine;
    std::vector<std::string> positional;
};

Problem readOptions(const std::vector<std::string>& arguments, Options& options)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::optional<std::string>* target = nullptr;
        std::string name;
        for (auto [option, slot] :
             {std::pair{"--type", &options.type}, std::pair{"--region", &options.region},
              std::pair{"--fpr", &options.fpr}, std::pair{"--size", &options.size},
              std::pair{"--fsv", &options.fsv}, std::pair{"--points", &options.points},
              std::pair{"--seed", &options.seed}, std::pair{"--converge", &options.converge},
              std::pair{"--generation", &options.generation},
              std::pair{"--engine", &options.engine}}) {
            if (argument == option || argument.rfind(std::string(option) + "=", 0) == 0)
                target = slot, name = option;
        }
        if (target) {
            std::string value;
            if (!optionValue(arguments, i, name, value))
                return name + ": needs a value";
            *target = value;
        } else if (argument.size() > 1 && argument[0] == '-') {
            return argument + ": unknown option";
        } else {
            options.positional.push_back(argument);
        }
    }
    return std::nullopt;
}

// The first of the named options that was given, for "cannot be used with".
Problem notWith(const char* mode,
                std::initializer_list<std::pair<const char*, const std::optional<std::string>*>> given)
{
    for (const auto& [name, value] : given)
        if (value->has_value())
            return std::string(name) + " cannot be used with " + mode;
    return std::nullopt;
}

Problem parseEscapeTime(const Options& options, RenderRequest& request)
{
    const auto& type = *options.type;
    if (!IsEscapeTimeType(type))
        return "--type " + type + ": must be \"" + MandelbrotSetType + "\" or \"" +
               CosineFractalType + "\"";
    if (Problem other = notWith("--type", {{"--fsv", &options.fsv}, {"--points", &options.points},
                                           {"--seed", &options.seed}, {"--converge", &options.converge},
                                           {"--generation", &options.generation}}))
        return other;
    // A property file holds no type, and its region replaces any other.
    if (options.region && options.fpr)
        return "--region cannot be used with --fpr, whose file holds the region";
    if (options.fpr && options.fpr->empty())
        return "--fpr: needs the name of a window property file";
    request.props.FractalType = type;
    SetDefaultRegion(request.props);
    if (options.region)
        if (Problem wrong = parseRegion(*options.region, request.props))
            return wrong;
    request.propertyFile = options.fpr.value_or(std::string());
    if (options.engine && *options.engine != "fast" && *options.engine != "scalar")
        return "--engine " + *options.engine + ": must be fast or scalar";
    request.scalar = options.engine == "scalar";
    return std::nullopt;
}

Problem parsePoints(const Options& options, RenderRequest& request)
{
    request.drawing = Drawing::Points;
    if (options.generation)
        return "--generation cannot be used with --points";
    if (Problem wrong = readWholeNumber("--points", *options.points, 0, UINT64_MAX, request.points))
        return wrong;
    if (options.seed)
        return readWholeNumber("--seed", *options.seed, 0, UINT64_MAX, request.seed);
    return std::nullopt;
}

Problem parseConvergence(const Options& options, RenderRequest& request)
{
    request.drawing = Drawing::Convergence;
    if (options.seed)
        return "--seed cannot be used with --converge";
    const std::optional<uint64_t> converge = wholeNumber(*options.converge, 2);
    if (!converge || *converge < 1)
        return "--converge " + *options.converge + ": must be 1 or 2";
    if (!options.generation)
        return "--converge needs --generation G";
    uint64_t generation = 0;
    if (Problem wrong = readWholeNumber("--generation", *options.generation, 1, UINT16_MAX, generation))
        return wrong;
    request.converge = static_cast<int>(*converge);
    request.generation = static_cast<int>(generation);
    return std::nullopt;
}

Problem parseFrames(const Options& options, RenderRequest& request)
{
    if (options.fsv->empty())
        return "--fsv: needs the name of a frames file";
    if (Problem other = notWith("--fsv", {{"--region", &options.region}, {"--fpr", &options.fpr},
                                          {"--engine", &options.engine}}))
        return other;
    if (options.points && options.converge)
        return "--points cannot be used with --converge: a render draws one or the other";
    request.framesFile = *options.fsv;
    if (options.points)
        return parsePoints(options, request);
    if (options.converge)
        return parseConvergence(options, request);
    return "--fsv needs --points N or --converge 1|2";
}

Problem parseOutput(const Options& options, RenderRequest& request)
{
    if (options.positional.empty())
        return "the picture's file OUT.bmp or OUT.png is missing";
    if (options.positional.size() > 1)
        return options.positional[1] + ": only one picture file may be named, after " +
               options.positional[0];
    request.out = options.positional.front();
    if (endsWithNoCase(request.out, ".bmp"))
        request.format = Format::Bitmap;
    else if (endsWithNoCase(request.out, ".png"))
        request.format = Format::Png;
    else
        return request.out + ": the picture's file must end in .bmp or .png";
    return std::nullopt;
}

Problem parseArguments(const std::vector<std::string>& arguments, RenderRequest& request)
{
    Options options;
    if (Problem wrong = readOptions(arguments, options))
        return wrong;
    if (options.type && options.fsv)
        return "--fsv cannot be used with --type";
    if (!options.type && !options.fsv)
        return "--type \"Mandelbrot Set\"|\"Cosine Fractal\" or --fsv STORED.FSV is needed";
    if (Problem wrong = options.type ? parseEscapeTime(options, request) : parseFrames(options, request))
        return wrong;
    if (!options.size)
        return "--size WIDTHxHEIGHT is needed";
    if (Problem wrong = parseSize(*options.size, request))
        return wrong;
    return parseOutput(options, request);
}

// Rows computed together, a row per task on the shared pool of threads: as
// many as fit in 32 MB, so that a picture of screen size is one band and rows
// that mirror each other are counted once.
constexpr size_t BandBytes = size_t(32) << 20;

int bandRows(int width)
{
    return static_cast<int>(std::max<size_t>(1, BandBytes / (sizeof(uint32_t) * width)));
}

struct FreePixels {
    void operator()(uint32_t* pixels) const { std::free(pixels); }
};
using BandPixels = std::unique_ptr<uint32_t[], FreePixels>;

// The pixels of a band, left as they come: the engine writes every one. On
// large memory pages where the system has them, since each small page would
// cost a fault of its own on first touch.
BandPixels bandPixels(int width, int rows)
{
    constexpr size_t LargePage = size_t(2) << 20;
    const size_t bytes = static_cast<size_t>(width) * rows * sizeof(uint32_t);
    const size_t size = (bytes + LargePage - 1) / LargePage * LargePage;
    void* pixels = nullptr;
    if (posix_memalign(&pixels, LargePage, size) != 0)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(pixels, size, MADV_HUGEPAGE);
#endif
    return BandPixels(static_cast<uint32_t*>(pixels));
}

// Fills rows first .. first + count - 1 into `pixels`, one row after the other.
using BandSource = std::function<void(int first, int count, uint32_t* pixels)>;

// Rows of an escape-time picture, computed on the shared pool of threads.
BandSource engineBands(const PictureEngine& engine)
{
    return [&engine](int first, int count, uint32_t* pixels) {
        engine.fillRowsOnPool(pixels, engine.width(), first, count);
    };
}

// Rows of an escape-time picture from the plain engine, pixel by pixel on the
// calling thread: what the fast one is measured against.
BandSource scalarBands(const RenderRequest& request)
{
    return [&request](int first, int count, uint32_t* pixels) {
        const PixelBuffer band{pixels, request.width, count, request.width};
        for (int row = 0; row < count; ++row)
            for (int x = 0; x < request.width; ++x)
                band.at(x, row) = pixelOf(*PixelColor(x, first + row, request.width,
                                                      request.height, request.props));
    };
}

// Rows of a picture already drawn in memory.
BandSource pictureBands(const PixelBuffer& picture)
{
    return [picture](int first, int count, uint32_t* pixels) {
        std::memcpy(pixels, &picture.at(0, first),
                    static_cast<size_t>(count) * picture.width * sizeof(uint32_t));
    };
}

// The region of a window property file, read as a window loads it. False, after
// the message on standard error, when the file is refused or incomplete.
bool loadPropertyRegion(const std::string& path, WindowProperties& props)
{
    FillAppInfo();
    const StoredFileRead stored =
        readStoredFile(path, {AppInfo.AppName, ValidationText, FileIds::Property});
    if (!stored.check.passed()) {
        std::fprintf(stderr, "%s\n", stored.check.message.c_str());
        return false;
    }
    // Unlike a window, the command draws nothing from a file whose region is incomplete.
    if (ReadPropertyEdges(SettingsText(stored.plain), props) != PropertyRead::Complete) {
        std::fprintf(stderr, "quintara-tool: %s: Unable to read file successfully.\n", path.c_str());
        return false;
    }
    return true;
}

// Moves the complete picture into place, or says why it could not be written;
// an earlier file of that name is then as it was.
int finishPicture(const RenderRequest& request, ReplacementFile& file, bool written)
{
    if (written && file.commit(true))
        return 0;
    return cannotWrite(request.out, file.problem());
}

// Band by band from the bottom up, as the file stores its rows: memory stays
// at one band whatever the size.
int writeBitmap(const RenderRequest& request, const BandSource& computeBand)
{
    const std::optional<std::vector<uint8_t>> header = BitmapHeader(request.width, request.height);
    if (!header)
        return cannotWrite(request.out, "picture too large for a bitmap file");
    ReplacementFile file(request.out);
    bool written = file.write(reinterpret_cast<const char*>(header->data()), header->size());
    const int bandHeight = std::min(request.height, bandRows(request.width));
    const BandPixels band = bandPixels(request.width, bandHeight);
    // Stored rows go out a few hundred kilobytes at a time, through one buffer.
    constexpr size_t WriteBytes = size_t(256) << 10;
    std::vector<uint8_t> rows;
    auto writeRows = [&] {
        written = written && file.write(reinterpret_cast<const char*>(rows.data()), rows.size());
        rows.clear();
    };
    for (int end = request.height; written && end > 0; end -= bandHeight) {
        const int first = std::max(0, end - bandHeight);
        computeBand(first, end - first, band.get());
        for (int row = end - first - 1; row >= 0; --row) {
            AppendBitmapRow(rows, band.get() + static_cast<size_t>(row) * request.width,
                            request.width);
            if (rows.size() >= WriteBytes)
                writeRows();
        }
    }
    writeRows();
    return finishPicture(request, file, written);
}

int writePng(const RenderRequest& request, const BandSource& computeBand)
{
    ReplacementFile file(request.out);
    bool written = file.isOpen();
    if (written) {
        PngWriter png(file, request.width, request.height);
        const int bandHeight = std::min(request.height, bandRows(request.width));
        const BandPixels band = bandPixels(request.width, bandHeight);
        for (int first = 0; written && first < request.height; first += bandHeight) {
            const int count = std::min(bandHeight, request.height - first);
            computeBand(first, count, band.get());
            written = png.addRows(band.get(), count);
        }
        written = written && png.finish();
    }
    return finishPicture(request, file, written);
}

int writePicture(const RenderRequest& request, const BandSource& bands)
{
    return request.format == Format::Bitmap ? writeBitmap(request, bands) : writePng(request, bands);
}

// The run of a window: the warm-up, then N steps that plot where the point lands.
void plotPoints(const RenderRequest& request, const FrameMaps& maps, const PointCanvas& canvas)
{
    if (maps.empty())
        return;
    RunningPoint point(maps, RandomSequence(request.seed));
    for (int step = 0; step < WarmUpSteps; ++step)
        point.move(point.pickFrame());
    std::vector<uint32_t> colours;
    for (const FrameMap& map : maps)
        colours.push_back(pixelOf(static_cast<RgbColor>(map.colour)));
    for (uint64_t step = 0; step < request.points; ++step) {
        const int k = point.pickFrame();
        if (point.move(k))
            canvas.plot(point.point(), colours[static_cast<size_t>(k)]);
        // The window's run draws a number here to decide when events run; so does this one.
        point.yieldTurn();
    }
}

GenerationList convergenceGeneration(const RenderRequest& request, const std::vector<Frame>& frames)
{
    const FrameMaps maps = BuildFrameMaps(frames);
    GenerationList current = frames;
    for (int generation = 1; generation <= request.generation; ++generation)
        current = request.converge == 1 ? NextGenerationList1(current, frames)
                                         : NextGenerationList2(current, maps);
    return current;
}

int renderFrames(const RenderRequest& request)
{
    const std::optional<FramesFile> contents = LoadStoredFrames(request.framesFile);
    if (!contents)
        return 1;
    const int generations = Generations(contents->Frames.size());
    if (request.drawing == Drawing::Convergence && request.generation > generations)
        return badArguments("--generation " + std::to_string(request.generation) +
                            ": must be 1 to " + std::to_string(generations) + ", as the frames of " +
                            request.framesFile + " make " + std::to_string(generations) +
                            " generations");
    std::vector<uint32_t> pixels;
    try {
        pixels.assign(static_cast<size_t>(request.width) * request.height, pixelOf(rgbColor(0, 0, 0)));
    } catch (const std::bad_alloc&) {
        return cannotWrite(request.out, "picture too large to hold in memory");
    }
    const PixelBuffer picture{pixels.data(), request.width, request.height, request.width};
    const WorldLayout layout = *LayOutWorld(request.width, request.height);
    if (request.drawing == Drawing::Points)
        plotPoints(request, BuildFrameMaps(contents->Frames),
                   PointCanvasOf(pixels.data(), request.width, layout));
    else
        DrawParallelogramOutlines(picture, layout, convergenceGeneration(request, contents->Frames));
    return writePicture(request, pictureBands(picture));
}
}

int RunRender(const std::vector<std::string>& arguments)
{
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::printf("usage: quintara-tool %s\n", RenderUsage);
        return 0;
    }
    RenderRequest request;
    if (const Problem wrong = parseArguments(arguments, request))
        return badArguments(*wrong);
    if (request.drawing != Drawing::EscapeTime)
        return renderFrames(request);
    if (!request.propertyFile.empty() && !loadPropertyRegion(request.propertyFile, request.props))
        return 1;
    BuildPalette();
    if (request.scalar)
        return writePicture(request, scalarBands(request));
    const PictureEngine engine(request.props, request.width, request.height);
    return writePicture(request, engineBands(engine));
}
