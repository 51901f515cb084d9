#!/usr/bin/env bash
# Renders the voice clips and sounds listed in voices.tsv into content/resources/NAME.ogg
# (mono, 22050 Hz, Ogg Vorbis). Speech comes from espeak-ng, sounds are synthesised by sox;
# every clip is trimmed of leading and trailing silence (speech) and normalised.
#
#   tools/voices/make-voices.sh            render every clip, then check them all
#   tools/voices/make-voices.sh NAME...    render only these clips, then check them all
#   tools/voices/make-voices.sh --check    only check that every clip is there and long enough
#
# Re-running replaces the files. Installs nothing: it says what to install when a tool is
# missing. See docs/voice-clips.md.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
table="$here/voices.tsv"
out_dir="$root/content/resources"

rate=22050
quality="${VOICE_QUALITY:-2}"    # Vorbis quality (-1 .. 10); 2 is about 64 kbit/s at most
speed="${VOICE_SPEED:-150}"      # espeak-ng words per minute
min_length=0.3                   # seconds; a shorter clip fails the check
apt_command="apt-get install -y espeak-ng sox libsox-fmt-base"

# The language codes and the espeak-ng voice each one must use.
declare -A voice_of=([DE]=de [EN]=en [ES]=es [FR]=fr [PO]=pl [RU]=ru)
codes=(DE EN ES FR PO RU)

die() { echo "make-voices: $*" >&2; exit 1; }

