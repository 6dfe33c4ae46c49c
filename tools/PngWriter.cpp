// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/PngWriter.h"

#include "storage/ReplacementFile.h"

#include <cstring>

namespace {
constexpr size_t CompressedChunk = 1 << 16; // bytes of one IDAT chunk at most

void putBigEndian(uint8_t* bytes, uint32_t value)
{
    bytes[0] = static_cast<uint8_t>(value >> 24);
    bytes[1] = static_cast<uint8_t>(value >> 16);
    bytes[2] = static_cast<uint8_t>(value >> 8);
    bytes[3] = static_cast<uint8_t>(value);
}
}

PngWriter::PngWriter(ReplacementFile& file, int width, int height)
    : file(file), width(width), row(1 + static_cast<size_t>(width) * 3),
      compressed(CompressedChunk)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    good = file.write(reinterpret_cast<const char*>(signature), sizeof signature);
    uint8_t header[13] = {};
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header + 4, static_cast<uint32_t>(height));
    header[8] = 8;  // bits per sample
    header[9] = 2;  // red, green, blue
    good = good && writeChunk("IHDR", header, sizeof header);
    // Fast compression: pictures of a few colours in long runs shrink well anyway.
    good = good && deflateInit(&stream, Z_BEST_SPEED) == Z_OK;
}

PngWriter::~PngWriter()
{
    deflateEnd(&stream);
}

bool PngWriter::writeChunk(const char* type, const uint8_t* data, size_t size)
{
    uint8_t head[8];
    putBigEndian(head, static_cast<uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0L, head + 4, 4);
    // (zlib starts over when handed no data at all.)
    if (size > 0)
        crc = crc32(crc, data, static_cast<uInt>(size));
    uint8_t tail[4];
    putBigEndian(tail, static_cast<uint32_t>(crc));
    return file.write(reinterpret_cast<const char*>(head), 8) &&
           file.write(reinterpret_cast<const char*>(data), size) &&
           file.write(reinterpret_cast<const char*>(tail), 4);
}

bool PngWriter::deflateInto(int flush)
{
    int result = Z_OK;
    do {
        stream.next_out = compressed.data();
        stream.avail_out = static_cast<uInt>(compressed.size());
        result = deflate(&stream, flush);
        if (result == Z_STREAM_ERROR)
            return false;
        const size_t produced = compressed.size() - stream.avail_out;
        if (produced > 0 && !writeChunk("IDAT", compressed.data(), produced))
            return false;
    } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    return true;
}

bool PngWriter::addRows(const uint32_t* pixels, int count)
{
    for (int r = 0; good && r < count; ++r) {
        uint8_t* byte = row.data();
        *byte++ = 0; // no filter
        for (int x = 0; x < width; ++x, ++pixels) {
            *byte++ = static_cast<uint8_t>(*pixels >> 16);
            *byte++ = static_cast<uint8_t>(*pixels >> 8);
            *byte++ = static_cast<uint8_t>(*pixels);
        }
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        good = deflateInto(Z_NO_FLUSH);
    }
    return good;
}

bool PngWriter::finish()
{
    good = good && deflateInto(Z_FINISH) && writeChunk("IEND", nullptr, 0);
    return good;
}
