#!/usr/bin/env bash
# Draws the BRIM indoor monitor's screen pictures with ImageMagick's `convert` and writes
# them as PNGs into content/textures/brim/ (committed: the app does not need ImageMagick).
# Run from anywhere: tools/textures/draw_brim.sh
#
# Screen pictures are 960x544, twice the 480:272 of the model's 4.3" screen. Places on them
# follow the quads laid over the screen in the model: a quad at local (x, y) with scale
# (w, h) covers pixels ((x + 0.5 - w/2) * 960, (0.5 - y - h/2) * 544) onwards.
set -euo pipefail
source "$(dirname "$0")/common.sh"

OUT="$ROOT/content/textures/brim"
mkdir -p "$OUT"
W=960
H=544
# 8-bit RGB without time stamps or text chunks, so that drawing again gives the same bytes.
PNG_OPTS=(-strip -depth 8 -type TrueColor -define png:exclude-chunks=date,time)


# Symbols, drawn around a centre (x, y) at a size r (pixels), in a colour.
bell() { # x y r colour
    local x=$1 y=$2 r=$3 c=$4
    printf '%s\n' -stroke none -fill "$c" \
        -draw "ellipse $x,$((y - r / 10)) $((r * 55 / 100)),$((r * 70 / 100)) 180,360" \
        -draw "polygon $((x - r * 55 / 100)),$((y - r / 10)) $((x + r * 55 / 100)),$((y - r / 10)) $((x + r * 78 / 100)),$((y + r / 2)) $((x - r * 78 / 100)),$((y + r / 2))" \
        -draw "roundrectangle $((x - r * 88 / 100)),$((y + r / 2)) $((x + r * 88 / 100)),$((y + r * 64 / 100)) 3,3" \
        -draw "circle $x,$((y + r * 80 / 100)) $x,$((y + r * 64 / 100))" \
        -draw "circle $x,$((y - r * 80 / 100)) $x,$((y - r * 90 / 100))"
}
cross() { # x y r colour: a slash over a symbol
    local x=$1 y=$2 r=$3 c=$4
    printf '%s\n' -fill none -stroke '#0e1a28' -strokewidth $((r / 4 + 6)) \
        -draw "line $((x - r)),$((y + r)) $((x + r)),$((y - r))" \
        -stroke "$c" -strokewidth $((r / 4)) \
        -draw "line $((x - r)),$((y + r)) $((x + r)),$((y - r))" -stroke none
}
speaker() { # x y r colour
    local x=$1 y=$2 r=$3 c=$4
    printf '%s\n' -stroke none -fill "$c" \
        -draw "rectangle $((x - r * 80 / 100)),$((y - r * 30 / 100)) $((x - r * 40 / 100)),$((y + r * 30 / 100))" \
        -draw "polygon $((x - r * 40 / 100)),$((y - r * 30 / 100)) $((x + r * 5 / 100)),$((y - r * 75 / 100)) $((x + r * 5 / 100)),$((y + r * 75 / 100)) $((x - r * 40 / 100)),$((y + r * 30 / 100))" \
        -fill none -stroke "$c" -strokewidth $((r / 7 + 1)) \
        -draw "arc $((x - r * 20 / 100)),$((y - r * 45 / 100)) $((x + r * 50 / 100)),$((y + r * 45 / 100)) -50,50" \
        -draw "arc $((x - r * 30 / 100)),$((y - r * 80 / 100)) $((x + r * 85 / 100)),$((y + r * 80 / 100)) -50,50" \
        -stroke none
}
sun() { # x y r colour
    local x=$1 y=$2 r=$3 c=$4
    printf '%s\n' -stroke none -fill "$c" -draw "circle $x,$y $((x + r * 40 / 100)),$y" \
        -fill none -stroke "$c" -strokewidth $((r / 7 + 1)) \
        -draw "line $((x - r)),$y $((x - r * 60 / 100)),$y" -draw "line $((x + r * 60 / 100)),$y $((x + r)),$y" \
        -draw "line $x,$((y - r)) $x,$((y - r * 60 / 100))" -draw "line $x,$((y + r * 60 / 100)) $x,$((y + r))" \
        -draw "line $((x - r * 70 / 100)),$((y - r * 70 / 100)) $((x - r * 45 / 100)),$((y - r * 45 / 100))" \
        -draw "line $((x + r * 45 / 100)),$((y + r * 45 / 100)) $((x + r * 70 / 100)),$((y + r * 70 / 100))" \
        -draw "line $((x + r * 70 / 100)),$((y - r * 70 / 100)) $((x + r * 45 / 100)),$((y - r * 45 / 100))" \
        -draw "line $((x - r * 45 / 100)),$((y + r * 45 / 100)) $((x - r * 70 / 100)),$((y + r * 70 / 100))" \
        -stroke none
}
contrast() { # x y r colour
    local x=$1 y=$2 r=$3 c=$4
    printf '%s\n' -fill none -stroke "$c" -strokewidth $((r / 7 + 1)) \
        -draw "circle $x,$y $((x + r * 80 / 100)),$y" -stroke none -fill "$c" \
        -draw "ellipse $x,$y $((r * 80 / 100)),$((r * 80 / 100)) 90,270"
}
camera() { # x y r colour
    local x=$1 y=$2 r=$3 c=$4
    printf '%s\n' -stroke none -fill "$c" \
        -draw "roundrectangle $((x - r)),$((y - r * 55 / 100)) $((x + r * 45 / 100)),$((y + r * 55 / 100)) 4,4" \
        -draw "polygon $((x + r * 45 / 100)),$((y - r * 15 / 100)) $((x + r)),$((y - r * 50 / 100)) $((x + r)),$((y + r * 50 / 100)) $((x + r * 45 / 100)),$((y + r * 15 / 100))"
}
doorkey() { # x y r colour
    local x=$1 y=$2 r=$3 c=$4
    printf '%s\n' -fill none -stroke "$c" -strokewidth $((r / 5 + 1)) \
        -draw "circle $((x - r / 2)),$y $((x - r / 2)),$((y - r * 40 / 100))" \
        -draw "line $((x - r / 10)),$y $((x + r)),$y" \
        -draw "line $((x + r * 70 / 100)),$y $((x + r * 70 / 100)),$((y + r * 40 / 100))" -stroke none
}
mapfile -t BELL_TITLE < <(bell 40 38 24 '#9fc3ee')

