#!/usr/bin/env bash
# Draws the QEX indoor monitor's screen pictures and button icons with ImageMagick's
# `convert` and writes them as PNGs into content/textures/qex/ (committed: the app does not
# need ImageMagick). Run from anywhere: tools/textures/draw_qex.sh
#
# Screen pictures are 800x496, the aspect of the model's screen quad (1 x 0.62). Places on
# them follow the quads laid over the screen in the model: a quad at local (x, y) with
# scale (w, h) covers pixels ((x + 0.5 - w/2) * 800, (0.5 - y - h/2) * 496) onwards.
set -euo pipefail
source "$(dirname "$0")/common.sh"

OUT="$ROOT/content/textures/qex"
mkdir -p "$OUT"
W=800
H=496
# Written as 8-bit RGB without time stamps or text chunks, so that drawing again gives the
# same bytes. 8 bits matter: libpng's reader takes 16-bit samples without a gAMA chunk as
# linear light and brightens them on the way to 8-bit sRGB.
PNG_OPTS=(-strip -depth 8 -type TrueColor -define png:exclude-chunks=date,time)

# The visitor at the door, as seen by the entrance panel's camera: a door with its frame,
# a wall lamp and a person's head and shoulders in front of it.
visitor=(-fill '#2b3a46' -draw "rectangle 0,0 $W,$H"
    -fill '#6b5440' -draw "rectangle 250,40 550,400"
    -fill '#8a6d52' -draw "rectangle 270,58 530,400"
    -fill '#7a5f47' -draw "rectangle 290,80 510,220" -draw "rectangle 290,240 510,390"
    -fill '#d9c27a' -draw "circle 500,300 508,300"
    -fill '#f2e6b0' -draw "roundrectangle 590,90 620,140 6,6"
    -fill '#1a2129' -draw "ellipse 400,400 150,110 180,360"
    -draw "circle 400,225 400,160" -draw "rectangle 375,270 425,310")

# The answer and hang-up buttons at the bottom of the call pages (BotonHablar at x -0.3,
# BotonColgar at x 0.3, both 0.35 x 0.16 at y -0.38).
call_buttons=(-fill '#2fa35a' -draw "roundrectangle 20,397 300,476 18,18"
    -fill '#d83a2e' -draw "roundrectangle 500,397 780,476 18,18"
    -fill none -stroke white -strokewidth 14
    -draw "arc 130,408 190,448 200,340" -draw "arc 610,422 670,462 20,160"
    -stroke none -fill white
    -draw "roundrectangle 124,414 144,440 5,5" -draw "roundrectangle 176,414 196,440 5,5"
    -draw "roundrectangle 604,430 624,456 5,5" -draw "roundrectangle 656,430 676,456 5,5")

# The screen pictures hold words, so they are drawn once per language, with the words
# taken from the translation sources (keys pantalla...): NAME_<LANG>.png. The materials of
# the model name the Spanish ones; the model's uiLocalizarTextura components switch them
# to the current language.

