#!/usr/bin/env bash
# Draws the OZU indoor monitor's screen pictures and screenshot logos with ImageMagick's
# `convert` and writes them as PNGs into content/textures/ozu/ (committed: the app does not
# need ImageMagick).
# Run from anywhere: tools/textures/draw_ozu.sh
#
# Screen pictures are 800x480, the aspect of the model's screen (0.15 x 0.09). A quad laid
# over the screen at local (x, y) with scale (w, h) covers pixels from
# ((x + 0.5 - w/2) * 800, (0.5 - y - h/2) * 480).
#
# The monitor itself swaps the menu page's picture (four of them: with or without Wi-Fi,
# bell on or off), so those four hold no words; the menu's words are a layer of their own,
# menu-words_<LANG>.png, drawn once per language on a transparent ground and switched by the
# model's uiLocalizarTextura, like the call page.
set -euo pipefail
source "$(dirname "$0")/common.sh"

OUT="$ROOT/content/textures/ozu"
mkdir -p "$OUT"
W=800
H=480
# 8-bit PNGs without time stamps or text chunks, so that drawing again gives the same bytes.
PNG_OPTS=(-strip -depth 8 -define png:exclude-chunks=date,time)


# The visitor at the door as the entrance panel's camera sees it, wide angle.
visitor=(-fill '#33424d' -draw "rectangle 0,0 $W,$H"
    -fill '#5d4a3a' -draw "rectangle 240,30 560,400"
    -fill '#7f6650' -draw "rectangle 262,50 538,400"
    -fill '#d9c27a' -draw "circle 510,250 518,250"
    -fill '#f1e7b8' -draw "roundrectangle 600,80 632,132 6,6"
    -fill '#151c22' -draw "ellipse 400,420 160,120 180,360"
    -draw "circle 400,215 400,150" -draw "rectangle 372,262 428,300"
    -fill '#4f5d66' -draw "rectangle 0,400 $W,$H")

convert -size ${W}x${H} xc:black "${visitor[@]}" \
    -fill '#00000088' -draw "rectangle 0,0 $W,40" \
    -fill '#e04040' -draw "circle 24,20 24,12" \
    "${PNG_OPTS[@]}" -type TrueColor "PNG24:$OUT/camera.png"

# The call page: the visitor, a title bar, and the keys' hints at the right edge, level
# with the answer and door keys beside the screen.
for lang in "${LANGS[@]}"; do
    convert -size ${W}x${H} xc:black "${visitor[@]}" \
        -fill '#000000aa' -draw "rectangle 0,0 $W,52" \
        -fill white -font "$BOLD" -pointsize 30 -gravity north \
        -annotate +0+9 "$(word pantallaLlamadaPortal "$lang")" -gravity northwest \
        -fill '#2fa35a' -draw "roundrectangle 716,70 792,146 14,14" \
        -fill '#c8961c' -draw "roundrectangle 716,160 792,236 14,14" \
        -stroke white -strokewidth 9 -fill none -draw "arc 736,88 772,124 200,340" \
        -draw "circle 742,198 742,184" -draw "line 754,198 780,198" \
        -stroke none -fill white -draw "roundrectangle 731,104 745,124 4,4" \
        -draw "roundrectangle 763,104 777,124 4,4" \
        "${PNG_OPTS[@]}" -type TrueColor "PNG24:$OUT/call_$lang.png"
done