# The entrance as the door panel's camera sees it; with a visitor for the call page.
entrance=(-fill '#2b3a46' -draw "rectangle 0,0 $W,$H"
    -fill '#6b5440' -draw "rectangle 300,60 660,470"
    -fill '#8a6d52' -draw "rectangle 322,80 638,470"
    -fill '#7a5f47' -draw "rectangle 346,106 614,262" -draw "rectangle 346,286 614,456"
    -fill '#d9c27a' -draw "circle 604,350 614,350"
    -fill '#f2e6b0' -draw "roundrectangle 708,118 744,178 6,6")
visitor=(-fill '#1a2129' -draw "ellipse 480,480 180,130 180,360"
    -draw "circle 480,280 480,204" -draw "rectangle 450,330 510,376")
topbar=(-fill '#00000099' -draw "rectangle 0,0 $W,60")

# The menu's four entries: rows 0.16 high at y 0.22, 0.04, -0.14, -0.32, 0.92 wide (their
# highlights are translucent quads of the same size); entries 1 to 3 are drawn dimmed, as
# settings the catalogue's model does not change.
ROWS=(152 250 348 446)
DIM='#7d8a99'

for lang in "${LANGS[@]}"; do
    convert -size ${W}x${H} xc:black "${entrance[@]}" "${visitor[@]}" "${topbar[@]}" \
        -fill white -font "$BOLD" -pointsize 36 -gravity north \
        -annotate +0+9 "$(word pantallaLlamadaPortal "$lang")" \
        "${PNG_OPTS[@]}" "PNG24:$OUT/call_$lang.png"

    mapfile -t CAM < <(camera 44 30 22 white)
    convert -size ${W}x${H} xc:black "${entrance[@]}" "${topbar[@]}" "${CAM[@]}" \
        -fill white -font "$BOLD" -pointsize 36 -gravity north \
        -annotate +0+9 "$(word pantallaBrimCamara "$lang")" \
        "${PNG_OPTS[@]}" "PNG24:$OUT/camera_$lang.png"

    args=(-size ${W}x${H} xc:'#0e1a28' -fill '#173453' -draw "rectangle 0,0 $W,76"
        -fill white -font "$BOLD" -pointsize 36 -annotate +30+52 "$(word pantallaMenu "$lang")")
    i=0
    for key in pantallaBrimTimbre pantallaBrimVolumen pantallaBrimBrillo pantallaBrimContraste; do
        y=${ROWS[$i]}
        colour=white
        [ "$i" -gt 0 ] && colour=$DIM
        case $i in
        0) mapfile -t SYM < <(bell 100 "$y" 26 "$colour") ;;
        1) mapfile -t SYM < <(speaker 100 "$y" 30 "$colour") ;;
        2) mapfile -t SYM < <(sun 100 "$y" 28 "$colour") ;;
        3) mapfile -t SYM < <(contrast 100 "$y" 30 "$colour") ;;
        esac
        args+=(-fill '#1b2c40' -draw "roundrectangle 46,$((y - 38)) 914,$((y + 38)) 12,12"
            "${SYM[@]}" -fill "$colour" -font "$FONT" -pointsize 38
            -annotate "+160+$((y + 14))" "$(word "$key" "$lang")")
        i=$((i + 1))
    done
    convert "${args[@]}" "${PNG_OPTS[@]}" "PNG24:$OUT/menu_$lang.png"

    # The bell page: its title, the bell switched off in the middle (0.9 x 0.5 at y 0.03)
    # and the door key's hint; the part shown while the bell is on covers the middle with
    # the bell switched on (bell-on_<lang>.png, 864x272).
    mapfile -t BIG < <(bell 300 256 80 '#8a97a6')
    mapfile -t X < <(cross 300 256 90 '#e0483c')
    mapfile -t KEY < <(doorkey 330 492 34 '#f0c24a')
    convert -size ${W}x${H} xc:'#0e1a28' -fill '#173453' -draw "rectangle 0,0 $W,76" \
        "${BELL_TITLE[@]}" -fill white -font "$BOLD" -pointsize 36 \
        -annotate +84+52 "$(word pantallaBrimTimbre "$lang")" \
        "${BIG[@]}" "${X[@]}" -fill '#c9d3dd' -font "$BOLD" -pointsize 48 \
        -annotate +430+274 "$(word pantallaBrimDesactivado "$lang")" \
        "${KEY[@]}" -fill '#c9d3dd' -font "$FONT" -pointsize 32 \
        -annotate +390+504 "$(word pantallaBrimCambiar "$lang")" \
        "${PNG_OPTS[@]}" "PNG24:$OUT/bell_$lang.png"

    mapfile -t ON < <(bell 252 136 80 '#5fd38a')
    convert -size 864x272 xc:'#0e1a28' "${ON[@]}" \
        -fill '#5fd38a' -font "$BOLD" -pointsize 48 \
        -annotate +382+154 "$(word pantallaBrimActivado "$lang")" \
        "${PNG_OPTS[@]}" "PNG24:$OUT/bell-on_$lang.png"
done

echo "draw_brim: wrote $(ls "$OUT" | wc -l) pictures into $OUT"