# --- tools -----------------------------------------------------------------------------------
check_tools() {
    local missing=()
    for tool in espeak-ng sox soxi; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    if ((${#missing[@]})); then
        die "missing ${missing[*]}; install them as root with: $apt_command"
    fi
    if ! sox -h 2>/dev/null | grep -qw vorbis; then
        die "this sox cannot write Ogg Vorbis; install its formats as root with: $apt_command"
    fi
}

# --- table -----------------------------------------------------------------------------------
names=() ; declare -A code_of voice_col text_of
read_table() {
    [[ -f "$table" ]] || die "no table at $table"
    local n=0 line name code voice text extra
    declare -A seen_base
    while IFS= read -r line || [[ -n "$line" ]]; do
        n=$((n + 1))
        line="${line%$'\r'}"
        [[ -z "${line//[[:space:]]/}" || "$line" == \#* ]] && continue
        IFS=$'\t' read -r name code voice text extra <<<"$line"
        [[ -n "$name" && -n "$code" && -n "$voice" && -n "$text" && -z "${extra:-}" ]] ||
            die "voices.tsv:$n: needs exactly four tab-separated fields"
        [[ "$name" =~ ^[A-Za-z][A-Za-z0-9_]*$ ]] ||
            die "voices.tsv:$n: '$name' is not a resource name (letters, digits, _)"
        [[ -z "${code_of[$name]+x}" ]] || die "voices.tsv:$n: '$name' is listed twice"
        if [[ "$code" == "-" ]]; then
            [[ "$voice" == "-" ]] || die "voices.tsv:$n: a sound ('-' code) takes '-' as voice"
        else
            [[ -n "${voice_of[$code]+x}" ]] ||
                die "voices.tsv:$n: unknown language code '$code' (${codes[*]} or -)"
            [[ "$name" == *"$code" ]] ||
                die "voices.tsv:$n: '$name' must end in its language code $code"
            [[ "$voice" == "${voice_of[$code]}" ]] ||
                die "voices.tsv:$n: code $code is spoken with voice ${voice_of[$code]}, not $voice"
            seen_base["${name%??}"]+=" $code"
        fi
        names+=("$name"); code_of[$name]="$code"; voice_col[$name]="$voice"; text_of[$name]="$text"
    done <"$table"
    ((${#names[@]})) || die "voices.tsv lists no clip"
    # A voice clip may be asked for in any language, so each base name needs every code.
    local base c
    for base in "${!seen_base[@]}"; do
        for c in "${codes[@]}"; do
            [[ " ${seen_base[$base]} " == *" $c "* ]] || die "voice clip $base has no $c line"
        done
    done
}

# --- rendering -------------------------------------------------------------------------------
work=""
cleanup() { if [[ -n "$work" ]]; then rm -rf "$work"; fi; }
trap cleanup EXIT

encode() { # encode INPUT... -- OUTPUT EFFECT...
    local inputs=()
    while [[ "$1" != "--" ]]; do inputs+=("$1"); shift; done
    shift
    local output="$1"; shift
    local mix=()
    ((${#inputs[@]} > 1)) && mix=(-m)
    # -R: repeatable output (fixed seeds), so an unchanged line gives the same file.
    sox -R "${mix[@]}" "${inputs[@]}" -r "$rate" -c 1 -C "$quality" "$output" "$@"
}

render_voice() { # render_voice NAME OUTPUT
    local name="$1" output="$2" raw="$work/$1.speech.wav"
    printf '%s' "${text_of[$name]}" |
        espeak-ng -v "${voice_col[$name]}" -s "$speed" --stdin -w "$raw"
    # Trim silence at both ends (reverse, trim the start, reverse back), then normalise.
    encode "$raw" -- "$output" \
        silence 1 0.02 0.3% reverse silence 1 0.02 0.3% reverse \
        norm -1
}

render_sound() { # render_sound NAME OUTPUT
    local name="$1" output="$2" recipe="${text_of[$1]}" layer i=0 effects
    local layers=()
    while [[ -n "$recipe" ]]; do
        if [[ "$recipe" == *" ; "* ]]; then
            layer="${recipe%% ; *}"; recipe="${recipe#* ; }"
        else
            layer="$recipe"; recipe=""
        fi
        read -r -a effects <<<"$layer"
        ((${#effects[@]})) || die "$name: empty layer in its recipe"
        i=$((i + 1))
        sox -R -n -r "$rate" -c 1 -b 16 "$work/$name.layer$i.wav" "${effects[@]}" ||
            die "$name: sox could not run layer $i: $layer"
        layers+=("$work/$name.layer$i.wav")
    done
    encode "${layers[@]}" -- "$output" norm -1
}

render() { # render NAME
    local name="$1" final="$out_dir/$1.ogg" tmp="$work/$1.ogg"
    if [[ "${code_of[$name]}" == "-" ]]; then
        render_sound "$name" "$tmp"
    else
        render_voice "$name" "$tmp"
    fi
    mv -f "$tmp" "$final"
    echo "wrote content/resources/$name.ogg"
}

# --- check -----------------------------------------------------------------------------------
check_files() {
    local name file length bytes total=0 failed=0
    printf '%-26s %-4s %9s %8s\n' clip code seconds bytes
    for name in "${names[@]}"; do
        file="$out_dir/$name.ogg"
        if [[ ! -f "$file" ]]; then
            printf '%-26s %-4s %9s\n' "$name" "${code_of[$name]}" missing
            failed=1; continue
        fi
        length="$(soxi -D "$file" 2>/dev/null || echo 0)"
        bytes="$(wc -c <"$file")"; total=$((total + bytes))
        printf '%-26s %-4s %9.3f %8d\n' "$name" "${code_of[$name]}" "$length" "$bytes"
        if ! awk -v l="$length" -v m="$min_length" 'BEGIN { exit !(l + 0 >= m + 0) }'; then
            echo "  $name.ogg is shorter than $min_length s" >&2
            failed=1
        fi
    done
    printf '%d clips, %d bytes\n' "${#names[@]}" "$total"
    ((failed == 0)) || die "check failed"
}

# --- main ------------------------------------------------------------------------------------
main() {
    read_table
    if [[ "${1:-}" == "--check" ]]; then
        command -v soxi >/dev/null 2>&1 || die "missing soxi; install it as root with: $apt_command"
        check_files
        return
    fi
    check_tools
    local wanted=("$@") name
    if ((${#wanted[@]} == 0)); then
        wanted=("${names[@]}")
    fi
    for name in "${wanted[@]}"; do
        [[ -n "${code_of[$name]+x}" ]] || die "'$name' is not in voices.tsv"
    done
    mkdir -p "$out_dir"
    work="$(mktemp -d)"
    for name in "${wanted[@]}"; do
        render "$name"
    done
    check_files
}

main "$@"
