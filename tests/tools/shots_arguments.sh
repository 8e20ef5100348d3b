#!/usr/bin/env bash
# The screenshot tool asked for its help, or handed an option it does not know, answers with its usage and writes
# nothing where it runs; handed a folder and a shot's name, it writes that shot alone.
#
#   shots_arguments.sh SHOTS
set -euo pipefail

shots="$(realpath "$1")"
work="$(mktemp -d "${TMPDIR:-/tmp}/tollvane-shots.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
  echo "$*" >&2
  exit 1
}

# Runs the tool with the given arguments, expecting the status and nothing left in the folder it ran in.
expect_refused() {
  local wanted="$1"
  shift
  local status=0
  timeout 10 "$shots" "$@" >out.txt 2>err.txt || status=$?
  [ "$status" -eq "$wanted" ] || fail "tollvane_shots $* left with $status, not $wanted: $(tail -n 3 err.txt)"
  grep -q '^usage: tollvane_shots' out.txt err.txt || fail "tollvane_shots $* printed no usage"
  rm -f out.txt err.txt
  [ -z "$(ls -A)" ] || fail "tollvane_shots $* wrote $(ls -A)"
}

expect_refused 0 --help
expect_refused 0 -h
expect_refused 2 --bogus
expect_refused 2 -o shots
expect_refused 2 --size 1280x720 --help
expect_refused 2 --size 1280x720 -shots
expect_refused 2 --size big shots
expect_refused 2 --size
expect_refused 2

"$shots" --help >help.txt
grep -qx '  opening_beat1' help.txt || fail "the help does not list the shots"

timeout 120 "$shots" --size 640x360 shots opening_beat1 >shot.log 2>&1 || fail "no shot was written: $(tail -n 3 shot.log)"
[ "$(ls -A shots)" = "opening_beat1.png" ] || fail "one named shot wrote $(ls -A shots)"
