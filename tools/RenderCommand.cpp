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
#include "storage/ByteSubstitution.h"
#include "storage/FileAccess.h"
#include "storage/FileHeader.h"
#include "storage/NumberText.h"
#include "storage/SettingsText.h"
#include "tools/PngWriter.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <sys/mman.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <optional>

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

int badArguments()
{
    std::fputs("usage: quintara-tool render --type TYPE ... | --fsv STORED.FSV --points N ... | "
               "--fsv STORED.FSV --converge 1|2 --generation G --size WxH OUT.bmp|OUT.png "
               "(quintara-tool render --help shows every form)\n",
               stderr);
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

std::optional<int> side(const std::string& digits)
{
    if (digits.empty() || digits.size() > 5)
        return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > MaxSide)
        return std::nullopt;
    return value;
}

// Plain decimal digits, at most `largest`.
std::optional<uint64_t> wholeNumber(const std::string& digits, uint64_t largest)
{
    if (digits.empty() || digits.size() > 19)
        return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > largest)
        return std::nullopt;
    return value;
}

bool parseSize(const std::string& text, RenderRequest& request)
{
    const size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos)
        return false;
    const std::optional<int> width = side(text.substr(0, cross));
    const std::optional<int> height = side(text.substr(cross + 1));
    if (!width || !height)
        return false;
    request.width = *width;
    request.height = *height;
    return true;
}

// Four edges separated by commas, each read by the leading-number rule and
// rounded to a 32-bit float.
bool parseRegion(const std::string& text, WindowProperties& props)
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
    if (parts.size() != 4)
        return false;
    float* edges[] = {&props.Left, &props.Right, &props.Top, &props.Bottom};
    for (int i = 0; i < 4; ++i) {
        const std::optional<float> edge = SingleFromText(parts[i]);
        if (!edge)
            return false;
        *edges[i] = *edge;
    }
    return true;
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

std::optional<Options> readOptions(const std::vector<std::string>& arguments)
{
    Options options;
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
                return std::nullopt;
            *target = value;
        } else if (argument.size() > 1 && argument[0] == '-') {
            return std::nullopt;
        } else {
            options.positional.push_back(argument);
        }
    }
    return options;
}

bool parseEscapeTime(const Options& options, RenderRequest& request)
{
    const auto& type = options.type;
    const auto& region = options.region;
    const auto& fpr = options.fpr;
    // A property file holds no type, and its region replaces any other.
    if (!IsEscapeTimeType(*type) || (region && fpr) || (fpr && fpr->empty()) || options.fsv ||
        options.points || options.seed || options.converge || options.generation)
        return false;
    request.props.FractalType = *type;
    SetDefaultRegion(request.props);
    if (region && !parseRegion(*region, request.props))
        return false;
    request.propertyFile = fpr.value_or(std::string());
    if (options.engine && *options.engine != "fast" && *options.engine != "scalar")
        return false;
    request.scalar = options.engine == "scalar";
    return true;
}

bool parseFrames(const Options& options, RenderRequest& request)
{
    if (!options.fsv || options.fsv->empty() || options.region || options.fpr || options.engine ||
        options.points.has_value() == options.converge.has_value())
        return false;
    request.framesFile = *options.fsv;
    if (options.points) {
        request.drawing = Drawing::Points;
        const std::optional<uint64_t> points = wholeNumber(*options.points, UINT64_MAX);
        const std::optional<uint64_t> seed =
            options.seed ? wholeNumber(*options.seed, UINT64_MAX) : DefaultSeed;
        if (!points || !seed || options.generation)
            return false;
        request.points = *points;
        request.seed = *seed;
        return true;
    }
    request.drawing = Drawing::Convergence;
    if (!options.generation || options.seed)
        return false;
    const std::optional<uint64_t> converge = wholeNumber(*options.converge, 2);
    const std::optional<uint64_t> generation = wholeNumber(*options.generation, UINT16_MAX);
    if (!converge || *converge < 1 || !generation || *generation < 1)
        return false;
    request.converge = static_cast<int>(*converge);
    request.generation = static_cast<int>(*generation);
    return true;
}

