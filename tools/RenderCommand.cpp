#include "tools/RenderCommand.h"

#include "app/AppInfo.h"
#include "escape/BitmapFile.h"
#include "escape/EscapeEngine.h"
#include "escape/PictureEngine.h"
#include "escape/WorkerPool.h"
#include "escape/PropertyFile.h"
#include "storage/ByteSubstitution.h"
#include "storage/FileAccess.h"
#include "storage/FileHeader.h"
#include "storage/NumberText.h"
#include "storage/SettingsText.h"
#include "tools/PngWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

const char* const RenderUsage =
    "render --type \"Mandelbrot Set\"|\"Cosine Fractal\" "
    "[--region LEFT,RIGHT,TOP,BOTTOM | --fpr STORED.FPR] --size WxH OUT.bmp|OUT.png";

namespace {
// Pixel coordinates are 16-bit in the windows; the pictures keep to that.
constexpr int MaxSide = 32767;

enum class Format { Bitmap, Png };

struct RenderRequest {
    WindowProperties props;
    std::string propertyFile; // a window property file whose region is drawn
    int width = 0;
    int height = 0;
    std::string out;
    Format format = Format::Bitmap;
};

int badArguments()
{
    std::fprintf(stderr, "usage: quintara-tool %s\n", RenderUsage);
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

std::optional<RenderRequest> parseArguments(const std::vector<std::string>& arguments)
{
    RenderRequest request;
    std::optional<std::string> type, region, fpr, size;
    std::vector<std::string> positional;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::optional<std::string>* target = nullptr;
        std::string name;
        for (auto [option, slot] : {std::pair{"--type", &type}, std::pair{"--region", &region},
                                    std::pair{"--fpr", &fpr}, std::pair{"--size", &size}}) {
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
            positional.push_back(argument);
        }
    }
    // A property file holds no type, and its region replaces any other.
    if (!type || !size || positional.size() != 1 || !IsEscapeTimeType(*type) || (region && fpr) ||
        (fpr && fpr->empty()))
        return std::nullopt;
    request.props.FractalType = *type;
    SetDefaultRegion(request.props);
    if (region && !parseRegion(*region, request.props))
        return std::nullopt;
    request.propertyFile = fpr.value_or(std::string());
    if (!parseSize(*size, request))
        return std::nullopt;
    request.out = positional.front();
    if (endsWithNoCase(request.out, ".bmp"))
        request.format = Format::Bitmap;
    else if (endsWithNoCase(request.out, ".png"))
        request.format = Format::Png;
    else
        return std::nullopt;
    return request;
}

// Rows computed together, a row per task on the shared pool of threads.
constexpr int BandRows = 128;

// Rows first .. first + count - 1 into `pixels`, one row after the other.
void computeBand(const PictureEngine& engine, int first, int count, uint32_t* pixels)
{
    const int width = engine.width();
    WorkerPool::shared().forEach(count, [&](int row) {
        engine.fillRows(pixels + static_cast<size_t>(row) * width, width, first + row, 1);
    });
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

// Row by row from the bottom up, as the file stores them: memory stays at one
// row whatever the size.
int writeBitmap(const RenderRequest& request)
{
    const std::optional<std::vector<uint8_t>> header = BitmapHeader(request.width, request.height);
    if (!header)
        return cannotWrite(request.out, "picture too large for a bitmap file");
    std::FILE* file = std::fopen(request.out.c_str(), "wb");
    if (!file)
        return cannotWrite(request.out, std::strerror(errno));
    bool written = std::fwrite(header->data(), 1, header->size(), file) == header->size();
    const PictureEngine engine(request.props, request.width, request.height);
    std::vector<uint32_t> band(static_cast<size_t>(BandRows) * request.width);
    std::vector<uint8_t> rows;
    for (int end = request.height; written && end > 0; end -= BandRows) {
        const int first = std::max(0, end - BandRows);
        computeBand(engine, first, end - first, band.data());
        rows.clear();
        for (int row = end - first - 1; row >= 0; --row)
            AppendBitmapRow(rows, band.data() + static_cast<size_t>(row) * request.width,
                            request.width);
        written = std::fwrite(rows.data(), 1, rows.size(), file) == rows.size();
    }
    const int writeError = errno;
    if (std::fclose(file) != 0 || !written) {
        std::remove(request.out.c_str());
        return cannotWrite(request.out, std::strerror(written ? errno : writeError));
    }
    return 0;
}

int writePng(const RenderRequest& request)
{
    std::FILE* file = std::fopen(request.out.c_str(), "wb");
    if (!file)
        return cannotWrite(request.out, std::strerror(errno));
    bool written = true;
    {
        PngWriter png(file, request.width, request.height);
        const PictureEngine engine(request.props, request.width, request.height);
        std::vector<uint32_t> band(static_cast<size_t>(BandRows) * request.width);
        for (int first = 0; written && first < request.height; first += BandRows) {
            const int count = std::min(BandRows, request.height - first);
            computeBand(engine, first, count, band.data());
            written = png.addRows(band.data(), count);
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
    if (!request->propertyFile.empty() && !loadPropertyRegion(request->propertyFile, request->props))
        return 1;
    BuildPalette();
    return request->format == Format::Bitmap ? writeBitmap(*request) : writePng(*request);
}
