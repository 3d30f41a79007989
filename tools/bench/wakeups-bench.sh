#!/usr/bin/env bash
# Wakeups per second (voluntary context switches of every thread, from
# /proc/<pid>/task/*/status) and per cent of a core, for 10 s of each
# exercise shown on a real X server (its own Xvfb), through the host
# benchmark's lesson: one line per exercise with the process's figures and
# its three busiest threads.
#   tools/bench/wakeups-bench.sh [--screen 1920x1080] [--types '24|25']
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
screen=1920x1080
types='[0-9]+'
while (($#)); do
  case "$1" in
    --screen) screen="$2"; shift 2 ;;
    --types) types="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
stage="$root/build/default/stage"
bench="$root/build/default/Exers/host/tests/host_benchmark"
[ -x "$bench" ] || { echo "no host_benchmark: run scripts/setup.sh" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing" >&2; exit 1; }
# The lesson knows two screens: the design size and full HD.
case "$screen" in
  1920x1080) width=1920 ;;
  800x600) width=800 ;;
  *) echo "screen is 1920x1080 or 800x600" >&2; exit 2 ;;
esac

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
exec 3< <(Xvfb -displayfd 1 -screen 0 "${screen}x24" -nolisten tcp 2>/dev/null & echo "pid $!"; wait)
read -r line <&3; xvfb_pid="${line#pid }"
read -r line <&3; export DISPLAY=":$line"

(cd "$stage" && ORVENA_UNIT="${ORVENA_UNIT:-tone:220}" ORVENA_AUDIO=null QT_QPA_PLATFORM=xcb \
  "$bench" --benchmark_filter="DuringAnExercise/type:($types)/screen:$width/" \
  --benchmark_format=json 2>/dev/null) >"$work/result.json"

python3 - "$work/result.json" <<'EOF'
import json, sys
rows = json.load(open(sys.argv[1]))["benchmarks"]
print(f"{'exercise':32} {'wakeups/s':>9} {'cpu %':>6}  busiest threads (wakeups/s)")
worst = 0.0
for row in rows:
    if "error_message" in row:
        print(f"{row.get('label', row['name']):32} skipped: {row['error_message']}")
        continue
    threads = {k[len("wakeups/s_"):]: v for k, v in row.items()
               if k.startswith("wakeups/s_") and k != "wakeups/s_process"}
    busiest = sorted(threads.items(), key=lambda kv: -kv[1])[:3]
    total = row["wakeups/s_process"]
    worst = max(worst, total)
    print(f"{row.get('label', row['name']):32} {total:9.1f} {row['cpu%_process']:6.2f}  "
          + ", ".join(f"{name} {value:.0f}" for name, value in busiest))
print(f"most wakeups/s of any exercise: {worst:.1f}")
EOF
