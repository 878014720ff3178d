#!/usr/bin/env bash
# Times `quenmark task add` and `quenmark inbox` against a running owner whose profile holds
# 1,000 and then 10,000 tasks; prints the median of each in milliseconds.
#   bench/cli_bench.sh [QUENMARK] [RUNS]
# Each size gets a fresh temporary profile: a first command creates it (starting an owner),
# the owner is stopped, the tasks are written into workspace.json in one go, and the timed
# commands then start and use a new owner. Every owner started here is stopped at the end.
set -euo pipefail
quenmark=$(realpath "${1:-build-release/quenmark}")
runs=${2:-21}
work=$(mktemp -d)
export LOCALAPPDATA=$work/local
profile=$LOCALAPPDATA/Ferrowin
unset QUENMARK_SYNC_URL QUENMARK_TOKEN_FILE QUENMARK_CA_CERT

owner_pids() { # the owners serving profiles under $work
  local p args
  for p in /proc/[0-9]*; do
    args=$({ tr '\0' '\n' <"$p/cmdline"; } 2>/dev/null) || continue
    [ "$(sed -n 2p <<<"$args")" = "--local-owner" ] || continue
    case "$(sed -n 3p <<<"$args")" in "$work"/*) basename "$p" ;; esac
  done
}

stop_owners() {
  local pid pids
  pids=$(owner_pids)
  [ -n "$pids" ] || return 0
  for pid in $pids; do kill "$pid" 2>/dev/null || true; done
  for pid in $pids; do
    while [ -e "/proc/$pid" ] && ! grep -q '^[^)]*) Z' "/proc/$pid/stat" 2>/dev/null; do sleep 0.05; done
  done
}
trap 'stop_owners; rm -rf "$work"' EXIT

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

# One task record as workspace.json keeps it.
task_records() { # task_records COUNT
  awk -v n="$1" 'BEGIN {
    for (i = 1; i <= n; i++) {
      printf "    {\n      \"id\": %d,\n      \"title\": \"Seeded task %d\",\n      \"description\": \"\",\n", i, i
      printf "      \"project\": null,\n      \"tags\": [],\n      \"checklist\": [],\n      \"start\": null,\n"
      printf "      \"due\": null,\n      \"time\": null,\n      \"reminder\": false,\n      \"repeat\": \"Never\",\n"
      printf "      \"series_id\": null,\n      \"series_date\": null,\n      \"repeat_template\": false,\n"
      printf "      \"repeat_after_completion\": false,\n      \"priority\": \"Normal\",\n      \"deferred\": false,\n"
      printf "      \"in_progress\": false,\n      \"completed\": false,\n      \"archived\": null,\n"
      printf "      \"trashed\": null,\n      \"focus_sessions\": 0\n    }%s\n", (i < n ? "," : "")
    }
  }'
}

seed_profile() { # seed_profile COUNT: a fresh profile whose plan holds COUNT inbox tasks
  stop_owners
  rm -rf "$LOCALAPPDATA"
  "$quenmark" inbox >/dev/null
  stop_owners
  local doc=$profile/workspace.json
  grep -q '^  "tasks": \[\],$' "$doc" || { echo "cli_bench: unexpected workspace.json layout" >&2; exit 1; }
  {
    sed -n '/^  "tasks": \[\],$/q;p' "$doc" | sed "s/^  \"next_id\": [0-9]*,$/  \"next_id\": $(($1 + 1)),/"
    echo '  "tasks": ['
    task_records "$1"
    echo '  ],'
    sed -n '/^  "tasks": \[\],$/,$p' "$doc" | sed 1d
  } >"$doc.new"
  mv "$doc.new" "$doc"
  local held
  held=$("$quenmark" inbox | wc -l)
  [ "$held" -eq "$1" ] || { echo "cli_bench: the owner holds $held tasks, not $1" >&2; exit 1; }
}

# The cost of starting the program at all, with no owner exchange, for comparison.
help=$(time_command --help | median_ms)
echo "no_owner_help_median_ms=$help"
for target in 1000 10000; do
  seed_profile "$target"
  add=$(time_command task add "Timed task" | median_ms)
  inbox=$(time_command inbox | median_ms)
  echo "tasks=$target runs=$runs task_add_median_ms=$add inbox_median_ms=$inbox"
done
