#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop groups the program's windows under its menu entry by the
# entry's StartupWMClass, which must be the class of the real windows.
# Runs itself again under Xvfb.
set -euo pipefail
program="$(realpath "$1")"
desktop_file="$2"
if [[ -z "${QUARNEL_UNDER_XVFB:-}" ]]; then
  command -v xvfb-run >/dev/null || { echo "no xvfb-run: skipped"; exit 77; }
  QUARNEL_UNDER_XVFB=1 exec xvfb-run -a bash "$0" "$@"
fi
expected="$(sed -n 's/^StartupWMClass=//p' "$desktop_file")"
[[ -n "$expected" ]] || { echo "no StartupWMClass in $desktop_file"; exit 1; }
home="$(mktemp -d)"
(cd "$home" && HOME="$home" exec "$program") >"$home/out" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT
window="$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1 || true)"
[[ -n "$window" ]] || { echo "no window came up:"; cat "$home/out"; exit 1; }
# WM_CLASS(STRING) = "instance", "class"
class="$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')"
if [[ "$class" != "$expected" ]]; then
  echo "the window's class is '$class', the menu entry's StartupWMClass '$expected'"
  exit 1
fi
echo "1 passed, 0 failed"
