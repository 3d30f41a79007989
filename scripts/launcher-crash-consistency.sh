#!/usr/bin/env bash
# Kills VoxMenu (SIGKILL) at random moments while it saves its switches, RUNS
# times (200 unless given), on a virtual screen: a run clicks switches, waits
# for each save to show in orvena.ini (acknowledged), then clicks once more and
# kills. The file must then be whole and hold every acknowledged switch: as it
# was after the last acknowledged save, or with only the last clicked switch
# changed.
#   scripts/launcher-crash-consistency.sh [runs] [stage folder]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${ORVENA_ON_VIRTUAL_SCREEN:-}" ]; then
  ORVENA_ON_VIRTUAL_SCREEN=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi
runs="${1:-200}"
stage="$(realpath "${2:-build/default/stage}")"
work="$(mktemp -d)"
pid=""
# A failed run leaves no program behind.
trap 'if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
# VoxMenu finds its files beside itself: the program and what it writes are
# copied, the pictures linked.
for entry in "$stage"/*; do
  case "$(basename "$entry")" in
  VoxMenu | *.so | orvena.ini) cp -a "$entry" "$work/" ;;
  *) ln -s "$entry" "$work/" ;;
  esac
done
ini="$work/orvena.ini"
first="$(cat "$ini")"
mkdir -m 700 "$work/runtime"
# On the virtual screen, whatever platform the tests around ask for.
export QT_QPA_PLATFORM=xcb ORVENA_UNIT=tone:220 ORVENA_AUDIO=null ORVENA_MESSAGES=stderr \
  XDG_RUNTIME_DIR="$work/runtime"
# The switches' centres on the 800x600 screen, and the keys they save.
switch_y=(444 487 531)
switch_key=(splash usestat virtkbd)

fail() {
  echo "run $1: $2" >&2
  exit 1
}
# The text with one key's value turned over.
flipped() {
  sed -E "s/^($2)=on\$/\\1=__off/; s/^($2)=off\$/\\1=on/; s/^($2)=__off\$/\\1=off/" <<<"$1"
}
# Waits for orvena.ini to differ from the text given; false after 10 s.
await_change() {
  for _ in $(seq 200); do
    [ "$(cat "$ini")" != "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

for ((run = 1; run <= runs; run++)); do
  printf '%s\n' "$first" >"$ini"
  (cd "$work" && exec ./VoxMenu 2>>"$work/errors.log") &
  pid=$!
  timeout 30 xdotool search --sync --onlyvisible --name 'Орвена' >/dev/null ||
    fail "$run" "no window: $(tail -3 "$work/errors.log")"
  sleep 0.3  # the first showing lays the switches out
  acknowledged="$(cat "$ini")"
  for ((click = RANDOM % 4; click > 0; click--)); do
    i=$((RANDOM % 3))
    xdotool mousemove 66 "${switch_y[$i]}" click 1
    await_change "$acknowledged" || fail "$run" "switch ${switch_key[$i]} was not saved"
    [ "$(cat "$ini")" = "$(flipped "$acknowledged" "${switch_key[$i]}")" ] ||
      fail "$run" "saving ${switch_key[$i]} gave: $(cat "$ini")"
    acknowledged="$(cat "$ini")"
  done
  i=$((RANDOM % 3))
  xdotool mousemove 66 "${switch_y[$i]}" click 1
  sleep "$(printf '0.%03d' $((RANDOM % 60)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
  now="$(cat "$ini")"
  [ "$now" = "$acknowledged" ] || [ "$now" = "$(flipped "$acknowledged" "${switch_key[$i]}")" ] ||
    fail "$run" "orvena.ini is not a whole save: $now"
  rm -f "$ini".tmp-*  # a temporary file a kill left; the file itself is whole
done
echo "$runs kills while saving the switches, orvena.ini whole with every acknowledged switch"
