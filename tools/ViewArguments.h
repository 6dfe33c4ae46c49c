// SPDX-License-Identifier: GPL-3.0-or-later
// How the escape-time picture commands read a view from their arguments: the
// region as four edges or as a centre and a width, the precision its points
// are counted in, the step limit and the sub-pixels of a smooth picture.
#pragma once

#include "escape/PictureRecipe.h"
#include "tools/ToolArguments.h"

#include <optional>
#include <string>

// The option texts as given.
struct ViewTexts {
    std::optional<std::string> region, centre, width, precision, iterations, supersample;
};

// Lines of help on the options below, for the commands' --help.
extern const char* const ViewOptionsHelp;

// The options above, "--region" and the like, each with its slot, for readOptions.
ValueOptions viewOptions(ViewTexts& texts);

// --precision, --iterations and --supersample into the recipe.
Problem readPictureOptions(const ViewTexts& texts, PictureRecipe& recipe);

// --region, or --centre with --width for a width x height picture, into the
// recipe's region (held as doubles, within the range of 32-bit floats unless
// the recipe is double precision); neither leaves the region as it is.
Problem readViewRegion(const ViewTexts& texts, int width, int height, PictureRecipe& recipe);

// "X,Y,W": the region W wide around X + iY, as high as a width x height
// picture makes it; none when the text is not three numbers.
std::optional<PlaneRegion> regionAroundText(const std::string& text, int width, int height);

// A region that the recipe's precision can hold, or the line that says why not.
Problem checkPrecisionHolds(const std::string& what, const PlaneRegion& region,
                            const PictureRecipe& recipe);

// Rows of a picture computed together: the sub-pixels of a band of a smooth
// picture take no more memory than a band of plain pixels.
int bandRowsOf(const PictureRecipe& recipe, int width);
