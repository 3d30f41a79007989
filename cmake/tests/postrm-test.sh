#!/usr/bin/env bash
# The package's postrm: a purge removes the access rules drvsetup installed
# (marked as ours on their first line) and leaves every other rule; a plain
# remove keeps them.
# usage: postrm-test.sh <postrm script>
set -euo pipefail
postrm="$1"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
rules="$root/etc/udev/rules.d"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

seed() {
  mkdir -p "$rules"
  printf '# Orvena-7 driver store package\n# Source: SiUSBXp.inf\nSUBSYSTEM=="tty"\n' > "$rules/70-oem1.rules"
  printf '# Orvena-7 driver store package\n' > "$rules/70-oem7.rules"
  printf '# another vendor\nSUBSYSTEM=="tty"\n' > "$rules/70-oem2.rules"
  printf '# Orvena-7 driver store package\n' > "$rules/99-local.rules"
}

seed
DPKG_ROOT="$root" "$postrm" remove
for f in 70-oem1 70-oem7 70-oem2 99-local; do
  [ -f "$rules/$f.rules" ] || fail "remove took $f.rules"
done

DPKG_ROOT="$root" "$postrm" purge
for f in 70-oem1 70-oem7; do
  [ ! -e "$rules/$f.rules" ] || fail "purge left our $f.rules"
done
for f in 70-oem2 99-local; do
  [ -f "$rules/$f.rules" ] || fail "purge took $f.rules, which is not a drvsetup rule"
done

rm -rf "$root/etc"
DPKG_ROOT="$root" "$postrm" purge || fail "purge without a rules folder failed"

exit "$failures"
