#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks.
#   setup.sh          what building and playing the game need
#   setup.sh --test   that and the tools the tests, benchmarks, fuzz targets and package checks use
set -euo pipefail
# Building: compiler, CMake, Qt (with its translation tools, which the build runs), fonts.
PKGS=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
      fonts-dejavu-core fonts-liberation2
      qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools)
# Testing: benchmarks, a virtual X display and tools to drive and look at it, clang for the
# fuzz targets, validators for the desktop entry, metainfo and JSON Schema, the Debian packaging
# tools, a keyboard layout switcher; the desktops the game is tried on: openbox, xfwm4 (with the
# session bus and settings daemon it needs), two monitors in a nested X server, and weston with
# Qt's Wayland platform.
TEST_PKGS=(libbenchmark-dev xvfb xauth x11-utils x11-xkb-utils imagemagick xdotool
           clang clang-format libclang-rt-14-dev desktop-file-utils appstream
           dpkg-dev file lintian linguist-qt6 python3 python3-jsonschema
           openbox xfwm4 dbus xfconf xserver-xephyr weston qt6-wayland)
case "${1:-}" in
  "") ;;
  --test) PKGS+=("${TEST_PKGS[@]}") ;;
  *) echo "usage: setup.sh [--test]" >&2; exit 2 ;;
esac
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
