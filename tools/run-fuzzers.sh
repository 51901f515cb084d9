#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build/fuzz (the whole tree instrumented,
# VELMORA_FUZZ) and runs each one briefly under the address and undefined-behaviour
# sanitizers, starting from fuzz/corpus/. The test command runs them for the default few
# seconds each; give a longer time for a real search (tools/run-fuzzers.sh 600).
# Prints one line per target and exits non-zero when a target crashes, leaks or trips a
# sanitizer (the reproducer is kept in build/fuzz/artifacts/). Without clang and its
# fuzzer runtime it says so and succeeds.
#
#   tools/run-fuzzers.sh [SECONDS_PER_TARGET]   (default 5)
set -uo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build/fuzz"
SECONDS_PER_TARGET="${1:-5}"
TARGETS=(fuzz_format1 fuzz_format2 fuzz_format3 fuzz_content fuzz_script fuzz_picture fuzz_gltf)
CORPORA=(format1 format2 format3 content script picture gltf)

if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz: skipped, clang++ is not installed (Debian packages clang, libclang-rt-14-dev)"
    exit 0
fi
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer - -o /dev/null >/dev/null 2>&1; then
    echo "fuzz: skipped, clang has no libFuzzer runtime (Debian package libclang-rt-14-dev)"
    exit 0
fi

mkdir -p "$BUILD"
if ! cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF \
    -DVELMORA_FUZZ=ON \
    >"$BUILD/configure.log" 2>&1; then
    echo "fuzz: FAILED to configure the clang build (see $BUILD/configure.log)"
    exit 1
fi
if ! cmake --build "$BUILD" --target fuzzers >"$BUILD/build.log" 2>&1; then
    echo "fuzz: FAILED to build the targets (see $BUILD/build.log)"
    exit 1
fi

status=0
for i in "${!TARGETS[@]}"; do
    target="${TARGETS[$i]}"
    work="$BUILD/corpus/${CORPORA[$i]}"
    artifacts="$BUILD/artifacts/$target/"
    mkdir -p "$work" "$artifacts"
    log="$BUILD/$target.log"
    # New inputs go to the work corpus (first folder); the committed seeds stay as they are.
    if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$BUILD/fuzz/$target" "$work" "$ROOT/fuzz/corpus/${CORPORA[$i]}" \
        -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=1024 \
        -artifact_prefix="$artifacts" -print_final_stats=1 >"$log" 2>&1; then
        runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')"
        echo "fuzz: $target passed (${runs:-?} runs in ${SECONDS_PER_TARGET} s)"
    else
        echo "fuzz: $target FAILED (log $log, reproducer in $artifacts)"
        status=1
    fi
done
exit $status
