#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package in build/ under umask 077 and checks that its
# modes do not follow it; checks the package with lintian (notes included,
# failing on any warning) and its program with hardening-check, installs it
# with apt, starts the program from its .desktop entry under Xvfb, and
# removes the package again. Run after scripts/build.sh (or scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO="sudo"

cd build
rm -f quarnel_*.deb
(umask 077 && cpack -G DEB >/dev/null)
package="$(ls "$PWD"/quarnel_*.deb)"
echo "package: $package"
# Folders 0755, programs 0755 and every other file 0644, as a umask of 022
# would have made them.
wrong="$(dpkg-deb -c "$package" | awk '
  { path = $0; sub(/^[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +/, "", path) }
  $1 == "drwxr-xr-x" { next }
  $1 == "-rwxr-xr-x" && path ~ /^\.\/usr\/bin\// { next }
  $1 == "-rw-r--r--" && path !~ /^\.\/usr\/bin\// { next }
  { print $1, path }')"
[[ -z "$wrong" ]] || { echo "the package's modes follow the umask:"; echo "$wrong"; exit 1; }
set +e
report="$(lintian --fail-on error,warning --display-info --tag-display-limit 0 "$package" 2>&1)"
status=$?
set -e
grep -v 'running with root privileges' <<<"$report" || true
[[ $status -eq 0 ]] || { echo "lintian reports errors or warnings"; exit 1; }

# Debian 12's dpkg-buildflags has no control-flow protection to give.
unpacked="$(mktemp -d)"
dpkg-deb -x "$package" "$unpacked"
hardening-check --nocfprotection "$unpacked/usr/bin/quarnel" ||
  { echo "the packaged program lacks hardening"; exit 1; }
rm -rf "$unpacked"

installed_before=$(dpkg-query -W -f='${Status}' quarnel 2>/dev/null | grep -c "install ok installed" || true)
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "$package" >/dev/null
cleanup() {
  if [[ "$installed_before" -eq 0 ]]; then
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get remove -y -qq quarnel >/dev/null || true
  fi
}
trap cleanup EXIT

# The installed player starts its sandbox and finds its jar: a missing page
# is Java's own complaint, from inside.
set +e
complaint="$(quarnel-player /nonexistent/page.htm 2>&1)"
set -e
[[ "$complaint" == "quarnel-player: no such page: /nonexistent/page.htm" ]] ||
  { echo "the installed quarnel-player said: $complaint"; exit 1; }

desktop=$(ls /usr/share/applications/*.Quarnel.desktop)
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ %[fFuU]//')
echo "starting from $desktop: $exec_line"
home="$(mktemp -d)"
# Started as the menu starts it, in the home folder; still running after
# three seconds means it came up (it says why and stops when it cannot).
set +e
(cd "$home" && HOME="$home" xvfb-run -a timeout 3 $exec_line >"$home/out" 2>&1)
status=$?
set -e
if [[ $status -ne 124 ]]; then
  echo "the installed program ended with $status:"
  cat "$home/out"
  exit 1
fi
rm -rf "$home"
echo "package: 1 passed, 0 failed"
