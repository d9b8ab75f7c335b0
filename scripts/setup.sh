#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Quarnel needs to build, run and test, when missing.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins libgl-dev
  libqt6svg6 qt6-webengine-dev ffmpeg
  libbenchmark-dev
  clang libclang-rt-14-dev
  openjdk-17-jdk-headless openjdk-17-jre libjsoup-java
  bubblewrap
  desktop-file-utils appstream dpkg-dev lintian devscripts file
  fonts-dejavu-core
  chromium firefox-esr python3-websocket nodejs
  xvfb xauth xdotool x11-apps x11-utils netpbm
  at-spi2-core python3-pyatspi
  dbus python3-dbusmock python3-dbus python3-gi
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm comes with some builds of Node.js; Debian's own package only where it does not.
command -v npm >/dev/null || missing+=(npm)

if ((${#missing[@]})); then
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The linter of the browser player, at the versions of its lockfile.
web="$(dirname "$0")/../web"
if [[ ! "$web/node_modules/.package-lock.json" -nt "$web/package-lock.json" ]]; then
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
fi
