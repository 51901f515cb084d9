# Shared by the draw_*.sh scripts of this folder, sourced after `set -euo pipefail`: the
# project's root, the DejaVu fonts, the tools they need, the eight languages of the
# translations and `word KEY LANGUAGE`, a key's text in that language's translation file.
# TOOL (the script's name without .sh) names the script in every error.
TOOL="$(basename "$0" .sh)"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
BOLD=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
command -v convert >/dev/null || { echo "$TOOL: needs ImageMagick (apt-get install imagemagick)" >&2; exit 1; }
command -v xmllint >/dev/null || { echo "$TOOL: needs xmllint (apt-get install libxml2-utils)" >&2; exit 1; }
[ -f "$FONT" ] || { echo "$TOOL: needs fonts-dejavu-core" >&2; exit 1; }

LANGS=(de_DE en_US es_ES fr_FR it_IT pt_PT pl_PL ru_RU)
word() { # key, language: the key's text in content/translations/localizacion_<language>.xml
    local text
    text=$(xmllint --xpath "string(//translations[@key='$1'])" \
        "$ROOT/content/translations/localizacion_$2.xml")
    [ -n "$text" ] || { echo "$TOOL: no text for $1 in $2" >&2; exit 1; }
    printf '%s' "$text"
}
