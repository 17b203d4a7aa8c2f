#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, test and run the game.
set -euo pipefail
PKGS=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
      libbenchmark-dev fonts-dejavu-core fonts-liberation2 xvfb xauth imagemagick xdotool
      clang libclang-rt-14-dev desktop-file-utils appstream python3
      qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools linguist-qt6)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
