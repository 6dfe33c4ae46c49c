// SPDX-License-Identifier: GPL-3.0-or-later
// quintara-tool zoom: a film of PNG frames zooming from one escape-time view
// into another at a constant speed, into a folder that lets a broken-off run
// be taken up again, and optionally an MP4 video of them made by ffmpeg.
#pragma once

#include <string>
#include <vector>

extern const char* const ZoomUsage;

// Exit status: 0 written; 1 a view's file was refused, the folder holds
// another film, or a frame or the video could not be written; 2 bad arguments.
int runZoom(const std::vector<std::string>& arguments);
