#!/bin/sh
# Draws the sheet pictures of the KELVARA and KELVARA DIGITAL door panels: their logos (the
# product name in the sheet's blue, like the QEX's) and, until the photographs rendered from
# the models replace them, copies of the menu cards' pictures as the sheet's photographs.
# The LED line of the digital panel needs no picture: its text is drawn live on the model.
#
# Needs ImageMagick's `convert` (Debian package imagemagick). Run from anywhere:
#   tools/textures/draw_kelvara.sh
# The PNGs carry no time stamps, so running it again gives the same bytes.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
content="$here/../../content"
out="$content/textures/sheet"
mkdir -p "$out"

if ! command -v convert >/dev/null 2>&1; then
    echo "draw_kelvara.sh: convert not found; apt-get install imagemagick" >&2
    exit 1
fi

png() {
    convert "$@" -strip -define png:exclude-chunks=date,time,tIME -depth 8 "PNG32:$png_out"
}

# logo FILE LINE1 [LINE2]: white capitals on the blue rounded plate of the sheet's logos.
logo() {
    png_out="$out/$1"
    if [ $# -eq 2 ]; then
        png -size 256x96 xc:none -fill '#1d4f82' -draw 'roundrectangle 4,4,251,91 14,14' \
            -fill white -font DejaVu-Sans-Bold -pointsize 40 -gravity center -annotate +0+2 "$2"
    else
        png -size 256x96 xc:none -fill '#1d4f82' -draw 'roundrectangle 4,4,251,91 14,14' \
            -fill white -font DejaVu-Sans-Bold -pointsize 34 -gravity center \
            -annotate +0-16 "$2" -pointsize 22 -annotate +0+24 "$3"
    fi
}

logo logoKELVARA.png KELVARA
logo logoKELVARADIGITAL.png KELVARA DIGITAL

# Placeholder photographs: the card's picture, one per photograph the sheet lists.
for n in 1 2 3; do
    png_out="$out/fotoKELVARA_$n.png"
    png "$content/textures/cards/kelvara.png"
    png_out="$out/fotoKELVARADIGITAL_$n.png"
    png "$content/textures/cards/kelvaradigital.png"
done

echo "draw_kelvara.sh: wrote the KELVARA and KELVARA DIGITAL logos and photographs"
