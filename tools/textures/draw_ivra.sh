#!/usr/bin/env bash
# Draws the IVRA touch monitor's screen pictures with ImageMagick's `convert` and writes them
# as PNGs into content/textures/ivra/ (committed: the app does not need ImageMagick). Run
# from anywhere: tools/textures/draw_ivra.sh
#
# Screen pictures are 1024x600, the aspect of the model's screen (0.1536 x 0.09). A quad at
# local (x, y) with scale (w, h) over the screen covers pixels ((x + 0.5 - w/2) * 1024,
# (0.5 - y - h/2) * 600) onwards.
#
# The call page's pictures are swapped by the monitor as the call goes on (ringing, each
# button's press, talking), so they carry no words: the words of the call page are on a
# transparent layer above them (rotulosLlamada_<LANG>.png) and on the talk and hang-up
# buttons' own pictures, which the model's uiLocalizarTextura components switch to the
# current language. The menu pages are fixed pictures and carry their words themselves.
set -euo pipefail
source "$(dirname "$0")/common.sh"

OUT="$ROOT/content/textures/ivra"
mkdir -p "$OUT"
W=1024
H=600
# 8-bit samples without time stamps or text chunks, so that drawing again gives the same bytes.
PNG_OPTS=(-strip -depth 8 -define png:exclude-chunks=date,time)
RGB=(-type TrueColor)
RGBA=(-type TrueColorAlpha)


# --- Symbols, each drawn round a centre CX,CY (pixels) in white; each helper appends its
# drawing arguments to the array A. ---
power() { # cx cy
    A+=(-fill none -stroke white -strokewidth 7 \
        -draw "arc $(($1 - 20)),$(($2 - 18)) $(($1 + 20)),$(($2 + 22)) -55,235" \
        -draw "line $1,$(($2 - 24)) $1,$(($2 + 2))" -stroke none)
}
handset() { # cx cy
    A+=(-fill none -stroke white -strokewidth 9 \
        -draw "arc $(($1 - 26)),$(($2 - 18)) $(($1 + 26)),$(($2 + 22)) 200,340" \
        -stroke none -fill white \
        -draw "roundrectangle $(($1 - 30)),$(($2 - 6)) $(($1 - 16)),$(($2 + 16)) 4,4" \
        -draw "roundrectangle $(($1 + 16)),$(($2 - 6)) $(($1 + 30)),$(($2 + 16)) 4,4")
}
hangup() { # cx cy: the handset put down, struck through
    handset "$1" "$2"
    A+=(-stroke white -strokewidth 5 \
        -draw "line $(($1 - 26)),$(($2 - 22)) $(($1 + 26)),$(($2 + 22))" -stroke none)
}
key() { # cx cy
    A+=(-fill none -stroke white -strokewidth 7 \
        -draw "circle $(($1 - 14)),$2 $(($1 - 14)),$(($2 - 13))" \
        -draw "line $(($1 - 1)),$2 $(($1 + 30)),$2" \
        -draw "line $(($1 + 20)),$2 $(($1 + 20)),$(($2 + 12))" \
        -draw "line $(($1 + 29)),$2 $(($1 + 29)),$(($2 + 9))" -stroke none)
}
bell() { # cx cy
    A+=(-fill white -stroke none \
        -draw "ellipse $1,$(($2 + 2)) 14,16 180,360" \
        -draw "rectangle $(($1 - 14)),$(($2 + 2)) $(($1 + 14)),$(($2 + 10))" \
        -draw "rectangle $(($1 - 18)),$(($2 + 10)) $(($1 + 18)),$(($2 + 14))" \
        -draw "circle $1,$(($2 + 18)) $1,$(($2 + 14))" \
        -fill none -stroke white -strokewidth 3 \
        -draw "arc $(($1 - 30)),$(($2 - 16)) $(($1 - 16)),$(($2 + 16)) 120,240" \
        -draw "arc $(($1 + 16)),$(($2 - 16)) $(($1 + 30)),$(($2 + 16)) -60,60" -stroke none)
}
waves() { # cx cy: a head with sound waves
    A+=(-fill white -stroke none -draw "circle $(($1 - 10)),$(($2 - 6)) $(($1 - 10)),$(($2 - 16))" \
        -draw "ellipse $(($1 - 10)),$(($2 + 18)) 16,10 180,360" \
        -fill none -stroke white -strokewidth 3 \
        -draw "arc $(($1 - 2)),$(($2 - 16)) $(($1 + 18)),$(($2 + 4)) -50,50" \
        -draw "arc $(($1 - 6)),$(($2 - 24)) $(($1 + 28)),$(($2 + 12)) -50,50" -stroke none)
}

