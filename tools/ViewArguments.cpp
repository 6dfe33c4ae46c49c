// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ViewArguments.h"

#include "core/NumberText.h"
#include "escape/SupersampledPicture.h"
#include "tools/PictureFile.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Turns the texts of a view's options into the fields of a PictureRecipe. The order matters:
// viewOptions supplies the slots to fill, readPictureOptions then settles the precision, and
// readViewRegion comes last because it needs that precision, the type and the picture's size. In
// single precision, edges that do not fit a 32-bit float are refused. --region is read by the
// lenient leading-number rule, whereas a centre and a width must be whole, exact numbers.
const char* const ViewOptionsHelp =
    "  --region LEFT,RIGHT,TOP,BOTTOM  the region's edges; by default the type's own region\n"
    "  --centre X,Y --width W     the region W wide around X + iY, as high as the picture's\n"
    "                             proportions make it\n"
    "  --precision single|double  single (the default): the window's engine, pixel for pixel;\n"
    "                             double: the edges and every step in double precision, for\n"
    "                             views too narrow for 32-bit floats (below about 1e-5 wide)\n"
    "  --iterations N             with --precision double: the step limit, 2 to 1000000\n"
    "                             (80 by default, as the window); escaped counts of 80 or more\n"
    "                             repeat the colours of counts 1 to 79, and points at the limit\n"
    "                             take the window's colour for its limit\n"
    "  --supersample S            1 to 8 (1 by default): the picture is drawn at S times its\n"
    "                             width and height and each pixel is the mean of its S x S\n"
    "                             sub-pixels, taken in light: a smooth picture\n";

namespace {
const char* const SingleRange = "-3.402823E+38 to 3.402823E+38";

// Keeps empty parts, so "1,,2" gives three and an empty text gives one. The callers' checks on the
// count therefore notice a missing comma but not a missing number.
std::vector<std::string> commaParts(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        // After the last comma find returns npos, and npos minus start is still at least as long
        // as the rest, so substr takes all that remains.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            return parts;
        start = comma + 1;
    }
}