# The menu: a status bar (the Wi-Fi mark on the Wi-Fi variant, the bell's state), then four
# entries at y 0.229, 0.042, -0.146, -0.333 (0.9 x 0.167 of the screen): camera, bell,
# settings, information, each with its symbol; the bell entry shows a switch.
ROWS=(130 220 310 400)
menu() { # file, wifi (1/0), bell (1/0)
    local file=$1 wifi=$2 bell=$3 args
    args=(-size ${W}x${H} xc:'#10253b' -fill '#173554' -draw "rectangle 0,0 $W,60")
    for y in "${ROWS[@]}"; do
        args+=(-fill '#1d4168' -draw "roundrectangle 40,$((y - 38)) 760,$((y + 38)) 12,12")
    done
    # symbols at x 90: camera, bell, gear, information
    args+=(-fill white -stroke none
        -draw "roundrectangle 68,$((130 - 14)) 104,$((130 + 16)) 5,5"
        -draw "polygon 104,$((130 - 2)) 118,$((130 - 12)) 118,$((130 + 14)) 104,$((130 + 4))"
        -draw "ellipse 90,$((220 + 2)) 16,18 180,360" -draw "rectangle 74,$((220 + 2)) 106,$((220 + 12))"
        -draw "circle 90,$((220 + 17)) 90,$((220 + 12))"
        -fill none -stroke white -strokewidth 7 -draw "circle 90,310 90,296"
        -strokewidth 5 -draw "circle 90,400 90,380"
        -stroke none -fill white -draw "rectangle 87,396 93,412" -draw "circle 90,389 90,386")
    if [ "$bell" = 0 ]; then
        args+=(-stroke '#e04040' -strokewidth 6 -draw "line 70,$((220 - 22)) 110,$((220 + 24))" -stroke none)
        # the switch off, grey, its knob on the left
        args+=(-fill '#56606b' -draw "roundrectangle 640,204 720,236 16,16"
            -fill '#d8dde2' -draw "circle 656,220 656,206")
        # status bar: a crossed bell
        args+=(-fill white -draw "ellipse 680,30 10,12 180,360" -draw "rectangle 670,30 690,38"
            -stroke '#e04040' -strokewidth 4 -draw "line 668,16 692,44" -stroke none)
    else
        args+=(-fill '#2fa35a' -draw "roundrectangle 640,204 720,236 16,16"
            -fill white -draw "circle 704,220 704,206"
            -fill white -draw "ellipse 680,30 10,12 180,360" -draw "rectangle 670,30 690,38"
            -draw "circle 680,42 680,39")
    fi
    if [ "$wifi" = 1 ]; then
        args+=(-fill none -stroke white -strokewidth 4
            -draw "arc 728,18 772,62 225,315" -draw "arc 736,26 764,54 225,315"
            -stroke none -fill white -draw "circle 750,44 750,40")
    fi
    convert "${args[@]}" "${PNG_OPTS[@]}" -type TrueColor "PNG24:$OUT/$file"
}
menu menu-wifi-bell-on.png 1 1
menu menu-wifi-bell-off.png 1 0
menu menu-bell-on.png 0 1
menu menu-bell-off.png 0 0

for lang in "${LANGS[@]}"; do
    convert -size ${W}x${H} xc:none -fill white -font "$BOLD" -pointsize 26 \
        -annotate +24+40 "$(word pantallaMenu "$lang")" -font "$FONT" -pointsize 34 \
        -annotate +140+$((130 + 12)) "$(word pantallaOzuCamara "$lang")" \
        -annotate +140+$((220 + 12)) "$(word pantallaOzuTimbre "$lang")" \
        -annotate +140+$((310 + 12)) "$(word pantallaOzuAjustes "$lang")" \
        -annotate +140+$((400 + 12)) "$(word pantallaOzuInformacion "$lang")" \
        "${PNG_OPTS[@]}" "PNG32:$OUT/menu-words_$lang.png"
done

# The logos the application puts on screenshots of the OZU: the name, with the Wi-Fi mark
# on the Wi-Fi variant.
logo() { # file, wifi (1/0)
    local args=(-size 256x96 xc:none -fill '#1d4f82' -draw 'roundrectangle 4,4,251,91 14,14'
        -fill white -font "$BOLD" -pointsize 52)
    if [ "$2" = 1 ]; then
        args+=(-annotate +22+70 'OZU' -fill none -stroke white -strokewidth 6
            -draw "arc 170,22 236,88 225,315" -draw "arc 184,36 222,74 225,315"
            -stroke none -fill white -draw "circle 203,66 203,60")
    else
        args+=(-gravity center -annotate +0+2 'OZU')
    fi
    convert "${args[@]}" "${PNG_OPTS[@]}" "PNG32:$OUT/$1"
}
logo logo-wifi.png 1
logo logo-no-wifi.png 0
