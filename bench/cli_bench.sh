#!/usr/bin/env bash
# The command line's cost as whole processes against a warm owner, at 10, 1,000, 10,000 and
# 100,000 tasks, beside a C++ program that does nothing (the floor):
#   bench/cli_bench.sh [BUILD_DIR] [RUNS] [SIZES] [BASELINE_DIR]
# SIZES (default "10 1000 10000 100000") picks the plan sizes. BUILD_DIR (default
# build-release) holds quenmark and the helpers the build makes from bench/tools.
# BASELINE_DIR, when given, holds the quenmark of another version (an earlier build, with
# its quenmark-owner beside it): its `--help`, `task get` and `task add` run interleaved
# with the others against the same owner, as before_help, before_task_get and
# before_task_add, so that a change's cost is measured under the same load. For each size a
# fresh temporary profile is made (a first command creates it
# and starts an owner, the owner is stopped, the generated plan's workspace.json is put in
# place, a new owner starts), then the floor, `quenmark --help`, `quenmark task get` of a
# task in the middle and `quenmark task add` run RUNS times each, interleaved so that the
# shared machine's load falls on all alike (fewer runs at 100,000 tasks). Each is printed as
# the median wall time and CPU time (user + system of the process) in milliseconds and as a
# ratio of its wall time to the floor's. Beside them runs the durable floor of a save: a
# process that rewrites a file of workspace.json's size as the owner does (write, fsync,
# rename, directory fsync) in a directory of the same file system, and `task add` is also
# given as a ratio to it. At 1,000 tasks, 200 adds 50 at a time run beside 200 adds one after
# another (bench_add_burst, alternating rounds). Last comes the owner's time for one save of the same
# plan, split into its steps by bench_save_split, which times the owner's own codec and
# durable replacement with its system calls wrapped in a clock, in a directory on the same
# file system. The owner fills in the generated series' occurrences at its first clock tick,
# so the plan it holds and saves has more tasks than were generated: the save's held= says
# how many. Every owner started here is stopped at the end.
set -euo pipefail
build=$(realpath "${1:-build-release}")
runs=${2:-21}
sizes=${3:-10 1000 10000 100000}
baseline=${4:+$(realpath "$4")}
quenmark=$build/quenmark
[ -z "$baseline" ] || [ -x "$baseline/quenmark" ] || { echo "cli_bench: $baseline/quenmark is missing" >&2; exit 1; }
for tool in quenmark bench_process_timer bench_do_nothing bench_durable_floor bench_add_burst bench_plan_seed \
  bench_save_split; do
  [ -x "$build/$tool" ] || { echo "cli_bench: $build/$tool is missing (build the release tree first)" >&2; exit 1; }
done
work=$(mktemp -d)
source "$(dirname "$0")/profiles.sh"
trap 'stop_owners; rm -rf "$work"' EXIT

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

wall_of() { awk -v label="$1" '$1 == label { sub("wall_ms=", "", $2); print $2 }'; }

report() { # report TASKS: reads the timer's lines, prints each with its ratio to the floor
  local lines floor durable
  lines=$(cat)
  floor=$(wall_of floor <<<"$lines")
  durable=$(wall_of durable_floor <<<"$lines")
  while read -r label wall cpu; do
    local wall_ms=${wall#wall_ms=} extra=
    [[ "$label" = *task_add ]] && extra=" ratio_to_durable_floor=$(ratio "$wall_ms" "$durable")"
    echo "tasks=$1 $label median_wall_ms=$wall_ms median_cpu_ms=${cpu#cpu_ms=} ratio_to_floor=$(ratio "$wall_ms" "$floor")$extra"
  done <<<"$lines"
}

for tasks in $sizes; do
  seed_profile "$tasks"
  n=$runs
  [ "$tasks" -ge 100000 ] && n=$(((runs + 3) / 4))
  [ "$n" -ge 3 ] || n=3
  middle=$(($(first_task_id "$tasks") + tasks / 2))
  mkdir -p "$work/floor" && chmod 700 "$work/floor"
  printf '%s\n' \
    "floor	$build/bench_do_nothing" \
    "durable_floor	$build/bench_durable_floor	$(stat -c %s "$profile/workspace.json")	$work/floor" \
    "help	$quenmark	--help" \
    "task_get	$quenmark	task	get	$middle" \
    "task_add	$quenmark	task	add	Timed task" \
    ${baseline:+"before_help	$baseline/quenmark	--help"} \
    ${baseline:+"before_task_get	$baseline/quenmark	task	get	$middle"} \
    ${baseline:+"before_task_add	$baseline/quenmark	task	add	Timed task"} |
    "$build/bench_process_timer" "$n" | report "$tasks"
  rm -rf "$work/floor"
  if [ "$tasks" -eq 1000 ]; then
    echo "tasks=$tasks $("$build/bench_add_burst" "$quenmark" 200 50 3)"
  fi
  stop_owners
  mkdir -p "$work/save" && chmod 700 "$work/save"
  echo "$("$build/bench_save_split" "$tasks" "$work/save" "$n") runs=$n"
  rm -rf "$work/save"
done
