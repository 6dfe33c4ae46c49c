#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Derives the reference counts of EscapeEngineTest.cpp with a separate, plain
computation: Python doubles, and struct packing for every rounding to a 32-bit
float. Prints the C++ table rows."""
import math
import struct


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def bits(b):
    return struct.unpack('<f', struct.pack('<I', b))[0]


def point(x, y, w, h, left, right, top, bottom):
    a = f32(left + (x / w) * (right - left))
    b = f32(top - (y / h) * (top - bottom))
    return a, b


def mandelbrot(a, b):
    u, v = a, b
    if u * u + v * v > 1e10:
        return 2
    n = 1
    while True:
        if u * u + v * v > 1e10:
            break
        t = f32(a + (u * u - v * v))
        two_u = f32(2 * u)
        v = f32(b + f32(v * two_u))
        u = t
        n += 1
        if n == 80:
            break
    return n


def cosine(a, b):
    e = 2.718281828
    u, v = a, b
    if abs(v) > 650:
        return 2
    n = 1
    while abs(v) <= 650:
        p = math.pow(e, v)
        q = math.pow(e, -v)
        t = 2.95 * (q * math.cos(u) + p * math.cos(u)) / 2
        v = 2.95 * (q * math.sin(u) - p * math.sin(u)) / 2
        u = t
        n += 1
        if n > 79:
            break
    return n


MANDEL = (bits(0xBFEAAAAB), bits(0x3F555555), bits(0x3F755555), bits(0xBF755555))
COSINE = (-2.0, 2.0, 2.0, -2.0)
REGIONS = [
    ('Mandelbrot', 'MandelbrotSetType', MANDEL, mandelbrot),
    ('Cosine', 'CosineFractalType', COSINE, cosine),
    ('MandelbrotZoomed', 'MandelbrotSetType',
     (f32(-0.76), f32(-0.72), f32(0.22), f32(0.19)), mandelbrot),
    ('MandelbrotMirrored', 'MandelbrotSetType', (MANDEL[1], MANDEL[0], MANDEL[3], MANDEL[2]),
     mandelbrot),
    ('CosineZoomed', 'CosineFractalType', (f32(0.3), f32(1.1), f32(0.9), f32(0.2)), cosine),
]

for name, type_name, region, count in REGIONS:
    w, h = 640, 480
    rows = []
    for x in list(range(0, w, 107)) + [w]:
        for y in list(range(0, h, 97)) + [h]:
            a, b = point(x, y, w, h, *region)
            rows.append((x, y, count(a, b)))
    print('// %s' % name)
    for i in range(0, len(rows), 6):
        print(' '.join('{%d, %d, %d},' % r for r in rows[i:i + 6]))
