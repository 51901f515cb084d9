#!/usr/bin/env bash
# The catalogue's real window left idle: started on a virtual X display (Xvfb), given some
# seconds for its start-up and fades, then its CPU time (user + system, all threads) read
# from /proc over a measuring window. Prints the share of one core it used.
#
#   bench/window_idle_cpu.sh CATALOGUE CONTENT [settle seconds] [measured seconds]
set -euo pipefail

app="$1"
content="$2"
settle="${3:-6}"
measure="${4:-20}"
limit_percent=5

if ! command -v Xvfb >/dev/null; then
    echo "window idle CPU: skipped (Xvfb is not installed; Debian package xvfb)"
    exit 0
fi

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
log="$(mktemp)"
cleanup() {
    kill "$xvfb" 2>/dev/null || true
    rm -f "$log"
}
trap cleanup EXIT
sleep 1

DISPLAY="$display" SDL_AUDIODRIVER=dummy "$app" --content "$content" >"$log" 2>&1 &
pid=$!
sleep "$settle"
if ! kill -0 "$pid" 2>/dev/null; then
    echo "window idle CPU: the catalogue did not keep running:"
    cat "$log"
    exit 1
fi
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz="$(getconf CLK_TCK)"
before="$(ticks)"
sleep "$measure"
after="$(ticks)"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?

percent="$(awk -v a="$before" -v b="$after" -v hz="$hz" -v s="$measure" \
    'BEGIN { printf "%.2f", (b - a) * 100 / hz / s }')"
verdict="$(awk -v p="$percent" -v l="$limit_percent" 'BEGIN { print (p < l) ? "ok" : "OVER" }')"
echo "window idle CPU: ${percent}% of one core over ${measure} s after ${settle} s of start-up" \
    "(limit ${limit_percent}%) ${verdict}; exit status ${status} after SIGTERM"
[ "$verdict" = ok ] && [ "$status" -eq 0 ]
