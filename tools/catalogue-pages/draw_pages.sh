#!/usr/bin/env bash
# Draws the printed catalogue pages, one per image target of the catalogue, with
# ImageMagick's `convert` and writes them as content/textures/pages/BalizaRA_<ID>.png
# (committed: the app does not need ImageMagick). Run from anywhere:
#   tools/catalogue-pages/draw_pages.sh
#
# The desktop's simulated tracker lays each picture on a virtual table under its image
# target, so the file name is the target's name. Pages are 595x842, A4 at 72 dpi. Each page
# has the brand band, the product's name, a picture area (the QEX photograph where one
# exists, a drawn front of the device otherwise), corner marks and a row of shapes whose
# pattern differs from page to page, so that every page reads as its own.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$ROOT/content/textures/pages"
SHEET="$ROOT/content/textures/sheet"
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
BOLD=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
command -v convert >/dev/null || { echo "draw_pages: needs ImageMagick (apt-get install imagemagick)" >&2; exit 1; }
[ -f "$FONT" ] && [ -f "$BOLD" ] || { echo "draw_pages: needs fonts-dejavu-core" >&2; exit 1; }
mkdir -p "$OUT"
W=595
H=842
# 8-bit RGB without time stamps or text chunks: drawing again gives the same bytes, and
# libpng's reader would brighten 16-bit samples that carry no gAMA chunk.
PNG_OPTS=(-strip -depth 8 -type TrueColor -define png:exclude-chunks=date,time)

# identifier | name on the page | kind of device | accent colour
PRODUCTS=(
    "QEX|Monitor QEX|monitor|#1f6fb2"
    "IVRA|Monitor IVRA|touch|#0f8a8a"
    "BRIM|Monitor BRIM|monitor|#6a4fb0"
    "BRIMPHONE|BRIM phone|handset|#b0502a"
    "PAVEN7|Monitor PAVEN 7\"|paven|#2a8a3c"
    "OZU|Monitor OZU|monitor|#b08a1f"
    "KESTA|Monitor KESTA|monitor|#a02a5a"
    "KELVARA|KELVARA panel|buttons|#3c4a5a"
    "KELVARADIGITAL|KELVARA Digital|keypad|#c0392b"
    "KELVARAPLUS|KELVARA Plus|keypad|#16a085"
    "IXO|IXO panel|glass|#7f5a3a"
)

# The picture area: 60,210 to 535,610 (475x400), centre 297,410.
device() { # kind, accent
    case $1 in
    monitor) echo "-fill '#f4f4f2' -stroke '#9aa0a6' -strokewidth 3 -draw \"roundrectangle 127,275 467,545 18,18\"
        -fill '#1c232b' -stroke none -draw \"rectangle 152,298 392,478\"
        -fill '$2' -draw \"circle 430,330 430,346\" -draw \"circle 430,390 430,406\" -draw \"circle 430,450 430,466\"
        -fill '#9aa0a6' -draw \"rectangle 152,500 392,512\"" ;;
    touch) echo "-fill '#202428' -stroke '#6a7076' -strokewidth 3 -draw \"roundrectangle 112,270 482,550 22,22\"
        -fill '$2' -stroke none -draw \"rectangle 136,292 458,506\"
        -fill white -draw \"roundrectangle 156,320 286,400 8,8\" -draw \"roundrectangle 308,320 438,400 8,8\"
        -draw \"roundrectangle 156,420 286,490 8,8\" -draw \"roundrectangle 308,420 438,490 8,8\"
        -fill '#6a7076' -draw \"circle 297,528 297,538\"" ;;
    paven) echo "-fill '#f6f6f4' -stroke '#9aa0a6' -strokewidth 3 -draw \"roundrectangle 107,285 487,535 10,10\"
        -fill '#1c232b' -stroke none -draw \"rectangle 123,304 430,484\"
        -fill '#d8dadc' -draw \"roundrectangle 449,330 471,346 3,3\" -draw \"roundrectangle 449,374 471,390 3,3\"
        -draw \"roundrectangle 449,418 471,434 3,3\" -draw \"roundrectangle 449,462 471,478 3,3\"
        -draw \"roundrectangle 226,501 248,517 3,3\" -draw \"roundrectangle 286,501 308,517 3,3\"
        -draw \"roundrectangle 346,501 368,517 3,3\" -draw \"roundrectangle 406,501 428,517 3,3\"
        -fill '$2' -draw \"roundrectangle 166,501 188,517 3,3\"
        -fill '#9aa0a6' -draw \"circle 125,509 125,513\"" ;;
    handset) echo "-fill '#f4f4f2' -stroke '#9aa0a6' -strokewidth 3 -draw \"roundrectangle 207,240 387,590 30,30\"
        -fill '#d8dadc' -draw \"roundrectangle 227,262 367,420 24,24\"
        -fill '$2' -stroke none -draw \"roundrectangle 237,450 357,480 10,10\" -draw \"roundrectangle 237,500 357,530 10,10\"
        -fill '#1c232b' -draw \"circle 297,560 297,570\"" ;;
    buttons) echo "-fill '#b8bec4' -stroke '#6a7076' -strokewidth 3 -draw \"roundrectangle 197,232 397,592 10,10\"
        -fill '#1c232b' -stroke none -draw \"circle 297,290 297,318\"
        -fill '#e8eaec' -draw \"rectangle 227,350 367,380\"
        -fill '$2' -draw \"roundrectangle 227,400 367,440 8,8\" -draw \"roundrectangle 227,455 367,495 8,8\"
        -draw \"roundrectangle 227,510 367,550 8,8\"" ;;
    keypad) echo "-fill '#b8bec4' -stroke '#6a7076' -strokewidth 3 -draw \"roundrectangle 197,232 397,592 10,10\"
        -fill '#1c232b' -stroke none -draw \"circle 297,280 297,302\"
        -fill '#0c1a0c' -draw \"rectangle 222,322 372,352\" -fill '#6cff6c' -draw \"rectangle 230,332 330,342\"
        -fill '$2' -draw \"rectangle 227,372 267,402\" -draw \"rectangle 277,372 317,402\" -draw \"rectangle 327,372 367,402\"
        -draw \"rectangle 227,412 267,442\" -draw \"rectangle 277,412 317,442\" -draw \"rectangle 327,412 367,442\"
        -draw \"rectangle 227,452 267,482\" -draw \"rectangle 277,452 317,482\" -draw \"rectangle 327,452 367,482\"
        -draw \"rectangle 227,492 267,522\" -draw \"rectangle 277,492 317,522\" -draw \"rectangle 327,492 367,522\"
        -fill '#e8eaec' -draw \"rectangle 227,542 367,572\"" ;;
    glass) echo "-fill '#c9a86a' -stroke '#6a7076' -strokewidth 3 -draw \"roundrectangle 216,222 378,602 10,10\"
        -fill '#0d0f12' -stroke none -draw \"roundrectangle 222,228 372,596 6,6\"
        -fill '#2a2d31' -draw \"circle 297,262 297,280\" -fill '#5a6068' -draw \"circle 297,262 297,270\"
        -fill '#1b4a78' -draw \"rectangle 257,300 337,352\"
        -fill '#e8eaec' -draw \"circle 267,378 267,388\" -draw \"circle 327,378 327,388\"
        -draw \"circle 260,420 260,430\" -draw \"circle 297,420 297,430\" -draw \"circle 334,420 334,430\"
        -draw \"circle 260,457 260,467\" -draw \"circle 297,457 297,467\" -draw \"circle 334,457 334,467\"
        -draw \"circle 260,494 260,504\" -draw \"circle 297,494 297,504\" -draw \"circle 334,494 334,504\"
        -draw \"circle 260,531 260,541\" -draw \"circle 297,531 297,541\"
        -fill '#2fa35a' -draw \"circle 334,531 334,541\"
        -fill '#3a3e44' -draw \"rectangle 277,566 317,572\"" ;;
    esac
}

