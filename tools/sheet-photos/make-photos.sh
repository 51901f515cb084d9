#!/bin/sh
# Draws the product sheet's photographs listed in photos.tsv into content/textures/sheet/
# from the products' templates, offscreen (no display needed), and the sheet's logos.
#   tools/sheet-photos/make-photos.sh                 every photograph and logo
#   tools/sheet-photos/make-photos.sh fotoQEX_negro.png ...   only those photographs
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cd "$root"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}"
[ -d build/dev ] || cmake --preset dev
cmake --build --preset dev --target render_photos
build/dev/tools/sheet-photos/render_photos --content content tools/sheet-photos/photos.tsv "$@"
[ $# -eq 0 ] && sh "$here/make-logos.sh"
exit 0
