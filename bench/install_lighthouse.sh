#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what bench/web_page.py needs beyond scripts/setup.sh: Lighthouse at
# the version of bench/lighthouse/package-lock.json. CI runs no benchmark and
# so does not call this.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
lighthouse=bench/lighthouse
if [[ ! "$lighthouse/node_modules/.package-lock.json" -nt "$lighthouse/package-lock.json" ]]; then
  (cd "$lighthouse" && npm ci --no-audit --no-fund --loglevel=error)
fi
