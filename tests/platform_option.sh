#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line without a display: Qt's own -platform option starts the
# program; help, the version and a wrong command line are told as they are;
# anything else ends with one line saying there is no display.
set -uo pipefail
program="$1"
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
failures=0
# A session's own runtime folder, so that Qt has nothing to say about it.
without_display() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" "$@"
}
fail() {
  echo "$1"
  failures=$((failures + 1))
}
# expect STATUS EXPECTED_OUTPUT ARGUMENT...: the whole output, both streams.
expect() {
  local status="$1" expected="$2" output actual
  shift 2
  output="$(without_display "$program" "$@" 2>&1)"
  actual=$?
  [[ $actual -eq $status && "$output" == "$expected" ]] ||
    fail "quarnel $* ended with $actual, expected $status; it said: $output"
}
# expect_line ARGUMENT LINE: the option succeeds and prints the exact line.
expect_line() {
  local output
  output="$(without_display "$program" "$1" 2>&1)" || fail "quarnel $1 failed: $output"
  grep -Fxq -- "$2" <<<"$output" || fail "quarnel $1 has no line '$2'; it said: $output"
}
# expect_no_line ARGUMENT TEXT: no line of the option's output holds the text.
expect_no_line() {
  local output
  output="$(without_display "$program" "$1" 2>&1)" || fail "quarnel $1 failed: $output"
  ! grep -Fq -- "$2" <<<"$output" || fail "quarnel $1 mentions '$2'; it said: $output"
}

without_display timeout 3 "$program" -platform offscreen >"$runtime/out" 2>&1
status=$?
[[ $status -eq 124 ]] || fail "quarnel -platform offscreen ended with $status: $(cat "$runtime/out")"

expect 1 "quarnel: no display available; start it inside a desktop session."
expect 1 "quarnel: Unknown option 'bogus'." --bogus
expect 1 "quarnel: Unknown option 'bogus'." --bogus "A page.htm"
expect 1 "quarnel: give one page at most." one.htm two.htm
expect 0 "Quarnel 1.0" --version
expect_line --help "  -h, --help       Displays help on commandline options."
expect_line --help "  page             A page written by Quarnel, to go on with."
expect_no_line --help "--platform"
expect_line --help-all "  --platform <platformName[:options]>  QPA plugin. See QGuiApplication"
expect_line --help-all "  --reverse                            Sets the application's layout direction"
expect_line --help-all "  page                                 A page written by Quarnel, to go on"

if ((failures)); then
  echo "0 passed, $failures failed"
  exit 1
fi
echo "1 passed, 0 failed"
