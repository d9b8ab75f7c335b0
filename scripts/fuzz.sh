#!/usr/bin/env bash
# Builds the fuzzer with clang and runs it for the given number of seconds
# (default 10); a longer run: scripts/fuzz.sh 600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp fuzz/corpus/* "$work/"
build-fuzz/fuzz_numeric -artifact_prefix=build-fuzz/ -max_total_time="$seconds" -max_len=64 -print_final_stats=1 "$work" 2>&1 | tail -n 12
