#!/usr/bin/env bash
# One entry point for the catalogue: installs the Debian packages the build needs,
# configures, builds, and then runs the app, the tests or the benchmarks.
#
#   ./velmora.sh run [catalogue options]   start the catalogue with the bundled content
#   ./velmora.sh test [ctest options]      build and run the whole test suite
#   ./velmora.sh asan [ctest options]      the test suite again, built with the address and
#                                          undefined-behaviour sanitizers and the leak check
#   ./velmora.sh bench [benchmark options] build (release) and run the benchmarks
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$ROOT"
PACKAGES_FILE="$ROOT/deps/debian-packages.txt"

usage() {
    sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'
}

missing_packages() {
    local pkg status
    while read -r pkg; do
        pkg="${pkg%%#*}"
        pkg="$(echo "$pkg" | tr -d '[:space:]')"
        [ -z "$pkg" ] && continue
        status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
        if [ "$status" != "install ok installed" ]; then
            echo "$pkg"
        fi
    done <"$PACKAGES_FILE"
}

ensure_packages() {
    local missing
    missing="$(missing_packages | tr '\n' ' ')"
    missing="${missing% }"
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "velmora: installing missing packages: $missing"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        # shellcheck disable=SC2086
        apt-get install -y -qq --no-install-recommends $missing
    else
        echo "velmora: these Debian packages are missing: $missing" >&2
        echo "velmora: install them with:" >&2
        echo "  sudo apt-get install -y $missing" >&2
        exit 1
    fi
}

configure_and_build() {
    local preset="$1"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
}

cmd="${1:-}"
[ $# -gt 0 ] && shift
case "$cmd" in
run)
    ensure_packages
    configure_and_build dev
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        # No display: the guided tour, headless, with its pictures and events in out/tour/.
        rm -rf "$ROOT/out/tour"
        mkdir -p "$ROOT/out/tour"
        status=0
        "$ROOT/build/dev/src/app/catalogue" --content "$ROOT/content" --headless --scene startup \
            --script "$ROOT/content/scripts/tour.txt" --events "$ROOT/out/tour/events.jsonl" \
            --data-dir "$ROOT/out/tour/data" "$@" || status=$?
        echo "velmora: no display; the tour's screenshots and events file are in $ROOT/out/tour/"
        exit $status
    fi
    exec "$ROOT/build/dev/src/app/catalogue" --content "$ROOT/content" "$@"
    ;;
test)
    ensure_packages
    configure_and_build dev
    # The translation readers' fuzz targets run first (when clang is installed), so
    # that the suite's summary line closes the output.
    fuzz=0
    "$ROOT/tools/run-fuzzers.sh" || fuzz=1
    status=0
    ctest --preset dev "$@" || status=$?
    if [ "$fuzz" -ne 0 ]; then
        echo "velmora: a fuzz target failed (see above)" >&2
        status=1
    fi
    exit $status
    ;;
asan)
    ensure_packages
    configure_and_build asan
    exec ctest --preset asan "$@"
    ;;
bench)
    ensure_packages
    configure_and_build release
    status=0
    for b in "$ROOT"/build/release/bench/bench_*; do
        [ -x "$b" ] || continue
        echo "== $(basename "$b")"
        "$b" "$@" || status=1
    done
    # The real window left idle on a virtual X display (skipped without Xvfb).
    echo "== window_idle_cpu"
    "$ROOT/bench/window_idle_cpu.sh" "$ROOT/build/release/src/app/catalogue" "$ROOT/content" ||
        status=1
    exit $status
    ;;
-h | --help | help)
    usage
    ;;
*)
    usage >&2
    exit 2
    ;;
esac
