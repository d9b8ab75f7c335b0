#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Quarnel and takes the README's pictures of the real program into docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
/usr/bin/python3 tools/screenshots.py "$PWD/build/bin/quarnel" "$PWD/docs"
