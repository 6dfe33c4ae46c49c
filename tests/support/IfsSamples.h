// SPDX-License-Identifier: GPL-3.0-or-later
// Entries of IFS code files as they are published, for the reader's and the tool's tests.
#pragma once

// Barnsley's fern, one map a row, with a comment after its name.
inline const char FernIfs[] =
    "fern {   ; Barnsley's\n"
    "  0     0    0    .16  0 0    .01\n"
    "  .85   .04 -.04  .85  0 1.6  .85\n"
    "  .2   -.26  .23  .22  0 1.6  .07\n"
    "  -.15  .28  .26  .24  0 .44  .07\n"
    "}\n";

// A Sierpinski triangle with all its maps on one line.
inline const char TriangleIfs[] =
    "Sierpinski Triangle { .5 0 0 .5 0 0 .33 .5 0 0 .5 .5 0 .33 .5 0 0 .5 .25 .5 .34 }\n";

// A 3D entry, refused.
inline const char CubeIfs[] = "cube (3D) {\n  .5 0 0 0 .5 0 0 0 .5 0 0 0 .5\n}\n";
