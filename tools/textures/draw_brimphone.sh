#!/bin/sh
# Draws the BRIM phone's sheet pictures: its logo, and until the photographs rendered from
# the model replace them, its three photographs as copies of its menu card's picture.
# The handset has no screen, so it has no screen pictures of its own; its captions are
# localised texts on the model (content/resources/modeloBRIMPHONE.json).
#
# Needs ImageMagick's `convert` (Debian package imagemagick). Run from anywhere:
#   tools/textures/draw_brimphone.sh
# The PNGs carry no time stamps, so running it again gives the same bytes.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
content="$here/../../content"
out="$content/textures/sheet"
mkdir -p "$out"

if ! command -v convert >/dev/null 2>&1; then
    echo "draw_brimphone.sh: convert not found; apt-get install imagemagick" >&2
    exit 1
fi

# The logo: the product name in the sheet's blue on a transparent ground.
convert -size 256x96 xc:none -fill '#1d4f82' -draw 'roundrectangle 4,4,251,91 14,14' \
    -fill white -font DejaVu-Sans-Bold -pointsize 30 -gravity center -annotate +0+2 'BRIMPHONE' \
    -strip -define png:exclude-chunks=date,time,tIME -depth 8 "PNG32:$out/logoBRIMPHONE.png"

for n in 1 2 3; do
    cp "$content/textures/cards/brimphone.png" "$out/fotoBRIMPHONE_$n.png"
done

echo "draw_brimphone.sh: wrote logoBRIMPHONE.png and fotoBRIMPHONE_1..3.png"
