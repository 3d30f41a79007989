#!/usr/bin/env bash
# Kills sessreport (SIGKILL) at random moments while it saves, RUNS times
# (200 unless given): after each kill the database must pass
# PRAGMA integrity_check, every statement it acknowledged (exit status 0) must
# be stored, and sql_log.txt must hold one whole statement.
#   scripts/crash-consistency.sh [runs] [stage folder]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-200}"
stage="$(realpath "${2:-build/default/stage}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/sessreport"
cp "$stage/sessreport/sessreport" "$stage/sessreport/user_data" "$work/sessreport/"
cp "$stage"/*.so "$work/"
db="$work/sessreport/user_data"
log="$work/sessreport/sql_log.txt"
filler="$(printf 'x%.0s' {1..4000})"  # a longer write, a wider window to die in
acknowledged=()
fail() {
  echo "run $1: $2" >&2
  exit 1
}
for ((run = 1; run <= runs; run++)); do
  "$work/sessreport/sessreport" -sql \
    "INSERT INTO min_stats (exercise_int, exercise_text, note) VALUES ($run, 'crash', '$filler')" &
  pid=$!
  sleep "$(printf '0.%03d' $((RANDOM % 150)))"
  kill -KILL "$pid" 2>/dev/null || true
  if { wait "$pid"; } 2>/dev/null; then acknowledged+=("$run"); fi
  [ "$(sqlite3 "$db" 'PRAGMA integrity_check')" = ok ] || fail "$run" "integrity_check failed"
  if [ -e "$log" ]; then
    text="$(cat "$log")"
    [[ $text == INSERT*"'$filler')" ]] || fail "$run" "sql_log.txt is cut: ${#text} bytes"
  fi
done
for run in "${acknowledged[@]}"; do
  [ "$(sqlite3 "$db" "SELECT count(*) FROM min_stats WHERE exercise_int = $run")" = 1 ] ||
    fail "$run" "an acknowledged record is missing"
done
echo "$runs kills, ${#acknowledged[@]} saves acknowledged and stored, database and log whole"
