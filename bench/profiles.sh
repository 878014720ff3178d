# Temporary profiles served by warm owners, for the benchmarks that run whole programs
# (cli_bench.sh, real_window_bench.sh); sourced once $build (the build directory) and $work
# (a temporary folder of the benchmark's) are set. The profile lives under $work/local, the
# data folder every program started from here is given.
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

# The generated plan's first task id: its projects (one per 100 tasks and one more), 8 habits
# and 4 board columns take the ids before it.
first_task_id() { echo $(($1 / 100 + 1 + 8 + 4 + 1)); }

seed_profile() { # seed_profile COUNT [bench_plan_seed options…]: a fresh profile whose plan is the generated one
  local count=$1
  shift
  stop_owners
  rm -rf "$LOCALAPPDATA"
  "$build/quenmark" inbox >/dev/null
  stop_owners
  "$build/bench_plan_seed" "$@" "$count" "$profile/workspace.json"
  local last=$(($(first_task_id "$count") + count - 1))
  "$build/quenmark" task get "$last" >/dev/null || { echo "bench: the owner does not hold task $last" >&2; exit 1; }
}
