#!/usr/bin/env bash
# Draws the PAVEN 7" monitor's screen pictures and call icons with ImageMagick's `convert`
# and writes them as PNGs into content/textures/paven7/ (committed: the app does not need
# ImageMagick). Run from anywhere: tools/textures/draw_paven7.sh
#
# Screen pictures are 1024x600, the aspect of the model's screen (0.1536 x 0.09 m). The four
# page keys stand in a column right of the screen, at heights that fall on the picture's
# rows 113, 260, 407 and 553: each page writes what its keys do at the right edge, level
# with them. A quad at local (x, y) with scale (w, h) over the screen covers pixels
# ((x + 0.5 - w/2) * 1024, (0.5 - y - h/2) * 600) onwards.
set -euo pipefail
source "$(dirname "$0")/common.sh"

OUT="$ROOT/content/textures/paven7"
mkdir -p "$OUT"
W=1024
H=600
# 8-bit RGB without time stamps or text chunks: drawing again gives the same bytes.
PNG_OPTS=(-strip -depth 8 -type TrueColor -define png:exclude-chunks=date,time)
KEY_ROWS=(113 260 407 553)


# The visitor at the door as the entrance panel's camera sees it.
visitor=(-fill '#2b3a46' -draw "rectangle 0,0 $W,$H"
    -fill '#6b5440' -draw "rectangle 320,50 704,480"
    -fill '#8a6d52' -draw "rectangle 344,72 680,480"
    -fill '#7a5f47' -draw "rectangle 370,96 654,266" -draw "rectangle 370,290 654,470"
    -fill '#d9c27a' -draw "circle 640,360 650,360"
    -fill '#f2e6b0' -draw "roundrectangle 756,108 794,168 8,8"
    -fill '#1a2129' -draw "ellipse 512,480 190,130 180,360"
    -draw "circle 512,270 512,192" -draw "rectangle 480,326 544,372")

# The labels of the page keys at the right edge: one text (or "") per key, right-aligned.
keys() { # language-independent texts already resolved: k0 k1 k2 k3
    local args=() i=0 text
    for text in "$@"; do
        if [ -n "$text" ]; then
            args+=(-fill '#00000088' -draw "roundrectangle 700,$((KEY_ROWS[i] - 30)) 1040,$((KEY_ROWS[i] + 30)) 14,14"
                -fill white -font "$BOLD" -pointsize 30 -gravity northeast
                -annotate "+24+$((KEY_ROWS[i] - 19))" "$text" -gravity northwest)
        fi
        i=$((i + 1))
    done
    printf '%s\0' "${args[@]}"
}
title() { # text
    printf '%s\0' -fill '#00000099' -draw "rectangle 0,0 $W,56" -fill white -font "$BOLD" \
        -pointsize 34 -gravity northwest -annotate +28+8 "$1"
}

