#!/bin/sh
# An hour of game time in one run: content/scripts/soak_cycle.txt (a minute of menu, sheet,
# finishes and a call) repeated 63 times, at a coarse frame time of 1/10 s. Fails when the
# script fails, when a log line of level error or exception is written, or when resident
# memory grows: its peak over the second half of the run may exceed its peak over the first
# half by at most 4 MB (memory that leaks per cycle grows it steadily).
#
#   soak_test.sh CATALOGUE CONTENT WORK
set -u
catalogue="$1"
content="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
script="$work/soak.txt"
{
    printf 'language Spanish\nframes 1\n'
    i=0
    while [ $i -lt 63 ]; do
        cat "$content/scripts/soak_cycle.txt"
        i=$((i + 1))
    done
} >"$script"

"$catalogue" --content "$content" --headless --scene main --script "$script" --dt 0.1 \
    --data-dir "$work/data" --events "$work/events.jsonl" >"$work/out.txt" 2>&1 &
pid=$!
: >"$work/rss.txt"
while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    [ -n "$rss" ] && echo "$rss" >>"$work/rss.txt"
    sleep 0.2
done
wait "$pid"
status=$?
tail -n 1 "$work/out.txt"
if [ "$status" -ne 0 ]; then
    echo "soak: the script failed (status $status); see $work/out.txt"
    exit 1
fi
errors=$(grep -c '"level":"\(error\|exception\)"' "$work/events.jsonl")
if [ "$errors" -ne 0 ]; then
    echo "soak: $errors error lines were written:"
    grep '"level":"\(error\|exception\)"' "$work/events.jsonl" | head -n 5
    exit 1
fi
samples=$(wc -l <"$work/rss.txt")
if [ "$samples" -lt 10 ]; then
    echo "soak: too few memory samples ($samples) to judge"
    exit 1
fi
half=$((samples / 2))
first=$(head -n "$half" "$work/rss.txt" | sort -n | tail -n 1)
second=$(tail -n +"$((half + 1))" "$work/rss.txt" | sort -n | tail -n 1)
echo "soak: resident memory peak $first kB in the first half, $second kB in the second ($samples samples)"
if [ "$second" -gt $((first + 4096)) ]; then
    echo "soak: resident memory grew by $((second - first)) kB"
    exit 1
fi
exit 0
