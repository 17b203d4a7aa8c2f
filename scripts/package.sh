#!/usr/bin/env bash
# Builds a Release tree and makes the Debian package from it: package.sh [OUT_DIR]
# Runs lintian on the package when it is installed. VENTILON_MAINTAINER="Name <address>" in the
# environment names the package's maintainer (lintian wants a real address there).
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p "${1:-out}"
out=$(cd "${1:-out}" && pwd)
bash scripts/setup.sh
opts=(-DCMAKE_BUILD_TYPE=Release -DVENTILON_BENCH=OFF)
[ -n "${VENTILON_MAINTAINER:-}" ] && opts+=("-DVENTILON_MAINTAINER=$VENTILON_MAINTAINER")
bash scripts/build.sh build-release "${opts[@]}"
(cd build-release && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
deb=$(ls -t "$out"/ventilon_*.deb | head -1)
echo "Package: $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
if command -v lintian >/dev/null; then
  lintian --info "$deb" || true
fi