# A row of eight shapes along the bottom; bit i of the pattern makes shape i a disc,
# otherwise a triangle, so no two pages share a row.
shapes() { # pattern, accent
    local pattern=$1 accent=$2 i x
    for ((i = 0; i < 8; i++)); do
        x=$((70 + i * 65))
        if (((pattern >> i) & 1)); then
            echo "-fill '$accent' -draw \"circle $((x + 20)),700 $((x + 20)),680\""
        else
            echo "-fill '#2b2b2b' -draw \"polygon $x,720 $((x + 40)),720 $((x + 20)),680\""
        fi
    done
}

index=0
for entry in "${PRODUCTS[@]}"; do
    IFS='|' read -r id name kind accent <<<"$entry"
    index=$((index + 1))
    file="$OUT/BalizaRA_$id.png"
    picture=()
    if [ "$id" = QEX ] && [ -f "$SHEET/fotoQEX_pared.png" ]; then
        # The photograph, cut to the picture area's aspect.
        picture=(\( "$SHEET/fotoQEX_pared.png" -resize 475x400^ -gravity center -extent 475x400 \)
            -gravity northwest -geometry +60+210 -composite)
    else
        eval "picture=($(device "$kind" "$accent"))"
    fi
    eval "row=($(shapes $((index * 37 % 255 + 1)) "$accent"))"
    convert -size ${W}x${H} xc:'#fbfaf6' \
        -fill "$accent" -draw "rectangle 0,0 $W,110" \
        -fill white -font "$BOLD" -pointsize 46 -annotate +40+74 'Portiqa' \
        -font "$FONT" -pointsize 18 -annotate +420+70 "page $((index * 2))" \
        -fill '#1b1b1b' -font "$BOLD" -pointsize 34 -annotate +40+168 "$name" \
        -fill '#e9ebee' -stroke '#c4c8cc' -strokewidth 2 -draw "rectangle 60,210 535,610" \
        -stroke none "${picture[@]}" \
        "${row[@]}" \
        -fill "$accent" -draw "rectangle 0,800 $W,$H" \
        -fill white -font "$FONT" -pointsize 16 -annotate +40+827 "Door-entry systems - $id" \
        -fill none -stroke '#1b1b1b' -strokewidth 8 \
        -draw "polyline 16,150 16,130" -draw "polyline 16,130 36,130" \
        -draw "polyline 559,130 579,130" -draw "polyline 579,130 579,150" \
        -draw "polyline 16,760 16,780 36,780" -draw "polyline 559,780 579,780 579,760" \
        "${PNG_OPTS[@]}" "PNG24:$file"
done

echo "draw_pages: wrote ${#PRODUCTS[@]} pages into $OUT"
