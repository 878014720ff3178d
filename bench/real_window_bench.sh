#!/usr/bin/env bash
# The real window under Xvfb against a warm owner, at 10,000 generated tasks with their series'
# occurrences filled in (as the owner holds them) and at 100,000 plain tasks (no repeat rules):
#   bench/real_window_bench.sh [BUILD_DIR] [STARTS] [ADDS]
# BUILD_DIR (default build-release) holds ferrowin, quenmark and the helpers built from
# bench/tools. For each size a fresh temporary profile gets the generated plan as the owner's
# clock would leave it today (cli_bench.sh seeds its profiles the same way), its owner is
# started, and bench_window_session, on an Xvfb of its own, times:
#   start_to_first_frame_ms, start_to_plan_drawn_ms  from starting ferrowin to its first
#       frame and to the first frame that drew the plan (median of STARTS windows, default 3,
#       2 at 100,000);
#   view_switch_ms  each view the keys reach (Alt+3, 5, 6, 7, 8, 2, then Alt+1), from the
#       key's press until the window has drawn the frame after the one that took it;
#   outside_add_ms, add_visible_after_start_ms, add_visible_after_return_ms  ADDS (default 10)
#       `quenmark task add` of an Inbox task run while the window shows the Inbox: the add's
#       own time, and until the window drew a plan holding it, from the add's start and from
#       its return (medians; the worst after the return too), with window_cpu_per_add_ms the
#       window process's CPU time over that span (all its threads: the read, the frames and
#       llvmpipe's rasterising);
#   window_rss_*_mb  the window's resident memory after starting, after the views and after
#       the adds (window_hwm_mb its peak); owner_rss_mb and owner_hwm_mb the owner's;
#   reply_mb … decode_ms  the window's read of the whole plan split into its parts
#       (bench_desktop_read).
# Every process started here is stopped and every temporary folder removed at the end.
set -euo pipefail
build=$(realpath "${1:-build-release}")
starts=${2:-3}
adds=${3:-10}
for tool in quenmark ferrowin bench_plan_seed bench_window_session bench_desktop_read; do
  [ -x "$build/$tool" ] || { echo "real_window_bench: $build/$tool is missing (build the release tree first)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'stop_owners; rm -rf "$work"' EXIT
source "$(dirname "$0")/profiles.sh"

owner_memory() { # the owner's resident and peak memory: owner_rss_mb=… owner_hwm_mb=…
  local pid
  for pid in $(owner_pids); do
    awk '$1 == "VmRSS:" { rss = $2 } $1 == "VmHWM:" { hwm = $2 }
      END { printf "owner_rss_mb=%.1f owner_hwm_mb=%.1f\n", rss / 1024, hwm / 1024 }' "/proc/$pid/status"
  done
}

for size in "10000 held" "100000 plain"; do
  read -r tasks kind <<<"$size"
  options=(--settled)
  [ "$kind" = plain ] && options+=(--plain)
  seed_profile "$tasks" "${options[@]}"
  n=$starts
  [ "$tasks" -ge 100000 ] && [ "$n" -gt 2 ] && n=2
  label="window tasks=$tasks plan=$kind"
  echo "$label $("$build/bench_desktop_read" 5)"
  "$build/bench_window_session" "$build/ferrowin" "$build/quenmark" "$n" "$adds" "$label"
  echo "$label $(owner_memory)"
  stop_owners
done
