#!/bin/sh
# Draws the product sheet's logos, content/textures/sheet/logo<ID>.png: the product's name in
# white on a rounded band of the sheet's blue, 256 x 96, the name fitted to the band.
# Needs ImageMagick's `convert` and the DejaVu fonts. The PNGs carry no time stamps, so
# running it again gives the same bytes.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../content/textures/sheet"
command -v convert >/dev/null 2>&1 || { echo "make-logos.sh: needs ImageMagick (apt-get install imagemagick)" >&2; exit 1; }
mkdir -p "$out"
logo() {
    id=$1 name=$2
    convert -size 256x96 xc:none -fill '#1d4f82' -draw 'roundrectangle 4,4,251,91 14,14' \
        \( -size 224x64 -background none -fill white -font DejaVu-Sans-Bold -gravity center \
        "label:$name" \) -gravity center -geometry +0+1 -composite \
        -strip -define png:exclude-chunks=date,time,tIME -depth 8 "PNG32:$out/logo$id.png"
}
logo QEX 'QEX'
logo IVRA 'IVRA'
logo BRIM 'BRIM'
logo BRIMPHONE 'BRIM phone'
logo PAVEN7 'PAVEN 7"'
logo OZU 'OZU'
logo KESTA 'KESTA'
logo KELVARA 'KELVARA'
logo KELVARADIGITAL 'KELVARA DIGITAL'
logo KELVARAPLUS 'KELVARA PLUS'
logo IXO 'IXO'
echo "make-logos.sh: wrote 11 logos to content/textures/sheet/"
