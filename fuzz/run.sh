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
# Inputs stay within 8 KB as a rule; the mutator makes one of 1 to 4 MB now and then (a scheme of
# tens of thousands of gates), so the length is not grown step by step. Such an input takes some
# 20 s and 2 GB under the sanitizers (its JSON report alone is a million values): the limits
# leave room for that and catch what goes far past it.
"$dir/fuzz/$target" -max_total_time="$secs" -timeout=90 -report_slow_units=45 -rss_limit_mb=4096 \
  -max_len=4194304 -len_control=0 \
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
