#!/usr/bin/env bash
# Times `quenmark task add` and `quenmark inbox` against a running owner whose profile holds
# 1,000 and then 10,000 tasks; prints the median of each.
#   bench/cli_bench.sh [QUENMARK] [RUNS]
set -euo pipefail
quenmark=$(realpath "${1:-build-release/quenmark}")
runs=${2:-21}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LOCALAPPDATA=$work/local

now_ns() { date +%s%N; }

median_ms() { # median of the numbers (nanoseconds) on standard input, in milliseconds
  sort -n | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.2f", m / 1e6 }'
}

time_command() { # time_command ARGS… : one line per run, nanoseconds
  for _ in $(seq "$runs"); do
    local start end
    start=$(now_ns)
    "$quenmark" "$@" >/dev/null
    end=$(now_ns)
    echo $((end - start))
  done
}

count=0
for target in 1000 10000; do
  # The first command starts the owner; every later one talks to the running owner.
  while [ "$count" -lt "$target" ]; do
    "$quenmark" task add "Seeded task $count" >/dev/null
    count=$((count + 1))
  done
  add=$(time_command task add "Timed task" | median_ms)
  count=$((count + runs))
  inbox=$(time_command inbox | median_ms)
  echo "tasks=$target task_add_median_ms=$add inbox_median_ms=$inbox"
done
