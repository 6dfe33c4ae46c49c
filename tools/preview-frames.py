#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Preview a plain frames text file: the run by random iteration, or one convergence generation.

Reads the plain settings-style text of a frames file (as kept under frames/*.txt), prints each
frame's map with its singular values, and writes a PNG of world [-1/6, 7/6]^2 on black, Y upward,
the way an iterated-fractal window shows the unit square. Python 3 standard library only.

    tools/preview-frames.py frames/fern1.fsv.txt fern1.png
    tools/preview-frames.py --points 400000 --size 800 --frames frames/koch.fsv.txt koch.png
    tools/preview-frames.py --converge 2 --generation 4 frames/dragon.fsv.txt dragon-g4.png

Exits 1 when a frame does not shrink (a singular value of 1 or more) or the file has no frame.
"""

import argparse
import math
import random
import re
import struct
import sys
import zlib

DEFAULT_FRAME_COLOR = 65535  # yellow, what "Def" stands for
LEADING_NUMBER = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")
WORLD_LEFT = -1.0 / 6.0
WORLD_SPAN = 4.0 / 3.0


def read_sections(path):
    """Settings-style sections as {lower-case name: {lower-case key: value}}; first key wins."""
    sections, current = {}, None
    with open(path, encoding="utf-8-sig", errors="replace") as text:
        for raw in text:
            line = raw.strip()
            if not line or line.startswith(";"):
                continue
            if line.startswith("[") and line.endswith("]"):
                current = sections.setdefault(line[1:-1].strip().lower(), {})
            elif current is not None and "=" in line:
                key, value = line.split("=", 1)
                current.setdefault(key.strip().lower(), value.strip())
    return sections


def leading_number(text):
    """The longest decimal number at the start of the text, blanks skipped; 0 when there is none."""
    match = LEADING_NUMBER.match(text.replace(" ", ""))
    return float(match.group(0)) if match else 0.0


def read_pair(text):
    x, _, y = text.partition(",")
    return leading_number(x), leading_number(y)


def read_frames(path):
    sections = read_sections(path)
    info = sections.get("frames", {})
    frames = []
    while True:
        section = sections.get("frame%d" % (len(frames) + 1))
        if section is None or any(k not in section for k in ("color", "vertex", "vector1", "vector2")):
            break
        color = section["color"]
        frames.append({
            "color": DEFAULT_FRAME_COLOR if color == "Def" else int(round(leading_number(color))),
            "vertex": read_pair(section["vertex"]),
            "v1": read_pair(section["vector1"]),
            "v2": read_pair(section["vector2"]),
        })
    return info.get("name", "(No Description)"), info.get("author", "(Author Not Known)"), frames


def singular_values(frame):
    """Singular values of the linear part, whose columns are Vector1 and Vector2."""
    (a, c), (b, d) = frame["v1"], frame["v2"]
    frobenius = a * a + b * b + c * c + d * d
    det = a * d - b * c
    root = math.sqrt(max(frobenius * frobenius - 4 * det * det, 0.0))
    return math.sqrt((frobenius + root) / 2), math.sqrt(max((frobenius - root) / 2, 0.0))


def rgb(color):
    return color & 255, (color >> 8) & 255, (color >> 16) & 255


class Picture:
    def __init__(self, size):
        self.size = size
        self.pixels = bytearray(size * size * 3)

    def to_pixel(self, x, y):
        scale = self.size / WORLD_SPAN
        return (x - WORLD_LEFT) * scale, (WORLD_LEFT + WORLD_SPAN - y) * scale

    def plot(self, px, py, color):
        px, py = int(px), int(py)
        if 0 <= px < self.size and 0 <= py < self.size:
            at = (py * self.size + px) * 3
            self.pixels[at:at + 3] = bytes(color)

    def line(self, p, q, color):
        (x0, y0), (x1, y1) = self.to_pixel(*p), self.to_pixel(*q)
        reach = max(abs(x1 - x0), abs(y1 - y0), abs(x0), abs(y0))
        if not math.isfinite(reach) or reach > 4 * self.size:
            return  # a piece grown far off the picture
        steps = max(int(max(abs(x1 - x0), abs(y1 - y0))), 1)
        for i in range(steps + 1):
            t = i / steps
            self.plot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, color)

    def outline(self, vertex, p1, p2, color):
        corner = (p1[0] + p2[0] - vertex[0], p1[1] + p2[1] - vertex[1])
        for p, q in ((vertex, p1), (vertex, p2), (p1, corner), (p2, corner)):
            self.line(p, q, color)

    def write_png(self, path):
        rows = b"".join(b"\0" + bytes(self.pixels[y * self.size * 3:(y + 1) * self.size * 3])
                        for y in range(self.size))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data
                    + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                      + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def apply(frame, x, y):
    (vx, vy), (ax, ay), (bx, by) = frame["vertex"], frame["v1"], frame["v2"]
    return vx + x * ax + y * bx, vy + x * ay + y * by


def draw_frames(picture, frames):
    grey = (128, 128, 128)
    picture.outline((0, 0), (1, 0), (0, 1), grey)
    for frame in frames:
        vertex = frame["vertex"]
        picture.outline(vertex, apply(frame, 1, 0), apply(frame, 0, 1), rgb(frame["color"]))


def run(picture, frames, points, seed):
    """Random iteration with every frame equally likely: 500 warm-up steps, then plot.

    Returns the extent of the plotted points as (left, bottom, right, top)."""
    chooser = random.Random(seed)
    colors = [rgb(f["color"]) for f in frames]
    x, y = 0.5, 0.5
    left = bottom = math.inf
    right = top = -math.inf
    for step in range(500 + points):
        k = int(chooser.random() * len(frames))
        x, y = apply(frames[k], x, y)
        if step >= 500:
            left, right = min(left, x), max(right, x)
            bottom, top = min(bottom, y), max(top, y)
            if picture:
                picture.plot(*picture.to_pixel(x, y), colors[k])
    return left, bottom, right, top


def converge(picture, frames, generation, by_outermost):
    """Generation g: the unit square under every composition of g + 1 maps, as outlines.

    Each outline takes the colour of the map applied last (outermost) or first (innermost)."""
    pieces = [((0.0, 0.0), (1.0, 0.0), (0.0, 1.0))]
    for _ in range(generation + 1):
        children = []
        for vertex, p1, p2 in pieces:
            parent = {"vertex": vertex, "v1": (p1[0] - vertex[0], p1[1] - vertex[1]),
                      "v2": (p2[0] - vertex[0], p2[1] - vertex[1])}
            for frame in frames:
                if by_outermost:  # the frame's map applied to the parent
                    child = tuple(apply(frame, *p) for p in (vertex, p1, p2))
                else:  # the parent's map applied to the frame
                    own = (frame["vertex"], apply(frame, 1, 0), apply(frame, 0, 1))
                    child = tuple(apply(parent, *p) for p in own)
                children.append((child, frame["color"]))
        pieces = [child for child, _ in children]
    for (vertex, p1, p2), color in children:
        picture.outline(vertex, p1, p2, rgb(color))


def report(path, name, author, frames):
    print("%s: %s / %s, %d frames" % (path, name, author, len(frames)))
    worst = 0.0
    for i, frame in enumerate(frames, 1):
        big, small = singular_values(frame)
        worst = max(worst, big)
        print("  Frame%d color=%d vertex=%s v1=%s v2=%s  singular values %.4f %.4f%s"
              % (i, frame["color"], frame["vertex"], frame["v1"], frame["v2"], big, small,
                 "" if big < 1 else "  DOES NOT SHRINK"))
    print("  largest singular value %.4f" % worst)
    return worst


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("frames_file")
    parser.add_argument("png", nargs="?", help="picture to write; none only prints the maps")
    parser.add_argument("--points", type=int, default=300000, help="points plotted after warm-up")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--size", type=int, default=600, help="side of the square picture")
    parser.add_argument("--frames", action="store_true", help="draw the unit square and frames")
    parser.add_argument("--converge", type=int, choices=(1, 2), help="convergence drawing 1 or 2")
    parser.add_argument("--generation", type=int, default=3,
                        help="generation g, of n^(g+1) parallelograms; the window's first is 1")
    args = parser.parse_args()

    name, author, frames = read_frames(args.frames_file)
    if not frames:
        print("%s: no frames" % args.frames_file, file=sys.stderr)
        return 1
    worst = report(args.frames_file, name, author, frames)
    picture = Picture(args.size) if args.png else None
    if picture and args.frames:
        draw_frames(picture, frames)
    if args.converge and not 0 <= args.generation <= math.log(1e6) / math.log(max(len(frames), 2)) - 1:
        print("generation %d: none or too many parallelograms to draw" % args.generation,
              file=sys.stderr)
        return 2
    if args.converge:
        if picture:
            converge(picture, frames, args.generation, args.converge == 2)
    elif worst < 1:  # a map that grows would only run off the picture
        left, bottom, right, top = run(picture, frames, args.points, args.seed)
        print("  attractor spans x %.3f .. %.3f, y %.3f .. %.3f" % (left, right, bottom, top))
    if picture:
        picture.write_png(args.png)
    return 0 if worst < 1 else 1


if __name__ == "__main__":
    sys.exit(main())
