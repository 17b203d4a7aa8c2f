#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
if [ -x build/src/game/ventilon ]; then
  exec build/src/game/ventilon
fi
echo "Built; the game window is not part of this build yet."
