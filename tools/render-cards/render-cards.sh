#!/bin/sh
# Draws the menu's card pictures (content/textures/cards/<id>.png) and the models gallery
# (docs/screenshots/models.png) from the models in content/models/, through the GL renderer
# (offscreen: no display needed). Run from anywhere; extra arguments go to render_cards
# (--stand-ins draws boxes for the products that have no model yet; product ids draw only those).
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}"
[ -d build/dev ] || cmake --preset dev
cmake --build --preset dev --target render_cards
exec build/dev/tools/render-cards/render_cards --content content \
    --cards content/textures/cards --gallery docs/screenshots/models.png "$@"
