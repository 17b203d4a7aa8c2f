#!/usr/bin/env bash
# Installs the build tree into a temporary prefix and checks what a desktop and a user find there.
# check_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*"; exit 1; }
id=org.ventilon.Ventilon
expected=(
  bin/ventilon bin/ventilon-check
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml
  share/man/man6/ventilon.6.gz share/man/man1/ventilon-check.1.gz
  share/doc/ventilon/README.md share/doc/ventilon/ventilon-check-json-lines.schema.json
)
for size in 32 48 64 128 256; do expected+=(share/icons/hicolor/${size}x${size}/apps/$id.png); done
for n in 01 02 03 04 05 06 07 08 09 10; do expected+=(share/ventilon/schemes/level$n.ls); done
for f in "${expected[@]}"; do [ -f "$prefix/$f" ] || fail "missing $f"; done
for size in 32 48 64 128 256; do
  got=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print('%dx%d' % struct.unpack('>II', d[16:24]))" \
        "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png")
  [ "$got" = "${size}x${size}" ] || fail "icon ${size} is $got"
done
gzip -t "$prefix/share/man/man6/ventilon.6.gz" "$prefix/share/man/man1/ventilon-check.1.gz"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
else
  echo "desktop-file-validate not installed: desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "metainfo"
else
  echo "appstreamcli not installed: metainfo not validated"
fi

# The installed tool runs on its own and checks an installed example as the game would load it.
check="$prefix/bin/ventilon-check"
"$check" --help >/dev/null || fail "ventilon-check --help"
version=$("$check" --version) || fail "ventilon-check --version"
[[ "$version" == *"ventilon-check"* ]] || fail "ventilon-check --version printed: $version"
echo "installed: $version"
# The game answers --version without a display, so it needs none here either.
env -u DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/ventilon" --version >/dev/null || fail "ventilon --version"
out=$("$check" "$prefix/share/ventilon/schemes/level01.ls") || fail "ventilon-check on level01.ls: $out"
echo "installed ventilon-check on level01.ls: $out"
for n in 02 03 04 05 06 07 08 09 10; do
  "$check" "$prefix/share/ventilon/schemes/level$n.ls" >/dev/null || fail "level$n.ls does not load"
done
echo "install checked: ${#expected[@]} files"
