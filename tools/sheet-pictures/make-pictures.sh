#!/bin/sh
# Draws the product sheet's pictures of the QEX monitor: its logo and three photographs
# (front in white, front in black, the monitor on a wall), as flat drawings of the model's
# housing, frame, screen and keys. The output is committed under content/textures/sheet/,
# so the app runs without this tool.
#
# Needs ImageMagick's `convert` (Debian package imagemagick). Run from anywhere:
#   tools/sheet-pictures/make-pictures.sh
# The PNGs carry no time stamps, so running it again gives the same bytes.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../content/textures/sheet"
mkdir -p "$out"

if ! command -v convert >/dev/null 2>&1; then
    echo "make-pictures.sh: convert not found; apt-get install imagemagick" >&2
    exit 1
fi

# PNG without dates or text chunks, 8 bits a channel.
png() {
    convert "$@" -strip -define png:exclude-chunks=date,time,tIME -depth 8 "PNG32:$png_out"
}

# monitor WIDTH HEIGHT BACKGROUND HOUSING FRAME: the QEX seen from the front, centred.
# The housing is 1.6 x 0.9 as in the model, the frame and screen sit left of centre and the
# three keys on the right, as in modeloQEX.json.
monitor() {
    w=$1 h=$2 bg=$3 housing=$4 frame=$5
    hw=$((w * 7 / 10)) hh=$((hw * 9 / 16))
    x0=$(((w - hw) / 2)) y0=$(((h - hh) / 2))
    x1=$((x0 + hw)) y1=$((y0 + hh))
    fw=$((hw * 108 / 160)) fh=$((hh * 68 / 90))
    fx0=$((x0 + hw / 2 - hw * 20 / 160 - fw / 2)) fy0=$((y0 + (hh - fh) / 2))
    fx1=$((fx0 + fw)) fy1=$((fy0 + fh))
    sx0=$((fx0 + fw / 27)) sy0=$((fy0 + fh / 17)) sx1=$((fx1 - fw / 27)) sy1=$((fy1 - fh / 17))
    kx=$((x0 + hw * 141 / 160)) kr=$((hw / 40))
    set -- -size "${w}x${h}" "xc:$bg" \
        -fill '#00000022' -draw "roundrectangle $((x0 + 8)),$((y0 + 10)),$((x1 + 8)),$((y1 + 10)) 18,18" \
        -fill "$housing" -stroke '#8a8d90' -strokewidth 2 -draw "roundrectangle $x0,$y0,$x1,$y1 16,16" \
        -stroke none -fill "$frame" -draw "rectangle $fx0,$fy0,$fx1,$fy1" \
        -fill '#10161c' -draw "rectangle $sx0,$sy0,$sx1,$sy1" \
        -fill '#2d6fb0' -draw "circle $kx,$((y0 + hh * 3 / 10)) $((kx + kr)),$((y0 + hh * 3 / 10))" \
        -fill '#6d7276' -draw "circle $kx,$((y0 + hh / 2)) $((kx + kr)),$((y0 + hh / 2))" \
        -fill '#b03a2e' -draw "circle $kx,$((y0 + hh * 7 / 10)) $((kx + kr)),$((y0 + hh * 7 / 10))"
    png "$@"
}

png_out="$out/fotoQEX_blanco.png"
monitor 800 600 '#eef0f2' '#ededeb' '#d9dadc'
png_out="$out/fotoQEX_negro.png"
monitor 800 600 '#e4e6e8' '#1f2022' '#0d0d0e'
png_out="$out/fotoQEX_pared.png"
monitor 1000 500 '#c9b89f' '#ededeb' '#d9dadc'

# The logo: the product name in the sheet's blue on a transparent ground.
png_out="$out/logoQEX.png"
png -size 256x96 xc:none -fill '#1d4f82' -draw 'roundrectangle 4,4,251,91 14,14' \
    -fill white -font DejaVu-Sans-Bold -pointsize 56 -gravity center -annotate +0+2 'QEX'

echo "make-pictures.sh: wrote $(ls "$out" | wc -l) pictures to content/textures/sheet/"