# --- The call page. ---
# The visitor at the door, as seen by the entrance panel's camera.
visitor=(-fill '#2b3a46' -draw "rectangle 0,0 $W,$H"
    -fill '#6b5440' -draw "rectangle 332,40 692,470"
    -fill '#8a6d52' -draw "rectangle 354,60 670,470"
    -fill '#7a5f47' -draw "rectangle 378,84 646,250" -draw "rectangle 378,272 646,460"
    -fill '#d9c27a' -draw "circle 636,330 645,330"
    -fill '#f2e6b0' -draw "roundrectangle 760,100 796,158 7,7"
    -fill '#1a2129' -draw "ellipse 512,470 185,130 180,360"
    -draw "circle 512,250 512,172" -draw "rectangle 482,300 542,350")
# The top bar (the title is on the words layer, the clock labels lie over its right end)
# and the bottom bar with the three button tiles: switch-off at x -0.3, talk or hang-up at
# x 0, door at x 0.3, each 0.22 x 0.17 at y -0.37, that is 225 x 102 pixels round
# (205, 522), (512, 522) and (819, 522).
bars=(-fill '#000000a0' -draw "rectangle 0,0 $W,56" -draw "rectangle 0,452 $W,$H")
tile() { # cx colour pressed(0/1): a tile, lit with a yellow ring while pressed
    local cx=$1 colour=$2 pressed=$3
    if [ "$pressed" = 1 ]; then
        A+=(-fill '#ffd54a' -draw "roundrectangle $((cx - 122)),461 $((cx + 122)),583 20,20")
    fi
    A+=(-fill "$colour" -draw "roundrectangle $((cx - 112)),471 $((cx + 112)),573 16,16")
}
# call_picture NAME status(bell/waves) middle(talk/hangup) pressed(none/left/middle/right)
call_picture() {
    local name=$1 status=$2 middle=$3 pressed=$4 mcolour
    local l=0 m=0 r=0
    case $pressed in left) l=1 ;; middle) m=1 ;; right) r=1 ;; esac
    if [ "$middle" = talk ]; then mcolour='#2fa35a'; else mcolour='#d83a2e'; fi
    [ "$m" = 1 ] && { [ "$middle" = talk ] && mcolour='#45c874' || mcolour='#f0564a'; }
    A=()
    tile 205 "$([ $l = 1 ] && echo '#e0574c' || echo '#b23a2f')" $l
    tile 512 "$mcolour" $m
    tile 819 "$([ $r = 1 ] && echo '#e8b43a' || echo '#c8961c')" $r
    power 205 506
    if [ "$middle" = talk ]; then handset 512 506; else hangup 512 506; fi
    key 819 506
    if [ "$status" = bell ]; then bell 40 26; else waves 40 30; fi
    convert -size ${W}x${H} xc:black "${visitor[@]}" "${bars[@]}" "${A[@]}" \
        "${PNG_OPTS[@]}" "${RGB[@]}" "PNG24:$OUT/$name.png"
}
call_picture llamada bell talk none
call_picture llamadaHablar bell talk middle
call_picture llamadaHablando waves hangup none
call_picture llamadaColgar waves hangup middle
call_picture llamadaAbrir bell talk right
call_picture llamadaApagar bell talk left

# The talk and hang-up buttons (the same tile with its word; 225 x 102 pixels), and the
# words layer of the call page: the title and the captions of the other two tiles.
button_picture() { # file colour symbol word
    A=()
    "$3" 112 35
    convert -size 225x102 xc:none -fill "$2" -draw "roundrectangle 0,0 224,101 16,16" \
        "${A[@]}" -fill white -font "$BOLD" -pointsize 22 -gravity south \
        -annotate +0+8 "$4" "${PNG_OPTS[@]}" "${RGBA[@]}" "PNG32:$OUT/$1"
}
for lang in "${LANGS[@]}"; do
    button_picture "hablar_$lang.png" '#2fa35a' handset "$(word pantallaIvraHablar "$lang")"
    button_picture "colgar_$lang.png" '#d83a2e' hangup "$(word pantallaIvraColgar "$lang")"
    convert -size ${W}x${H} xc:none -fill white -font "$BOLD" -pointsize 28 \
        -annotate +80+38 "$(word pantallaLlamadaPortal "$lang")" \
        -font "$BOLD" -pointsize 22 -gravity center \
        -annotate -307+265 "$(word pantallaIvraRechazar "$lang")" \
        -annotate +307+265 "$(word pantallaIvraAbrir "$lang")" \
        "${PNG_OPTS[@]}" "${RGBA[@]}" "PNG32:$OUT/rotulosLlamada_$lang.png"
done

