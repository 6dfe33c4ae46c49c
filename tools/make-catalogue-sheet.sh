#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the contact sheet of the catalogue's seventeen frames files with the
# build's own quintara-tool: each a density poster of 2,000,000 points, labelled
# with its file name, six to a row.
#   tools/make-catalogue-sheet.sh [BUILD_FOLDER] [OUT.png]   (default: build docs/catalogue.png)
# Needs ImageMagick's montage; installs it when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/catalogue.png}
tile=${TILE:-220}

if ! command -v montage >/dev/null; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y imagemagick
fi
[ -x "$build/program/quintara-tool" ] || { cmake -S . -B "$build" -G Ninja && cmake --build "$build"; }
cmake --build "$build" --target catalogue_frames >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tiles=()
for text in frames/*.fsv.txt; do
    name=$(basename "$text" .txt)
    "$build/program/quintara-tool" render --fsv "$build/program/frames/$name" --density \
        --points 2000000 --supersample 3 --size "${tile}x${tile}" "$work/$name.png"
    tiles+=(-label "$name" "$work/$name.png")
done
mkdir -p "$(dirname "$out")"
montage "${tiles[@]}" -tile 6x -geometry +4+4 -background black -fill '#d0d0d0' \
    -pointsize 13 "$work/sheet.png"
# A palette of 256 colours keeps the sheet small enough for the README.
convert "$work/sheet.png" -colors 256 "PNG8:$out"
ls -l "$out"
