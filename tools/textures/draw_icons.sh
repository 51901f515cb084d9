#!/usr/bin/env bash
# Draws the icons of the interface's round controls with ImageMagick's `convert` and writes
# them as PNGs with transparency into content/textures/ui/ (committed: the app does not need
# ImageMagick). Run from anywhere: tools/textures/draw_icons.sh
#
# Each icon is a 128 x 128 white disc with a dark rim and a dark symbol, so that it reads on
# the light sheet as well as over the camera's picture in the AR view:
#   captura.png   the screenshot control: a camera body with its lens
#   enfoque.png   the AR view's focus control: a focus frame with its centre
#   cerrar.png    the photo view's close control: a cross
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$ROOT/content/textures/ui"
command -v convert >/dev/null || { echo "draw_icons: needs ImageMagick (apt-get install imagemagick)" >&2; exit 1; }
mkdir -p "$OUT"
S=128
# 8-bit RGBA without time stamps or text chunks, so that drawing again gives the same bytes.
PNG_OPTS=(-strip -depth 8 -type TrueColorAlpha -define png:exclude-chunks=date,time)
INK='#23272e'

disc=(-size ${S}x${S} xc:none -fill 'rgba(255,255,255,0.92)' -stroke "$INK" -strokewidth 5
    -draw "circle 64,64 64,5")

convert "${disc[@]}" \
    -stroke none -fill "$INK" -draw "roundrectangle 28,44 100,92 9,9" \
    -draw "roundrectangle 48,36 80,48 4,4" \
    -fill white -draw "circle 64,68 64,52" \
    -fill "$INK" -draw "circle 64,68 64,59" \
    "${PNG_OPTS[@]}" "PNG32:$OUT/captura.png"

convert "${disc[@]}" \
    -stroke none -fill "$INK" \
    -draw "rectangle 31,31 55,37" -draw "rectangle 31,31 37,55" \
    -draw "rectangle 73,31 97,37" -draw "rectangle 91,31 97,55" \
    -draw "rectangle 31,91 55,97" -draw "rectangle 31,73 37,97" \
    -draw "rectangle 73,91 97,97" -draw "rectangle 91,73 97,97" \
    -draw "circle 64,64 64,56" \
    "${PNG_OPTS[@]}" "PNG32:$OUT/enfoque.png"

convert "${disc[@]}" \
    -fill none -stroke "$INK" -strokewidth 10 \
    -draw "line 42,42 86,86" -draw "line 86,42 42,86" \
    "${PNG_OPTS[@]}" "PNG32:$OUT/cerrar.png"

echo "draw_icons: wrote $OUT/captura.png, enfoque.png, cerrar.png"
