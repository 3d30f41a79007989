#!/usr/bin/env bash
# The files a traced start-up opened before its window mapped, counted by
# folder (below the stage folder), largest count first.
#   tools/bench/opened-before-map.sh strace.log mapped_epoch_seconds stage_folder
set -euo pipefail
log="$1"
mapped="$2"
stage="$3"
# strace -tt prints the time of day; compare it with the map's time of day.
mapped_tod=$(date -d "@$mapped" +%H:%M:%S.%N | cut -c1-15)
awk -v cut="$mapped_tod" -v stage="$stage/" '
  $2 < cut && /openat\(/ && !/ENOENT/ {
    if (match($0, /"[^"]*"/)) {
      path = substr($0, RSTART + 1, RLENGTH - 2)
      sub("^" stage, "", path)
      n = split(path, part, "/")
      folder = (path ~ /^\//) ? part[2] "/" part[3] : (n > 1 ? part[1] "/" part[2] : ".")
      if (path !~ /^\//) { count[folder]++; total++ } else { sys++ }
    }
  }
  END {
    printf "opened before the window mapped: %d files of the stage, %d of the system\n", total, sys
    for (f in count) printf "%6d  %s\n", count[f], f | "sort -rn"
  }' "$log"
