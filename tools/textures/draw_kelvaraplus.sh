#!/usr/bin/env bash
# Draws the KELVARA Plus keypad panel's screen pages and its six face-plate finishes with
# ImageMagick's `convert` and writes them as PNGs into content/textures/kelvaraplus/
# (committed: the app does not need ImageMagick). Run from anywhere:
# tools/textures/draw_kelvaraplus.sh
#
# Screen pictures are 640x480, the aspect of the panel's screen (0.052 x 0.039). The number
# field is a live text label drawn over the dialling page, centred 0.04 of the screen's
# height below its middle, one quarter of the screen high: the box for it lies round pixel
# row 259.
set -euo pipefail
source "$(dirname "$0")/common.sh"

OUT="$ROOT/content/textures/kelvaraplus"
mkdir -p "$OUT"
W=640
H=480
# 8-bit RGB without time stamps or text chunks, so that drawing again gives the same bytes.
PNG_OPTS=(-strip -depth 8 -type TrueColor -define png:exclude-chunks=date,time)


# A bell: dome, rim and clapper, centred on (cx, cy) at size s, into the array BELL.
bell() {
    local cx=$1 cy=$2 s=$3 colour=$4
    BELL=(-fill "$colour" -draw "ellipse $cx,$((cy + s / 4)) $((s / 2)),$((s * 3 / 4)) 180,360"
        -draw "roundrectangle $((cx - s * 3 / 5)),$((cy + s / 4)) $((cx + s * 3 / 5)),$((cy + s / 4 + s / 6)) 4,4"
        -draw "circle $cx,$((cy + s / 2)) $cx,$((cy + s / 2 + s / 7))")
}

for lang in "${LANGS[@]}"; do
    # dialling: the invitation above, the box of the number field, the bell below.
    bell 80 390 56 '#f2c14e'
    convert -size ${W}x${H} gradient:'#10243f'-'#071426' \
        -fill '#1d3a61' -draw "rectangle 0,0 $W,96" \
        -fill white -font "$BOLD" -pointsize 40 -gravity north \
        -annotate +0+24 "$(word pantallaKelvaraPlusMarque "$lang")" \
        -gravity northwest -fill '#02060c' -stroke '#4f86c6' -strokewidth 4 \
        -draw "roundrectangle 150,189 490,329 18,18" -stroke none \
        -fill '#c9d8ea' -font "$FONT" -pointsize 32 -gravity south \
        -annotate +28+40 "$(word pantallaKelvaraPlusPulse "$lang")" \
        -gravity northwest "${BELL[@]}" \
        "${PNG_OPTS[@]}" "PNG24:$OUT/dial_$lang.png"

    # calling: a ringing bell and the calling text.
    bell 320 150 150 '#f2c14e'
    convert -size ${W}x${H} gradient:'#1d3a61'-'#0b1a30' \
        "${BELL[@]}" \
        -fill none -stroke '#f2c14e' -strokewidth 8 \
        -draw "arc 180,60 260,260 120,240" -draw "arc 380,60 460,260 -60,60" \
        -draw "arc 140,30 240,290 125,235" -draw "arc 400,30 500,290 -55,55" -stroke none \
        -fill white -font "$BOLD" -pointsize 52 -gravity south \
        -annotate +0+60 "$(word pantallaKelvaraPlusLlamando "$lang")" \
        "${PNG_OPTS[@]}" "PNG24:$OUT/calling_$lang.png"

    # door open: an open door in its frame and the door-open text, on green.
    convert -size ${W}x${H} gradient:'#1f8a4c'-'#0d4a27' \
        -fill '#e8f5ec' -draw "rectangle 240,40 400,300" \
        -fill '#0d4a27' -draw "rectangle 256,56 384,300" \
        -fill '#e8f5ec' -draw "polygon 256,56 330,76 330,318 256,300" \
        -fill '#0d4a27' -draw "circle 318,190 318,198" \
        -fill white -font "$BOLD" -pointsize 52 -gravity south \
        -annotate +0+60 "$(word pantallaKelvaraPlusPuertaAbierta "$lang")" \
        "${PNG_OPTS[@]}" "PNG24:$OUT/door-open_$lang.png"
done

# The six finishes of the face plate: brushed metal (a vertical grain), tinted. Gold, white,
# black, blue, red and stainless steel.
for finish in dorada:'#c9a44c' blanca:'#eeeeea' negra:'#2a2a2c' azul:'#2f5f9e' roja:'#a8322d' acero:'#b8bcc0'; do
    name=${finish%%:*}
    colour=${finish#*:}
    # Drawn taller and cut, so that the blur's edges stay outside the picture.
    convert -size 256x640 xc:gray50 -seed 7 +noise Random -colorspace gray \
        -motion-blur 0x40+90 -crop 256x512+0+64 +repage -level 35%,65% -colorspace sRGB \
        \( -size 256x512 xc:"$colour" \) -compose Overlay -composite \
        "${PNG_OPTS[@]}" "PNG24:$OUT/frente_$name.png"
done
