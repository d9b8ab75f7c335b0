#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Quarnel and starts it in build/bin (put the
# applet's class files there, or into ~/.local/share/quarnel/applet).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build/bin
exec ./quarnel "$@"
