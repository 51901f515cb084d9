#!/usr/bin/env bash
# Draws the IXO door panel's screen pages and face plate pictures with ImageMagick's
# `convert` and writes them as PNGs into content/textures/ixo/ (committed: the app does not
# need ImageMagick). Run from anywhere: tools/textures/draw_ixo.sh
#
# Screen pictures are 640x480, the aspect of the panel's screen (0.056 x 0.042). The
# dialling page keeps its number box free: the template lays the live number field (a 3D
# text label) over it, at local (0, 0.03) of the screen, 0.7 x 0.3 of it.
set -euo pipefail
source "$(dirname "$0")/common.sh"

OUT="$ROOT/content/textures/ixo"
mkdir -p "$OUT"
W=640
H=480
# 8-bit RGB without time stamps or text chunks: drawing again gives the same bytes.
PNG_OPTS=(-strip -depth 8 -type TrueColor -define png:exclude-chunks=date,time)


for lang in "${LANGS[@]}"; do
    # dialling: the title, the number box (pixels 96..544 x 154..298) and the hint.
    convert -size ${W}x${H} gradient:'#123456-#0a1c30' \
        -fill '#1b4a78' -draw "rectangle 0,0 $W,72" \
        -fill white -font "$BOLD" -pointsize 36 -gravity north \
        -annotate +0+14 "$(word pantallaIXOMarcar "$lang")" \
        -fill '#0b2236' -stroke '#6fa8dc' -strokewidth 4 \
        -draw "roundrectangle 96,154 544,298 18,18" -stroke none \
        -fill '#9fc3ee' -font "$FONT" -pointsize 26 -gravity south \
        -annotate +0+70 "$(word pantallaIXOPulseLlamar "$lang")" \
        -fill '#2fa35a' -draw "circle 320,448 320,426" \
        -fill white -draw "roundrectangle 306,438 334,458 6,6" \
        "${PNG_OPTS[@]}" "PNG24:$OUT/marcar_$lang.png"

    # calling: a ringing bell in a circle and the word under it.
    convert -size ${W}x${H} gradient:'#123456-#0a1c30' \
        -fill '#1b4a78' -draw "circle 320,190 320,80" \
        -fill '#f2c14e' -draw "ellipse 320,200 62,72 180,360" \
        -draw "rectangle 258,200 382,236" -draw "rectangle 240,236 400,252" \
        -draw "circle 320,266 320,250" -draw "circle 320,122 320,110" \
        -fill none -stroke '#f2c14e' -strokewidth 8 \
        -draw "arc 180,130 250,260 150,210" -draw "arc 390,130 460,260 -30,30" \
        -stroke none -fill white -font "$BOLD" -pointsize 44 -gravity south \
        -annotate +0+70 "$(word pantallaIXOLlamando "$lang")" \
        "${PNG_OPTS[@]}" "PNG24:$OUT/llamando_$lang.png"

    # door open: a door standing open in its frame, on green, and the words.
    convert -size ${W}x${H} gradient:'#1f8f4e-#0f5a30' \
        -fill '#e9f7ee' -draw "rectangle 250,70 390,300" \
        -fill '#0f5a30' -draw "rectangle 262,82 378,300" \
        -fill '#e9f7ee' -draw "polygon 262,82 340,104 340,318 262,300" \
        -fill '#1f8f4e' -draw "circle 326,204 326,196" \
        -fill white -font "$BOLD" -pointsize 48 -gravity south \
        -annotate +0+70 "$(word pantallaIXOPuertaAbierta "$lang")" \
        "${PNG_OPTS[@]}" "PNG24:$OUT/puertaAbierta_$lang.png"
done

# The face plate: black glass with a soft reflection from the top left, and a white glass
# for the white finish. Drawn at the plate's aspect (0.112 x 0.33).
convert -size 224x660 gradient:'#2a2d31-#050607' \
    -fill '#ffffff10' -draw "polygon 0,0 224,0 0,300" \
    "${PNG_OPTS[@]}" "PNG24:$OUT/frenteNegro.png"
convert -size 224x660 gradient:'#ffffff-#d9dcdf' \
    -fill '#00000008' -draw "polygon 0,0 224,0 0,300" \
    "${PNG_OPTS[@]}" "PNG24:$OUT/frenteBlanco.png"

