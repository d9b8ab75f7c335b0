#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Qt's own -platform option works without a display: the program starts and
# runs until it is stopped, instead of refusing for want of a display.
set -uo pipefail
program="$1"
output="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 3 "$program" -platform offscreen 2>&1)"
status=$?
if [[ $status -ne 124 ]]; then
  echo "quarnel -platform offscreen ended with $status: $output"
  exit 1
fi
output="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1)"
if [[ "$output" != "quarnel: no display available; start it inside a desktop session." ]]; then
  echo "without a display it said: $output"
  exit 1
fi
echo "1 passed, 0 failed"