std::optional<RenderRequest> parseArguments(const std::vector<std::string>& arguments)
{
    const std::optional<Options> options = readOptions(arguments);
    if (!options || !options->size || options->positional.size() != 1)
        return std::nullopt;
    RenderRequest request;
    if (!(options->type ? parseEscapeTime(*options, request) : parseFrames(*options, request)))
        return std::nullopt;
    if (!parseSize(*options->size, request))
        return std::nullopt;
    request.out = options->positional.front();
    if (endsWithNoCase(request.out, ".bmp"))
        request.format = Format::Bitmap;
    else if (endsWithNoCase(request.out, ".png"))
        request.format = Format::Png;
    else
        return std::nullopt;
    return request;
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
    const HeaderCheck check =
        checkStoredBytesHeader(path, {AppInfo.AppName, ValidationText, FileIds::Property});
    if (!check.passed()) {
        std::fprintf(stderr, "%s\n", check.message.c_str());
        return false;
    }
    const std::optional<std::string> stored = readFileBytes(path);
    // Unlike a window, the command draws nothing from a file whose region is incomplete.
    if (!stored ||
        ReadPropertyEdges(SettingsText(unscrambleBytes(*stored)), props) != PropertyRead::Complete) {
        std::fprintf(stderr, "quintara-tool: %s: Unable to read file successfully.\n", path.c_str());
        return false;
    }
    return true;
}

int cannotWrite(const std::string& out, const char* reason)
{
    std::fprintf(stderr, "quintara-tool: cannot write %s: %s\n", out.c_str(), reason);
    return 1;
}

// Band by band from the bottom up, as the file stores its rows: memory stays
// at one band whatever the size.
int writeBitmap(const RenderRequest& request, const BandSource& computeBand)
{
    const std::optional<std::vector<uint8_t>> header = BitmapHeader(request.width, request.height);
    if (!header)
        return cannotWrite(request.out, "picture too large for a bitmap file");
    std::FILE* file = std::fopen(request.out.c_str(), "wb");
    if (!file)
        return cannotWrite(request.out, std::strerror(errno));
    bool written = std::fwrite(header->data(), 1, header->size(), file) == header->size();
    const int bandHeight = std::min(request.height, bandRows(request.width));
    const BandPixels band = bandPixels(request.width, bandHeight);
    // Stored rows go out a few hundred kilobytes at a time, through one buffer.
    constexpr size_t WriteBytes = size_t(256) << 10;
    std::vector<uint8_t> rows;
    auto writeRows = [&] {
        written = written && std::fwrite(rows.data(), 1, rows.size(), file) == rows.size();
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
    const int writeError = errno;
    if (std::fclose(file) != 0 || !written) {
        std::remove(request.out.c_str());
        return cannotWrite(request.out, std::strerror(written ? errno : writeError));
    }
    return 0;
}

int writePng(const RenderRequest& request, const BandSource& computeBand)
{
    std::FILE* file = std::fopen(request.out.c_str(), "wb");
    if (!file)
        return cannotWrite(request.out, std::strerror(errno));
    bool written = true;
    {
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
    const int writeError = errno;
    if (std::fclose(file) != 0 || !written) {
        std::remove(request.out.c_str());
        return cannotWrite(request.out, std::strerror(written ? errno : writeError));
    }
    return 0;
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
    if (request.drawing == Drawing::Convergence && request.generation > generations) {
        std::fprintf(stderr, "quintara-tool: %s: its frames make %d generations\n",
                     request.framesFile.c_str(), generations);
        return 2;
    }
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
    std::optional<RenderRequest> request = parseArguments(arguments);
    if (!request)
        return badArguments();
    if (request->drawing != Drawing::EscapeTime)
        return renderFrames(*request);
    if (!request->propertyFile.empty() && !loadPropertyRegion(request->propertyFile, request->props))
        return 1;
    BuildPalette();
    if (request->scalar)
        return writePicture(*request, scalarBands(*request));
    const PictureEngine engine(request->props, request->width, request->height);
    return writePicture(*request, engineBands(engine));
}
