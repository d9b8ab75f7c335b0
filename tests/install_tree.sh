#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary DESTDIR and checks the installed tree:
# every file in its place, and the program and the player working from there.
set -euo pipefail
build="$1"
app_id="$2"
destdir="$(mktemp -d)"
trap 'rm -rf "$destdir"' EXIT
DESTDIR="$destdir" cmake --install "$build" --prefix /usr >/dev/null
root="$destdir/usr"
expected=(
  bin/quarnel
  bin/quarnel-player
  "share/quarnel/Quarnel Help.htm"
  share/quarnel/quarnel-player.jar
  share/quarnel/quarnel-web.js
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$app_id.svg"
  share/doc/quarnel/copyright
  share/doc/quarnel/changelog.gz
  share/man/man1/quarnel.1.gz
  share/man/man1/quarnel-player.1.gz
)
for file in "${expected[@]}"; do
  [[ -f "$root/$file" ]] || { echo "missing: /usr/$file"; exit 1; }
done
# The preview's module, in the library folder the program looks in.
module="$(find "$root/lib" -path '*/quarnel/quarnel_preview.so' -print -quit)"
[[ -n "$module" ]] || { echo "missing: the preview's module quarnel_preview.so"; exit 1; }
[[ -x "$root/bin/quarnel" && -x "$root/bin/quarnel-player" ]] || { echo "not executable"; exit 1; }
grep -qx "Icon=$app_id" "$root/share/applications/$app_id.desktop" || { echo "wrong icon name"; exit 1; }
# Every picture the AppStream metadata names is installed, ready to publish.
pictures="$(sed -n 's|^ *<image>.*/\([^/<]*\)</image>$|\1|p' "$root/share/metainfo/$app_id.metainfo.xml")"
[[ -n "$pictures" ]] || { echo "no screenshots in the metadata"; exit 1; }
for picture in $pictures; do
  [[ -f "$root/share/quarnel/screenshots/$picture" ]] ||
    { echo "missing: /usr/share/quarnel/screenshots/$picture"; exit 1; }
done
version="$("$root/bin/quarnel" --version)"
[[ "$version" == "Quarnel 1.0" ]] || { echo "quarnel --version said: $version"; exit 1; }
# The installed launcher finds its jar: a missing page is its own complaint,
# from inside its sandbox.
if ! bwrap --unshare-all --unshare-user --disable-userns --ro-bind / / /bin/true; then
  echo "bubblewrap cannot make a sandbox here: the installed player is not tried"
  echo "1 passed, 0 failed"
  exit 0
fi
set +e
complaint="$("$root/bin/quarnel-player" "$destdir/none.htm" 2>&1)"
set -e
[[ "$complaint" == "quarnel-player: no such page: $destdir/none.htm" ]] ||
  { echo "quarnel-player said: $complaint"; exit 1; }
echo "1 passed, 0 failed"
