#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user gets from
# it: the layout, libraries that resolve, desktop files, and per-user working
# folders that two users do not share.
# usage: install-test.sh <build folder> <sqlite3>
set -euo pipefail
build="$1"
sqlite3="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix with space"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_file() { [ -e "$prefix/$1" ] || fail "missing $1"; }
expect_none() { [ ! -e "$prefix/$1" ] || fail "should not be installed: $1"; }

cmake --install "$build" --prefix "$prefix" > "$tmp/install.log"

programs="lib/orvena-7"
data="share/orvena-7"
for f in "$programs/VoxMenu" "$programs/sessreport/sessreport" "$programs/drvsetup" \
         "$programs/drvstore" "$programs/SiUSBXp.inf" "$programs/libVoxSound.so" \
         "$data/schema.sql" "$data/defaults/orvena.ini" "$data/defaults/user_data" \
         "$data/Orvena-7 v1.4.chm" "$data/help/Orvena-7 v1.4/index.html" "$data/JPG/MainMenu.bmp" \
         "$data/forms/drvsetup/Image1.bmp" "$data/icons/256/orvena-7.png" \
         bin/orvena-7 bin/orvena-7-report \
         share/applications/orvena-7.desktop share/applications/orvena-7-report.desktop \
         share/applications/orvena-7-drvsetup.desktop share/metainfo/org.orvena7.Orvena7.metainfo.xml \
         share/polkit-1/actions/org.orvena7.drvsetup.policy share/icons/hicolor/scalable/apps/orvena-7.svg; do
  expect_file "$f"
done
for size in 48 64 128 256; do expect_file "share/icons/hicolor/${size}x${size}/apps/orvena-7.png"; done
# Writable files belong to the working folder only.
for f in "$data/orvena.ini" "$data/sessreport" "$data/unit.conf" "$programs/orvena.ini" \
         "$programs/sessreport/user_data" "$data/.assets-stamp"; do
  expect_none "$f"
done

for program in VoxMenu sessreport/sessreport drvsetup drvstore; do
  if ldd "$prefix/$programs/$program" | grep -q "not found"; then
    fail "$program: $(ldd "$prefix/$programs/$program" | grep "not found" | tr '\n' ' ')"
  fi
done

policy="$prefix/share/polkit-1/actions/org.orvena7.drvsetup.policy"
grep -qF ">$prefix/$programs/drvsetup<" "$policy" || fail "policy does not name the installed drvsetup"
grep -qF "Exec=pkexec $prefix/$programs/drvsetup" "$prefix/share/applications/orvena-7-drvsetup.desktop" \
  || fail "drvsetup's menu entry does not start the installed drvsetup through pkexec"

# Two users, each with a working folder of their own, made on first start.
report="$prefix/bin/orvena-7-report"
for user in anna boris; do
  XDG_DATA_HOME="$tmp/$user" "$report" -sql \
    "INSERT INTO min_stats (exercise_text, full_text) VALUES ('Мельница', '$user')" \
    || fail "sessreport -sql failed for $user"
done
for user in anna boris; do
  db="$tmp/$user/orvena-7/sessreport/user_data"
  rows="$("$sqlite3" "$db" "SELECT group_concat(full_text) FROM min_stats" 2>&1)" || true
  [ "$rows" = "$user" ] || fail "$user's database holds '$rows'"
  [ -f "$tmp/$user/orvena-7/orvena.ini" ] || fail "$user has no orvena.ini"
  [ -f "$tmp/$user/orvena-7/sessreport/sql_log.txt" ] || fail "$user's sql_log.txt is not in the working folder"
done
# A second start keeps the lesson.
XDG_DATA_HOME="$tmp/anna" "$report" -sql "SELECT 1" || fail "second start failed"
rows="$("$sqlite3" "$tmp/anna/orvena-7/sessreport/user_data" "SELECT count(*) FROM min_stats")"
[ "$rows" = 1 ] || fail "the second start lost anna's row ($rows rows)"
cmp -s "$prefix/$data/defaults/user_data" "$build/defaults/user_data" || fail "defaults changed by a start"

# The installed store tool reads the installed package.
out="$(ORVENA_DRIVER_STORE_ROOT="$tmp/store" "$prefix/$programs/drvstore" -i -a "$prefix/$programs/SiUSBXp.inf" | tail -1)"
[ "${out##*:}" = " 1" ] || fail "drvstore did not install the package: $out"

if [ "$failures" -ne 0 ]; then
  echo "$failures problem(s)" >&2
  exit 1
fi
echo "installed layout ok"
