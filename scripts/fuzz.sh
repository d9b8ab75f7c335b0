#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzzer with clang and runs it for the given number of seconds
# (default 10); a longer run: scripts/fuzz.sh 600
# The fuzzer is built in the build tree (default build/fuzz); without clang
# the run is skipped with exit code 77.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
build="${2:-build/fuzz}"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; skipped"
  exit 77
fi
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp fuzz/corpus/* "$work/"
"$build/fuzz_numeric" -artifact_prefix="$build/" -max_total_time="$seconds" -max_len=64 -print_final_stats=1 "$work" 2>&1 | tail -n 12
