#!/usr/bin/env bash
# Draws the KESTA monitor's sheet logo with ImageMagick's `convert` into
# content/textures/sheet/logoKESTA.png (committed: the app does not need ImageMagick). The
# KESTA emulates no call, so its screen stays switched off and has no pictures of its own.
# Run from anywhere: tools/textures/draw_kesta.sh
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BOLD=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
command -v convert >/dev/null || { echo "draw_kesta: needs ImageMagick (apt-get install imagemagick)" >&2; exit 1; }
[ -f "$BOLD" ] || { echo "draw_kesta: needs fonts-dejavu-core" >&2; exit 1; }
# 8-bit PNG without time stamps or text chunks, so that drawing again gives the same bytes.
convert -size 256x96 xc:none -fill '#1d4f82' -draw 'roundrectangle 4,4,251,91 14,14' \
    -fill white -font "$BOLD" -pointsize 46 -gravity center -annotate +0+2 'KESTA' \
    -strip -depth 8 -define png:exclude-chunks=date,time "PNG32:$ROOT/content/textures/sheet/logoKESTA.png"
