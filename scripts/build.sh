#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then configures and builds Quarnel in build/.
# Arguments are handed to the configuration: scripts/build.sh -DQUARNEL_TESTS=ON
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build "$@" >/dev/null
cmake --build build -j"$(nproc)"
