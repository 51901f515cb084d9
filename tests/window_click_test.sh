#!/bin/sh
# The real window under a virtual X display: the mouse, moved and clicked by xdotool at the
# centre of the menu's "Monitores" card, must take the menu to its second level.
#   window_click_test.sh CATALOGUE CONTENT WORK_DIR [WxH]
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -u
catalogue="$1"
content="$2"
work="$3"
size="${4:-1280x720}"
card="Canvas/Menu/Fila/Nivel1/Monitores"

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "window_click_test: $tool is not installed (Debian packages xvfb and xdotool); skipped"
        exit 77
    fi
done

# What the test's environment preloads (the sanitizer build's) is for the catalogue only:
# the X server and xdotool are not ours to leak-check.
app_preload="${LD_PRELOAD:-}"
unset LD_PRELOAD

rm -rf "$work"
mkdir -p "$work/data"
events="$work/events.jsonl"
: >"$events"

xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT
fail() {
    echo "window_click_test: $*"
    echo "--- the last events:"
    tail -n 15 "$events"
    exit 1
}

# Xvfb picks a free display number itself and writes it to fd 3 once it is ready, so that
# tests running side by side never race for one.
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
i=0
while [ -z "$(cat "$work/display")" ]; do
    i=$((i + 1))
    [ "$i" -gt 50 ] && fail "Xvfb did not start ($(cat "$work/xvfb.log"))"
    sleep 0.1
done
export DISPLAY=":$(head -n 1 "$work/display")"

LD_PRELOAD="$app_preload" "$catalogue" --content "$content" --size "$size" --events "$events" --data-dir "$work/data" \
    --trace-rect "$card" >"$work/app.log" 2>&1 &
app_pid=$!

# Waits up to $2 tenths of a second for a line of the events file matching $1.
wait_for() {
    i=0
    while ! grep -q "$1" "$events"; do
        i=$((i + 1))
        if [ "$i" -gt "$2" ]; then
            return 1
        fi
        if ! kill -0 "$app_pid" 2>/dev/null; then
            fail "the catalogue stopped: $(cat "$work/app.log")"
        fi
        sleep 0.1
    done
}

# The start-up scene fades for a few seconds, then leaves the main scene's menu alone (a
# minute allowed: the sanitizer build on a loaded machine starts far slower).
wait_for '"action":"unloaded".*"name":"startup"' 600 || fail "the start-up scene did not end"
sleep 1

# Where the card is, at the window's size, as the app lays it out.
rect=$(grep '"type":"rect"' "$events" | grep "\"path\":\"$card\"" | tail -n 1)
[ -n "$rect" ] || fail "no rectangle of $card was written"
num() { echo "$rect" | sed -n "s/.*\"$1\":\(-\{0,1\}[0-9.e+-]*\).*/\1/p"; }
x=$(num x)
y=$(num y)
w=$(num w)
h=$(num h)
cx=$(awk -v a="$x" -v b="$w" 'BEGIN { printf "%d", a + b / 2 }')
cy=$(awk -v a="$y" -v b="$h" 'BEGIN { printf "%d", a + b / 2 }')

window=$(xdotool search --sync --name "Portiqa" | head -n 1)
[ -n "$window" ] || fail "no window named Portiqa"
xdotool mousemove --window "$window" "$cx" "$cy"
sleep 0.3
xdotool click 1

wait_for '"state":"menuIdle2"' 50 ||
    fail "the click at ($cx, $cy) on $card did not take the menu to its second level"
echo "window_click_test: the click at ($cx, $cy) took the menu to its second level"
exit 0
