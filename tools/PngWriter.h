// SPDX-License-Identifier: GPL-3.0-or-later
// A PNG file of 8-bit RGB pixels written band by band as the picture is
// computed, so that memory stays at one band whatever the size. Plain zlib:
// the tool loads no graphics library just to start.
#pragma once

#include <cstdint>
#include <vector>
#include <zlib.h>

class ReplacementFile;

class PngWriter {
public:
    // Writes the signature and the header of a width x height picture to a new file.
    PngWriter(ReplacementFile& file, int width, int height);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // The next `count` rows, `width` pixels each (0xFFRRGGBB), top row first.
    // False once anything could not be written.
    bool addRows(const uint32_t* pixels, int count);
    // Ends the compressed data and the file; false if it could not all be written.
    bool finish();

private:
    bool writeChunk(const char* type, const uint8_t* data, size_t size);
    bool deflateInto(int flush);

    ReplacementFile& file;
    int width;
    bool good = true;
    z_stream stream{};
    std::vector<uint8_t> row;
    std::vector<uint8_t> compressed;
};
