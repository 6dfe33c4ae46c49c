#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's icons and cursors as XPM text files.

Run from this folder to make them again; the build only reads the .xpm files.
  icon101.xpm   program icon: a Sierpinski triangle over a dark blue square
  icon102.xpm   escape-time window icon: the Mandelbrot set in colour
  cursor101.xpm run cursor of iterated windows: a cross of dots around a ring
  cursor102.xpm drawing cursor of escape-time windows: a small Mandelbrot-set figure
"""


def write_xpm(name, rows, colours):
    width, height = len(rows[0]), len(rows)
    lines = [f'"{width} {height} {len(colours)} 1",']
    lines += [f'"{key} c {value}",' for key, value in colours.items()]
    lines += [f'"{row}",' for row in rows]
    lines[-1] = lines[-1].rstrip(',')
    with open(name, 'w') as out:
        out.write('/* XPM */\nstatic const char *' + name.split('.')[0] + '[] = {\n')
        out.write('\n'.join(lines) + '\n};\n')


def mandel_count(cx, cy, limit):
    x = y = 0.0
    for n in range(limit):
        x, y = x * x - y * y + cx, 2 * x * y + cy
        if x * x + y * y > 4:
            return n
    return limit


def icon101():
    size = 32
    rows = []
    for py in range(size):
        row = ''
        for px in range(size):
            # Sierpinski: a cell is filled when the bits of x and y do not overlap.
            x, y = px - 1, 30 - py
            inside = 0 <= x < 30 and 0 <= y < 30 and x >= 0
            tx, ty = x, y
            if inside and (tx & ty) == 0 and tx + ty < 32:
                row += 'y' if y < 10 else ('o' if y < 20 else 'r')
            else:
                row += 'b' if 0 < px < 31 and 0 < py < 31 else 'k'
        rows.append(row)
    write_xpm('icon101.xpm', rows,
              {'k': '#000000', 'b': '#101850', 'y': '#FFFF00', 'o': '#FF9000', 'r': '#FF3030'})


def icon102():
    size = 32
    palette = 'abcdefgh'
    colours = {'k': '#000000'}
    shades = ['#000080', '#0000FF', '#0080FF', '#00FFFF', '#00FF80', '#FFFF00', '#FF8000', '#FF0000']
    colours.update(dict(zip(palette, shades)))
    rows = []
    for py in range(size):
        row = ''
        for px in range(size):
            cx = -2.1 + px * 2.8 / size
            cy = -1.4 + py * 2.8 / size
            n = mandel_count(cx, cy, 40)
            row += 'k' if n == 40 else palette[min(n, 7)]
        rows.append(row)
    write_xpm('icon102.xpm', rows, colours)


def cursor101():
    size = 32
    rows = [[' '] * size for _ in range(size)]
    centre = 15
    for i in range(3, 29, 2):
        rows[centre][i] = '.'
        rows[i][centre] = '.'
    for dy in range(-5, 6):
        for dx in range(-5, 6):
            d = dx * dx + dy * dy
            if 16 <= d <= 25:
                rows[centre + dy][centre + dx] = '.'
    for y in range(size):
        for x in range(size):
            if rows[y][x] == '.':
                for ny, nx in ((y - 1, x), (y + 1, x), (y, x - 1), (y, x + 1)):
                    if 0 <= ny < size and 0 <= nx < size and rows[ny][nx] == ' ':
                        rows[ny][nx] = 'w'
    write_xpm('cursor101.xpm', [''.join(r) for r in rows],
              {' ': 'None', '.': '#000000', 'w': '#FFFFFF'})


def cursor102():
    size = 32
    rows = [[' '] * size for _ in range(size)]
    for py in range(4, 28):
        for px in range(2, 30):
            cx = -2.2 + (px - 2) * 2.9 / 28
            cy = -1.25 + (py - 4) * 2.5 / 24
            if mandel_count(cx, cy, 30) == 30:
                rows[py][px] = '.'
    for y in range(size):
        for x in range(size):
            if rows[y][x] == '.':
                for ny, nx in ((y - 1, x), (y + 1, x), (y, x - 1), (y, x + 1)):
                    if 0 <= ny < size and 0 <= nx < size and rows[ny][nx] == ' ':
                        rows[ny][nx] = 'w'
    write_xpm('cursor102.xpm', [''.join(r) for r in rows],
              {' ': 'None', '.': '#000000', 'w': '#FFFFFF'})


if __name__ == '__main__':
    icon101()
    icon102()
    cursor101()
    cursor102()
