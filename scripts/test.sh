#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Quarnel with its tests and benchmarks and
# runs the whole test suite; arguments go to ctest.
#
# scripts/test.sh --sanitize builds the program and its tests in
# build-sanitize/ instead, with GCC's AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test there; the first report
# ends the program it is in. CI does not run it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ "${1:-}" != --sanitize ]]; then
  bash scripts/build.sh -DQUARNEL_TESTS=ON -DQUARNEL_BENCHMARKS=ON
  cd build
  exec ctest --output-on-failure -j"$(nproc)" "$@"
fi
shift
bash scripts/setup.sh
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# The fortified functions of the hardening flags hide calls from the sanitizers.
cmake -S . -B build-sanitize -DCMAKE_CXX_COMPILER=g++ -DQUARNEL_TESTS=ON \
  -DQUARNEL_HARDENING=OFF -DCMAKE_CXX_FLAGS="$sanitizers" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" \
  -DCMAKE_MODULE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build build-sanitize -j"$(nproc)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
cd build-sanitize
ctest --output-on-failure -j"$(nproc)" "$@"