for lang in "${LANGS[@]}"; do
    mapfile -d '' t_call < <(title "$(word pantallaLlamadaPortal "$lang")")
    convert -size ${W}x${H} xc:black "${visitor[@]}" "${t_call[@]}" \
        "${PNG_OPTS[@]}" "PNG24:$OUT/call_$lang.png"

    mapfile -d '' t_cam < <(title "$(word pantallaPavenCamara "$lang")")
    convert -size ${W}x${H} xc:black "${visitor[@]}" "${t_cam[@]}" \
        -fill '#d83a2e' -draw "circle 980,28 980,16" \
        "${PNG_OPTS[@]}" "PNG24:$OUT/camera_$lang.png"

    # Quick menu: key 0 switches do-not-disturb, key 1 opens the camera.
    mapfile -d '' t_q < <(title "$(word pantallaPavenMenuRapido "$lang")")
    mapfile -d '' k_q < <(keys "$(word pantallaNoMolestar "$lang")" "$(word pantallaPavenCamara "$lang")" "" "")
    convert -size ${W}x${H} xc:'#17324f' -fill '#1f4468' -draw "rectangle 0,56 $W,$H" \
        "${t_q[@]}" "${k_q[@]}" "${PNG_OPTS[@]}" "PNG24:$OUT/quick-menu_$lang.png"

    # Menu: four entries in rows 0.16 of the screen high from y 0.26 down (their
    # highlights are the quads Entrada0..3: x -0.12, w 0.7, h 0.14, y 0.26 - 0.18 i).
    mapfile -d '' t_m < <(title "$(word pantallaMenu "$lang")")
    mapfile -d '' k_m < <(keys "$(word pantallaPavenVolver "$lang")" "▲" "▼" "$(word pantallaOK "$lang")")
    args=(-size ${W}x${H} xc:'#153a63' "${t_m[@]}")
    i=0
    for key in pantallaNoMolestar pantallaPavenTonos pantallaPavenImagen pantallaPavenInformacion; do
        y=$(( (50 - 26 + 18 * i) * 600 / 100 ))
        args+=(-fill '#244f80' -draw "roundrectangle 70,$((y - 36)) 660,$((y + 36)) 14,14"
            -fill white -font "$FONT" -pointsize 36 -gravity northwest
            -annotate "+110+$((y - 22))" "$(word "$key" "$lang")")
        i=$((i + 1))
    done
    convert "${args[@]}" "${k_m[@]}" "${PNG_OPTS[@]}" "PNG24:$OUT/menu_$lang.png"

    # Do-not-disturb menu: the instruction and four boxes (the quads Digito0..3 at
    # x -0.33 + 0.14 i, y -0.02, 0.11 x 0.2 carry the digits as live labels).
    mapfile -d '' t_d < <(title "$(word pantallaNoMolestar "$lang")")
    mapfile -d '' k_d < <(keys "$(word pantallaPavenVolver "$lang")" "−" "+" "$(word pantallaPavenConfirmar "$lang")")
    convert -size ${W}x${H} xc:'#241b52' "${t_d[@]}" \
        -fill '#d8d2f7' -font "$FONT" -pointsize 36 -gravity northwest \
        -annotate +70+130 "$(word pantallaPavenCodigo "$lang")" \
        "${k_d[@]}" "${PNG_OPTS[@]}" "PNG24:$OUT/do-not-disturb_$lang.png"
done

# Pictures without words, 256x256: the call icons and the do-not-disturb notice.
icon() { # file, background, draw arguments...
    local file=$1 bg=$2
    shift 2
    convert -size 256x256 xc:"$bg" "$@" "${PNG_OPTS[@]}" "PNG24:$OUT/$file"
}
icon icon-talking.png '#2fa35a' -stroke none -fill white \
    -draw "roundrectangle 62,104 100,160 10,10" -draw "roundrectangle 156,104 194,160 10,10" \
    -fill none -stroke white -strokewidth 26 -draw "arc 72,76 184,176 200,340"
icon icon-door.png '#c8961c' -fill none -stroke white -strokewidth 18 \
    -draw "circle 86,128 86,88" -draw "line 126,128 210,128" \
    -draw "line 180,128 180,166" -draw "line 204,128 204,158"
icon do-not-disturb.png '#d83a2e' -fill none -stroke white -strokewidth 16 \
    -draw "arc 70,60 186,190 180,360" -draw "line 70,125 70,170" -draw "line 186,125 186,170" \
    -draw "line 56,176 200,176" -stroke none -fill white -draw "circle 128,200 128,186" \
    -stroke white -strokewidth 16 -draw "line 52,52 204,204"
# The cursor's box behind a digit and the menu's highlight.
icon box.png '#3b2f86' -fill none -stroke '#b9b0ea' -strokewidth 10 -draw "rectangle 5,5 250,250"

echo "draw_paven7: wrote $(ls "$OUT" | wc -l) pictures into $OUT"
