#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Quarnel with its tests and benchmarks and
# runs the whole test suite; arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DQUARNEL_TESTS=ON -DQUARNEL_BENCHMARKS=ON
cd build
ctest --output-on-failure -j"$(nproc)" "$@"