for lang in "${LANGS[@]}"; do
    # call: the visitor at the door, "Llamada del portal", the two buttons.
    convert -size ${W}x${H} xc:black "${visitor[@]}" "${call_buttons[@]}" \
        -fill '#00000099' -draw "rectangle 0,0 $W,44" \
        -fill white -font "$BOLD" -pointsize 30 -gravity north \
        -annotate +0+6 "$(word pantallaLlamadaPortal "$lang")" \
        "${PNG_OPTS[@]}" "PNG24:$OUT/call_$lang.png"

    # talking: the same with a talking icon (a head with sound waves) and "Hablando".
    convert -size ${W}x${H} xc:black "${visitor[@]}" "${call_buttons[@]}" \
        -fill '#00000099' -draw "rectangle 0,0 $W,44" \
        -fill white -font "$BOLD" -pointsize 30 -gravity north \
        -annotate +0+6 "$(word pantallaHablando "$lang")" \
        -gravity northwest \
        -fill '#2fa35a' -draw "circle 720,110 720,60" \
        -fill white -draw "circle 706,100 706,84" -draw "ellipse 706,138 22,18 180,360" \
        -fill none -stroke white -strokewidth 5 \
        -draw "arc 712,80 750,120 -50,50" -draw "arc 702,66 766,134 -50,50" \
        "${PNG_OPTS[@]}" "PNG24:$OUT/talking_$lang.png"

    # menu: the time area at the top (the clock labels Hora and Fecha are drawn over it at
    # y 0.3 and 0.18), then the entries "No molestar" (y -0.05) and "Apagar" (y -0.25),
    # each 0.8 x 0.14 of the screen.
    convert -size ${W}x${H} xc:'#153a63' \
        -fill '#1d4d82' -draw "rectangle 0,0 $W,200" \
        -fill '#6f9bd1' -draw "rectangle 60,198 740,201" \
        -fill '#244f80' -draw "roundrectangle 80,239 720,308 14,14" \
        -draw "roundrectangle 80,338 720,407 14,14" \
        -fill white -font "$FONT" -pointsize 34 \
        -annotate +180+285 "$(word pantallaNoMolestar "$lang")" \
        -annotate +180+384 "$(word pantallaApagar "$lang")" \
        -fill none -stroke white -strokewidth 5 \
        -draw "circle 135,273 135,253" -draw "line 121,259 149,287" \
        -draw "arc 115,352 155,392 -60,240" -draw "line 135,346 135,370" \
        -stroke none -fill '#9fc3ee' -font "$FONT" -pointsize 18 \
        -annotate +20+30 "$(word pantallaMenu "$lang")" \
        "${PNG_OPTS[@]}" "PNG24:$OUT/menu_$lang.png"

    # do-not-disturb: the six options (rows at y 0.36 .. -0.34, 0.7 x 0.11, their check
    # marks at x -0.42) and Cancelar / OK at y -0.45, centred in their buttons.
    args=(-size ${W}x${H} xc:'#241b52' -fill '#b9b0ea' -font "$FONT" -pointsize 16
        -annotate +16+24 "$(word pantallaNoMolestar "$lang")")
    i=0
    for key in pantalla1Hora pantalla2Horas pantalla4Horas pantalla8Horas pantalla12Horas \
        pantallaDesactivado; do
        ys=(69 139 208 278 347 417)
        y=${ys[$i]}
        args+=(-fill '#33286e' -draw "roundrectangle 120,$((y - 27)) 680,$((y + 27)) 10,10"
            -fill '#5a4fa0' -draw "roundrectangle 44,$((y - 13)) 84,$((y + 13)) 4,4"
            -fill white -font "$FONT" -pointsize 28 -annotate "+150+$((y + 10))"
            "$(word "$key" "$lang")")
        i=$((i + 1))
    done
    args+=(-fill '#4a3f94' -draw "roundrectangle 80,448 320,494 10,10"
        -draw "roundrectangle 480,448 720,494 10,10"
        -fill white -font "$BOLD" -pointsize 24 -gravity center
        -annotate -200+223 "$(word pantallaCancelar "$lang")"
        -annotate +200+223 "$(word pantallaOK "$lang")" -gravity northwest)
    convert "${args[@]}" "${PNG_OPTS[@]}" "PNG24:$OUT/do-not-disturb_$lang.png"
done

# Button icons, 256x256 and opaque (the key's colour behind a white symbol), so that they
# need no blending on the keys' faces.
icon() { # file, background, draw arguments...
    local file=$1 bg=$2
    shift 2
    convert -size 256x256 xc:"$bg" -fill none -stroke white -strokewidth 18 \
        -draw "roundrectangle 6,6 250,250 36,36" "$@" "${PNG_OPTS[@]}" "PNG24:$OUT/$file"
}
handset=(-stroke none -fill white -draw "roundrectangle 62,104 100,160 10,10"
    -draw "roundrectangle 156,104 194,160 10,10"
    -fill none -stroke white -strokewidth 26 -draw "arc 72,76 184,176 200,340")
icon icon-talk.png '#2fa35a' "${handset[@]}"
icon icon-hang-up.png '#d83a2e' -stroke none -fill white \
    -draw "roundrectangle 62,128 100,176 10,10" -draw "roundrectangle 156,128 194,176 10,10" \
    -fill none -stroke white -strokewidth 26 -draw "arc 72,100 184,200 200,340" \
    -strokewidth 12 -draw "line 70,70 186,200"
icon icon-door-key.png '#c8961c' -fill none -stroke white -strokewidth 18 \
    -draw "circle 86,128 86,88" -draw "line 126,128 210,128" \
    -draw "line 180,128 180,166" -draw "line 204,128 204,158"
icon icon-menu.png '#5c6470' -stroke none -fill white \
    -draw "roundrectangle 60,70 196,94 8,8" -draw "roundrectangle 60,116 196,140 8,8" \
    -draw "roundrectangle 60,162 196,186 8,8"
icon icon-power.png '#5c6470' -fill none -stroke white -strokewidth 20 \
    -draw "arc 64,72 192,200 -55,235" -draw "line 128,52 128,132"

echo "draw_qex: wrote $(ls "$OUT" | wc -l) pictures into $OUT"
