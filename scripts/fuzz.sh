#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzzers with clang and runs them for the given number of seconds
# each (default 10); a longer run: scripts/fuzz.sh 600
# The third argument names the fuzzers to run, "numeric", "reader" or both
# (the default). The fuzzers are built in the build tree (default build/fuzz);
# without clang the run is skipped with exit code 77.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
build="${2:-build/fuzz}"
fuzzers="${3:-numeric reader}"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; skipped"
  exit 77
fi
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for fuzzer in $fuzzers; do targets+=("fuzz_$fuzzer"); done
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for fuzzer in $fuzzers; do
  mkdir -p "$work/$fuzzer"
  case "$fuzzer" in
    numeric)
      cp fuzz/corpus/* "$work/$fuzzer/"
      options=(-max_len=64)
      ;;
    reader)
      # The golden pages are the seeds: every mutation starts from a real page;
      # beside them, pages that once found a fault.
      cp tests/data/*.htm fuzz/reader-seeds/*.htm "$work/$fuzzer/"
      options=(-max_len=8192 -dict=fuzz/reader.dict)
      ;;
    *)
      echo "fuzz: no fuzzer named $fuzzer" >&2
      exit 2
      ;;
  esac
  echo "fuzz_$fuzzer:"
  "$build/fuzz_$fuzzer" -artifact_prefix="$build/$fuzzer-" -max_total_time="$seconds" \
    "${options[@]}" -print_final_stats=1 "$work/$fuzzer" 2>&1 | tail -n 12
done
