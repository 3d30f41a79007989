#!/usr/bin/env bash
# Start-up of the launcher beside a bare Qt window, under Xvfb, same run:
# exec -> first window mapped -> final picture on screen (the last change
# before the screen held still), at 1024x768 and 1920x1080, medians of N runs.
# The launcher runs from a copy of the stage with the splash switched off.
#   tools/bench/startup-bench.sh [--runs N] [--trace]
# --trace also records the files the launcher opens before its window maps
# (strace) and lists them by folder.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
runs=5
trace=0
while (($#)); do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --trace) trace=1; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
stage="$root/build/default/stage"
[ -x "$stage/VoxMenu" ] || { echo "no staged VoxMenu: run scripts/setup.sh" >&2; exit 1; }
for tool in Xvfb strace; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done

work="$(mktemp -d "$root/build/default/startup-bench.XXXXXX")"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The benchmark's own programs: the bare window and the watcher.
flags=(-O2 -Wall -Wextra -Werror -std=c++20)
g++ "${flags[@]}" -fPIC "$here/BareWindow.cpp" -o "$work/bare-window" \
  $(pkg-config --cflags --libs Qt6Widgets)
g++ "${flags[@]}" "$here/WindowWatch.cpp" -o "$work/window-watch" -lX11 -lXext
cp -a "$stage" "$work/stage"
printf '[setup]\nsplash=off\nvirtkbd=on\nusestat=on\n' >"$work/stage/orvena.ini"

start_xvfb() {  # size
  exec 3< <(Xvfb -displayfd 1 -screen 0 "${1}x24" -nolisten tcp 2>/dev/null & echo "pid $!"; wait)
  local line
  read -r line <&3; xvfb_pid="${line#pid }"
  read -r line <&3; export DISPLAY=":$line"
}
stop_xvfb() { kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""; }


median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

for size in 1024x768 1920x1080; do
  start_xvfb "$size"
  bare_m=(); bare_d=(); menu_m=(); menu_d=()
  for ((i = 1; i <= runs; i++)); do
    read -r m d _ < <("$work/window-watch" --settle-ms 1500 -- "$work/bare-window")
    bare_m+=("$m"); bare_d+=("$d")
    read -r m d _ < <(cd "$work/stage" && ORVENA_UNIT="tone:220" ORVENA_MESSAGES=stderr \
      "$work/window-watch" --settle-ms 1500 -- ./VoxMenu 2>/dev/null)
    menu_m+=("$m"); menu_d+=("$d")
    echo "$size run $i: bare ${bare_m[-1]} / ${bare_d[-1]} ms, VoxMenu ${menu_m[-1]} / ${menu_d[-1]} ms"
  done
  bm=$(printf '%s\n' "${bare_m[@]}" | median); bd=$(printf '%s\n' "${bare_d[@]}" | median)
  mm=$(printf '%s\n' "${menu_m[@]}" | median); md=$(printf '%s\n' "${menu_d[@]}" | median)
  printf '%s medians (%d runs): mapped  VoxMenu %6.0f ms  bare Qt %5.0f ms  ratio %4.1f\n' \
    "$size" "$runs" "$mm" "$bm" "$(echo "$mm / $bm" | bc -l)"
  printf '%s medians (%d runs): drawn   VoxMenu %6.0f ms  bare Qt %5.0f ms  ratio %4.1f\n' \
    "$size" "$runs" "$md" "$bd" "$(echo "$md / $bd" | bc -l)"
  if ((trace)) && [ "$size" = 1024x768 ]; then
    log="$work/openat.log"
    read -r _ _ mapped_epoch < <(cd "$work/stage" && ORVENA_UNIT="tone:220" ORVENA_MESSAGES=stderr \
      "$work/window-watch" --settle-ms 1500 -- strace -f -tt -e trace=openat -o "$log" ./VoxMenu \
      2>/dev/null)
    "$here/opened-before-map.sh" "$log" "$mapped_epoch" "$work/stage"
  fi
  stop_xvfb
done
