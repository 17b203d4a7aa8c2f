#!/usr/bin/env bash
# Makes the Debian package from the build tree, unpacks it into a staging root and runs the
# unpacked ventilon-check on an unpacked example scheme. check_deb.sh BUILD_DIR
set -euo pipefail
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v $tool >/dev/null || { echo "$tool not installed: package not checked"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null) || fail "cpack"
deb=$(ls "$work"/out/ventilon_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libc6 qt6-qpa-plugins; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib"
done
dpkg-deb -x "$deb" "$work/root"
root=$work/root
for f in usr/bin/ventilon usr/bin/ventilon-check usr/share/applications/org.ventilon.Ventilon.desktop \
         usr/share/doc/ventilon/copyright usr/share/doc/ventilon/changelog.gz; do
  [ -f "$root/$f" ] || fail "package lacks /$f"
done
# The pages name the package's own paths, and the description both languages.
zcat "$root/usr/share/man/man6/ventilon.6.gz" | grep -q '^\.I /usr/share/ventilon/schemes/$' || fail "ventilon(6) names no /usr path"
! zcat "$root/usr/share/man/man6/ventilon.6.gz" | grep -q /usr/local || fail "ventilon(6) names /usr/local"
dpkg-deb -f "$deb" Description | grep -q "Russian and English" || fail "Description does not say Russian and English"
out=$("$root/usr/bin/ventilon-check" "$root/usr/share/ventilon/schemes/level05.ls") || fail "ventilon-check: $out"
echo "packaged ventilon-check on level05.ls: $out"
echo "package checked: $(basename "$deb"), $(stat -c %s "$deb") bytes"
