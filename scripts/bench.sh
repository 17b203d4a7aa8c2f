#!/usr/bin/env bash
# Builds a Release tree, runs every benchmark program of bench/ under an Xvfb of its own, and
# prints one line per goal of bench/goals.txt: name, baseline, project, ratio, goal, met or missed.
# A ratio goal is met when the median of the interleaved pairs' ratios and their upper quartile
# are both within it.
#   scripts/bench.sh [PATTERN...]   only the programs whose name contains one of the patterns;
#                                   a pattern starting with BM_ picks benchmarks by name instead
#                                   (a regular expression, as --benchmark_filter takes it)
# BENCH_DIR (default build-release) is the tree; BENCH_ARGS go to every program.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BENCH_DIR:-build-release}
patterns=()
filters=()
for a in "$@"; do
  case "$a" in BM_*) filters+=("$a") ;; *) patterns+=("$a") ;; esac
done
filter_arg=()
if [ ${#filters[@]} -gt 0 ]; then
  filter_arg=("--benchmark_filter=$(IFS='|'; echo "${filters[*]}")")
fi
command -v python3 >/dev/null || { echo "bench.sh needs python3 to read the results" >&2; exit 1; }

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVENTILON_BENCH=ON >/dev/null
if ! cmake --build "$dir" --parallel "$(nproc)" >"$dir/bench-build.log" 2>&1; then
  # automoc keeps no note of test and bench files added since the tree was made; start it afresh.
  if grep -q "\.moc: No such file" "$dir/bench-build.log"; then
    find "$dir" -maxdepth 4 -type d -name "*_autogen" -exec rm -rf {} +
  fi
  cmake --build "$dir" --parallel "$(nproc)" >"$dir/bench-build.log" 2>&1 || {
    grep -E "error|FAILED" -A3 "$dir/bench-build.log" | head -40 >&2
    echo "bench.sh: the Release build failed (all of it in $dir/bench-build.log)" >&2
    exit 1
  }
fi

# A display of our own, so the X benchmarks measure the real X path: high numbers, tried from a
# random start, which neither a desktop nor a test run is likely to hold.
xpid=
if command -v Xvfb >/dev/null; then
  disp=
  start=$((700 + RANDOM % 200))
  for n in $(seq "$start" 999) $(seq 700 "$start"); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then disp=$n; break; fi
  done
  [ -n "$disp" ] || { echo "bench.sh: no free X display between 700 and 999" >&2; exit 1; }
  Xvfb ":$disp" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  trap 'kill "$xpid" 2>/dev/null || true' EXIT
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$disp" ] && break; sleep 0.05; done
  export DISPLAY=":$disp"
else
  echo "Xvfb not found: the benchmarks that need X will say skipped" >&2
  unset DISPLAY
fi

out="$dir/bench-results"
rm -rf "$out"
mkdir -p "$out"
for exe in "$dir"/bench/bench_*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  name=$(basename "$exe")
  if [ ${#patterns[@]} -gt 0 ]; then
    wanted=
    for p in "${patterns[@]}"; do case "$name" in *"$p"*) wanted=1 ;; esac; done
    [ -n "$wanted" ] || continue
  fi
  echo "running $name" >&2
  # shellcheck disable=SC2086
  "$exe" --benchmark_format=json --benchmark_out="$out/$name.json" --benchmark_out_format=json \
      "${filter_arg[@]}" ${BENCH_ARGS:-} >/dev/null 2>"$out/$name.log" || echo "$name failed: see $out/$name.log" >&2
done

python3 - "$out" bench/goals.txt "${#filters[@]}" <<'PY'
import json, os, re, sys
out, goals, filtered = sys.argv[1], sys.argv[2], sys.argv[3] != '0'

results = {}
for f in os.listdir(out):
    if f.endswith('.json'):
        try:
            with open(os.path.join(out, f)) as fh:
                results[f[:-5]] = json.load(fh).get('benchmarks', [])
        except ValueError:
            results[f[:-5]] = []
def fmt(v):
    return '-' if v is None else ('%.4g' % v)
print('%-34s %-34s %12s %12s %8s %6s  %s' % ('goal', 'benchmark', 'baseline', 'project', 'ratio', 'goal', 'result'))
missed = 0
for line in open(goals, encoding='utf-8'):
    line = line.strip()
    if not line or line.startswith('#'):
        continue
    label, prog, pattern, measure, goal = [x.strip() for x in line.split('|')]
    goal = float(goal)
    if prog not in results:
        if filtered:
            continue
        print('%-34s %-34s %12s %12s %8s %6s  %s' % (label, prog, '-', '-', '-', fmt(goal), 'not run'))
        continue
    runs = [b for b in results[prog] if re.search(pattern, b['name']) and b.get('run_type', 'iteration') == 'iteration']
    if not runs:
        if filtered:
            continue
        print('%-34s %-34s %12s %12s %8s %6s  %s' % (label, pattern, '-', '-', '-', fmt(goal), 'no such benchmark'))
        missed += 1
        continue
    for b in runs:
        if b.get('error_occurred'):
            msg = b.get('error_message', '')
            state = msg if msg.startswith('skipped') else 'error: ' + msg
            print('%-34s %-34s %12s %12s %8s %6s  %s' % (label, b['name'], '-', '-', '-', fmt(goal), state))
            if not msg.startswith('skipped'):
                missed += 1
            continue
        if measure == 'ratio':
            base, proj, value = b.get('baseline'), b.get('project'), b.get('ratio')
            high = b.get('ratio_hi', value)
            spread = ' (pairs %s..%s, medians %s)' % (fmt(b.get('ratio_lo')), fmt(high),
                                                    fmt(b.get('ratio_of_medians'))) if 'ratio_lo' in b else ''
            met = value is not None and value <= goal and high is not None and high <= goal
        else:
            unit = {'ns': 1e-6, 'us': 1e-3, 'ms': 1.0, 's': 1e3}[b.get('time_unit', 'ns')]
            base, proj, value, spread = None, b['real_time'] * unit, b['real_time'] * unit, ''
            met = value <= goal
        missed += 0 if met else 1
        print('%-34s %-34s %12s %12s %8s %6s  %s%s' % (label, b['name'], fmt(base), fmt(proj), fmt(value), fmt(goal),
                                                    'met' if met else 'missed', spread))
print('baseline and project in microseconds (medians), ratio the median of the pairs; results in %s' % out)
sys.exit(1 if missed else 0)
PY