// A whole text that is one finite number, blanks aside.
std::optional<double> exactNumber(const std::string& text)
{
    // Blanks are dropped wherever they stand, so "1 000" reads as 1000.
    std::string compact;
    for (char c : text)
        if (c != ' ' && c != '\t')
            compact += c;
    // The number must cover the whole text, so "1.5abc" is refused here, though --region would go
    // by its leading number.
    if (compact.empty() || leadingNumberLength(compact) != compact.size())
        return std::nullopt;
    const double value = leadingNumber(compact);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// All or nothing: a wrong count or one bad part gives no values.
std::optional<std::vector<double>> exactNumbers(const std::string& text, size_t count)
{
    const std::vector<std::string> parts = commaParts(text);
    if (parts.size() != count)
        return std::nullopt;
    std::vector<double> values;
    for (const std::string& part : parts) {
        const std::optional<double> value = exactNumber(part);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

// Four edges by the leading-number rule, as the window's region has always been read.
Problem readRegionEdges(const std::string& text, const PictureRecipe& recipe, PlaneRegion& region)
{
    const Problem wrong = "--region " + text +
                          ": must be four numbers LEFT,RIGHT,TOP,BOTTOM, each within " +
                          (recipe.doublePrecision ? "-1.797693E+308 to 1.797693E+308" : SingleRange);
    const std::vector<std::string> parts = commaParts(text);
    if (parts.size() != 4)
        return wrong;
    // The edges go straight into the caller's region, so after a failure it may hold some new
    // edges and some old ones.
    double* edges[] = {&region.left, &region.right, &region.top, &region.bottom};
    for (int i = 0; i < 4; ++i) {
        *edges[i] = leadingNumber(parts[i]);
        if (!std::isfinite(*edges[i]))
            return wrong;
    }
    if (!recipe.doublePrecision) {
        // The window's edges: each the nearest 32-bit float.
        const std::optional<WindowProperties> single = singleRegion(recipe.view.type, region);
        // Finite as doubles is not enough in single precision; 1e39 passes the loop above and is
        // refused here.
        if (!single)
            return wrong;
        region = regionOf(*single);
    }
    return std::nullopt;
}

// Each of the two options needs the other. The region's height follows from the picture's
// proportions, so width and height must already be valid.
Problem readCentreAndWidth(const ViewTexts& texts, int width, int height, PictureRecipe& recipe)
{
    if (!texts.width)
        return "--centre needs --width W";
    if (!texts.centre)
        return "--width needs --centre X,Y";
    const std::optional<std::vector<double>> centre = exactNumbers(*texts.centre, 2);
    if (!centre)
        return "--centre " + *texts.centre + ": must be two numbers X,Y";
    const std::optional<double> across = exactNumber(*texts.width);
    if (!across || *across <= 0)
        return "--width " + *texts.width + ": must be a number greater than 0";
    recipe.view.region = regionAround((*centre)[0], (*centre)[1], *across, width, height);
    // A finite centre and width can still make edges out of range: a centre of 3e38 with a width
    // of 2e38 puts the right edge at 4e38, beyond a 32-bit float.
    return checkPrecisionHolds("--centre " + *texts.centre + " --width " + *texts.width,
                               recipe.view.region, recipe);
}
}

// The table points into texts, which must outlive it.
ValueOptions viewOptions(ViewTexts& texts)
{
    return {{"--region", &texts.region},         {"--centre", &texts.centre},
            {"--width", &texts.width},           {"--precision", &texts.precision},
            {"--iterations", &texts.iterations}, {"--supersample", &texts.supersample}};
}

Problem readPictureOptions(const ViewTexts& texts, PictureRecipe& recipe)
{
    if (texts.precision && *texts.precision != "single" && *texts.precision != "double")
        return "--precision " + *texts.precision + ": must be single or double";
    // Set before --iterations is looked at, which is allowed only in double precision. Without
    // --precision this stores false.
    recipe.doublePrecision = texts.precision == "double";
    if (texts.iterations) {
        if (!recipe.doublePrecision)
            return "--iterations needs --precision double: in single precision every point "
                   "stops after 80 steps, as in the window";
        uint64_t limit = 0;
        if (Problem wrong = readWholeNumber("--iterations", *texts.iterations, MinIterations,
                                            MaxIterations, limit))
            return wrong;
        recipe.view.iterations = static_cast<int>(limit);
    }
    if (texts.supersample) {
        uint64_t factor = 0;
        if (Problem wrong =
                readWholeNumber("--supersample", *texts.supersample, 1, MaxSupersample, factor))
            return wrong;
        recipe.supersample = static_cast<int>(factor);
    }
    return std::nullopt;
}

// With no view option the recipe keeps the region it came with.
Problem readViewRegion(const ViewTexts& texts, int width, int height, PictureRecipe& recipe)
{
    if (texts.region && (texts.centre || texts.width))
        return std::string(texts.centre ? "--centre" : "--width") + " cannot be used with --region";
    if (texts.region)
        return readRegionEdges(*texts.region, recipe, recipe.view.region);
    if (texts.centre || texts.width)
        return readCentreAndWidth(texts, width, height, recipe);
    return std::nullopt;
}

// Reads X,Y,W in one text. The precision is not checked here; checkPrecisionHolds does that for a
// region already made.
std::optional<PlaneRegion> regionAroundText(const std::string& text, int width, int height)
{
    const std::optional<std::vector<double>> values = exactNumbers(text, 3);
    if (!values || (*values)[2] <= 0)
        return std::nullopt;
    return regionAround((*values)[0], (*values)[1], (*values)[2], width, height);
}

Problem checkPrecisionHolds(const std::string& what, const PlaneRegion& region,
                            const PictureRecipe& recipe)
{
    // Checked for both precisions, since adding half a width to a huge centre can overflow even a
    // double.
    const bool finite = std::isfinite(region.left) && std::isfinite(region.right) &&
                        std::isfinite(region.top) && std::isfinite(region.bottom);
    if (!finite)
        return what + ": the region's edges must be finite numbers";
    if (!recipe.doublePrecision && !singleRegion(recipe.view.type, region))
        return what + ": the region's edges must lie within " + SingleRange +
               " (or use --precision double)";
    return std::nullopt;
}

// Each pixel needs factor x factor sub-pixels, so the band shrinks by that square to hold the work
// and memory steady: 64 default rows become 16 at factor 2. At factor 8, 32 rows would divide to
// 0, hence the minimum of 1. The factor must not be 0.
int bandRowsOf(const PictureRecipe& recipe, int width)
{
    const int factor = recipe.supersample;
    return std::max(1, defaultBandRows(width) / (factor * factor));
}