# --- The main menu. ---
# Backgrounds of pages 1 and 2: the top bar and the page dots, the current one lit.
for n in 1 2; do
    d1='#6f86a8' d2='#6f86a8'
    [ $n = 1 ] && d1=white || d2=white
    convert -size ${W}x${H} gradient:'#1d4d82-#0f2741' \
        -fill '#00000060' -draw "rectangle 0,0 $W,56" \
        -fill "$d1" -draw "circle 494,560 494,569" \
        -fill "$d2" -draw "circle 530,560 530,569" \
        "${PNG_OPTS[@]}" "${RGB[@]}" "PNG24:$OUT/fondo$n.png"
done
# The pages (transparent over their backgrounds): two tiles each, 0.3 x 0.42 at x -0.2 and
# 0.2, that is 307 x 252 pixels round (307, 300) and (717, 300); the missed-calls button
# lies over the first tile of page 1.
missed() { # cx cy
    handset "$1" "$2"
    A+=(-fill none -stroke white -strokewidth 6 \
        -draw "line $(($1 - 8)),$(($2 - 44)) $(($1 + 10)),$(($2 - 26))" \
        -draw "line $(($1 + 10)),$(($2 - 26)) $(($1 + 10)),$(($2 - 40))" \
        -draw "line $(($1 + 10)),$(($2 - 26)) $(($1 - 4)),$(($2 - 26))" -stroke none)
}
camera() { # cx cy
    A+=(-fill white -stroke none \
        -draw "roundrectangle $(($1 - 40)),$(($2 - 22)) $(($1 + 18)),$(($2 + 22)) 8,8" \
        -draw "polygon $(($1 + 22)),$2 $(($1 + 42)),$(($2 - 18)) $(($1 + 42)),$(($2 + 18))")
}
gear() { # cx cy
    A+=(-fill none -stroke white -strokewidth 12 -draw "circle $1,$2 $1,$(($2 - 26))" \
        -strokewidth 8 \
        -draw "line $1,$(($2 - 44)) $1,$(($2 + 44))" -draw "line $(($1 - 44)),$2 $(($1 + 44)),$2" \
        -draw "line $(($1 - 31)),$(($2 - 31)) $(($1 + 31)),$(($2 + 31))" \
        -draw "line $(($1 - 31)),$(($2 + 31)) $(($1 + 31)),$(($2 - 31))" \
        -stroke none -fill '#2a5f99' -draw "circle $1,$2 $1,$(($2 - 14))")
}
photo() { # cx cy
    A+=(-fill none -stroke white -strokewidth 6 \
        -draw "roundrectangle $(($1 - 44)),$(($2 - 32)) $(($1 + 44)),$(($2 + 32)) 6,6" \
        -stroke none -fill white -draw "circle $(($1 + 22)),$(($2 - 12)) $(($1 + 22)),$(($2 - 4))" \
        -draw "polygon $(($1 - 36)),$(($2 + 26)) $(($1 - 8)),$(($2 - 6)) $(($1 + 16)),$(($2 + 26))")
}
menu_page() { # file symbol1 word1 symbol2 word2
    A=()
    "$2" 307 270
    "$4" 717 270
    convert -size ${W}x${H} xc:none -fill '#2a5f99' \
        -draw "roundrectangle 154,174 460,426 24,24" -draw "roundrectangle 564,174 870,426 24,24" \
        "${A[@]}" -fill white -font "$FONT" -pointsize 28 -gravity center \
        -annotate -205+90 "$3" -annotate +205+90 "$5" \
        "${PNG_OPTS[@]}" "${RGBA[@]}" "PNG32:$OUT/$1"
}
for lang in "${LANGS[@]}"; do
    menu_page "pagina1_$lang.png" missed "$(word pantallaIvraLlamadasPerdidas "$lang")" \
        camera "$(word pantallaIvraCamara "$lang")"
    menu_page "pagina2_$lang.png" gear "$(word pantallaIvraAjustes "$lang")" \
        photo "$(word pantallaIvraFotos "$lang")"
done
# The page arrows (0.06 x 0.2 of the screen: 61 x 120 pixels) and the missed-calls count's
# disc.
convert -size 61x120 xc:none -fill '#ffffff30' -draw "roundrectangle 0,0 60,119 12,12" \
    -fill none -stroke white -strokewidth 8 -draw "polyline 20,30 42,60 20,90" \
    "${PNG_OPTS[@]}" "${RGBA[@]}" "PNG32:$OUT/siguiente.png"
convert "$OUT/siguiente.png" -flop "${PNG_OPTS[@]}" "${RGBA[@]}" "PNG32:$OUT/anterior.png"
convert -size 64x64 xc:none -fill '#e53935' -draw "circle 32,32 32,2" \
    "${PNG_OPTS[@]}" "${RGBA[@]}" "PNG32:$OUT/contador.png"

echo "draw_ivra: wrote $(ls "$OUT" | wc -l) pictures into $OUT"
