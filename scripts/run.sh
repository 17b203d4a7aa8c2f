#!/usr/bin/env bash
# Sets up the machine with what building and playing need, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The benchmarks need a library only the test set-up installs.
bash scripts/build.sh build -DVENTILON_BENCH=OFF
exec build/src/game/ventilon "$@"
