#!/usr/bin/env bash
# Fails, naming the files, when a C++ file strays from .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format.sh needs clang-format (scripts/setup.sh --test)" >&2; exit 1; }
drift=$(git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep -oE '^[^:]+\.(cpp|h):' | sort -u | tr -d ':' || true)
if [ -n "$drift" ]; then
  echo "These files are not laid out by .clang-format (clang-format -i FILE mends them):" >&2
  echo "$drift" >&2
  exit 1
fi
echo "Every C++ file is laid out by .clang-format."
