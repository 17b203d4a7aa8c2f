#!/usr/bin/env bash
# Builds a fuzz target with clang and runs it: run.sh [SECONDS] [BUILD_DIR] [TARGET]
# TARGET is fuzz_scheme (loading, the default) or fuzz_scheme_draw (loading and drawing the panel).
# Seeds are the built-in levels and the test corpus; every crash, hang or memory blow-up found is
# copied into tests/data/schemes/fuzz/, which the test suite replays.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-600}
dir=${2:-build-fuzz}
target=${3:-fuzz_scheme}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DVENTILON_FUZZ=ON -DVENTILON_BENCH=OFF >/dev/null
cmake --build "$dir" --target "$target"
corpus="$dir/$target-corpus"
artifacts="$dir/$target-artifacts"
mkdir -p "$corpus" "$artifacts" tests/data/schemes/fuzz
cp resources/levels/*.ls tests/data/schemes/*.ls "$corpus"/
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
export QT_QPA_PLATFORM=offscreen
status=0
"$dir/fuzz/$target" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
  -dict=fuzz/scheme.dict -artifact_prefix="$artifacts/" -print_final_stats=1 \
  "$corpus" || status=$?
found=0
for f in "$artifacts"/crash-* "$artifacts"/timeout-* "$artifacts"/oom-* "$artifacts"/slow-unit-*; do
  [ -e "$f" ] || continue
  cp "$f" tests/data/schemes/fuzz/
  found=$((found + 1))
done
echo "$target: exit $status, $found finding(s) copied to tests/data/schemes/fuzz/"
exit "$status"
