#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test twice: a normal build and one with
# AddressSanitizer and UndefinedBehaviorSanitizer. Fails when either run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
bash scripts/check-format.sh
export QT_QPA_PLATFORM=offscreen
bash scripts/build.sh build -DVENTILON_WERROR=ON -DVENTILON_BENCH=ON
(cd build && ctest --output-on-failure --parallel "$(nproc)")
bash scripts/build.sh build-asan -DVENTILON_WERROR=ON -DVENTILON_SANITIZE=ON -DVENTILON_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
# Qt and fontconfig keep caches alive until exit; leaks are not what this run looks for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure --parallel "$(nproc)")
echo "All tests passed in both builds."
