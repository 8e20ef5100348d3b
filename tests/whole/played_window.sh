#!/usr/bin/env bash
# A player at the real window. On a virtual display with a window manager, the game is started in a fresh
# player's folder and clicked through the opening and the tutorial; both callers at the gate are turned away, the
# master works the field and the first day is ended; Alt+F4 closes the window. The game must leave with status 0
# and a save from after the night, then start again on that save and leave with status 0 at SIGTERM.
#
#   played_window.sh GAME [PREFIX]
#
# GAME is the executable; with PREFIX, where it is installed, the game must say that it reads its assets and its
# typeface from there. Exits 77 when the virtual display cannot start. On a failure the screen and
# the logs are kept in ./played_window_failed, or in the folder that TOLLVANE_WINDOW_FAILED names.
# With TOLLVANE_WINDOW_SHOTS=DIR the screen after each click is drawn into DIR, to look at the game as played.
set -euo pipefail

game="$1"
prefix="${2:-}"
kept="$PWD/${TOLLVANE_WINDOW_FAILED:-played_window_failed}"
work="$(mktemp -d "${TMPDIR:-/tmp}/tollvane-window.XXXXXX")"
rm -rf "$kept"
pids=()
step="starting"

stop_all() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
}

finish() {
  local status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    mkdir -p "$kept"
    [ -n "${DISPLAY:-}" ] && import -window root "$kept/screen.png" 2>/dev/null || true
    cp "$work"/*.log "$kept/" 2>/dev/null || true
    cp -r "$work/data" "$kept/" 2>/dev/null || true
    echo "failed while $step; the screen and the logs are in $kept" >&2
    for log in "$work"/game-*.log; do
      [ -f "$log" ] && { echo "--- $(basename "$log")" >&2; tail -n 20 "$log" >&2; }
    done
  fi
  stop_all
  rm -rf "$work"
  exit "$status"
}
trap finish EXIT

fail() {
  echo "$*" >&2
  exit 1
}

# Polls until the command succeeds, for at most `seconds`.
wait_until() {
  local seconds="$1"
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# Sets `window` to the game's visible window. A search can meet a window that goes while it is asked about (and
# fail with BadWindow), so it is only asked again.
game_window_shown() {
  window="$(xdotool search --onlyvisible --class '^tollvane$' 2>/dev/null | head -n 1)" || true
  [ -n "$window" ]
}

# Where each thread of a game that does not leave is waiting, for the failure's logs.
stacks_of() {
  command -v gdb >/dev/null && gdb -p "$1" -batch -ex "thread apply all bt" >"$work/stacks.log" 2>&1 || true
}

# The same, polling every 20 ms, for what is timed.
wait_until_fast() {
  local seconds="$1"
  shift
  local deadline=$(($(date +%s%N) + seconds * 1000000000))
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.02
  done
}

saves_in() { grep -c "saved game" "$1" || true; }
more_saves() { [ "$(saves_in "$1")" -gt "$2" ]; }
has_line() { grep -q -- "$2" "$1"; }
gone() { ! kill -0 "$1" 2>/dev/null; }
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# A number at the top of the run kept in the player's preference store (the save is a JSON text inside it):
# "day" and "phase" are its first two fields.
saved() {
  grep -o "\\\\\"$1\\\\\": [0-9]*" "$work/data/tollvane/preferences.json" 2>/dev/null | head -n 1 | grep -o '[0-9]*$'
}

# The night has passed: the second morning (phase 0), or the first day waits on a judgement (phase 3) that the
# night's events brought, as some seasons' first night does.
night_passed() {
  case "$(saved day):$(saved phase)" in
    2:0) resumed="第 2 天 |.*| 现在 清晨来投 |" ;;
    1:3) resumed="第 1 天 |.*| 现在 裁断 |" ;;
    *) return 1 ;;
  esac
}

# --- the display: Xvfb picks a free number itself and writes it to the file.
for tool in xdotool xprop openbox import; do
  command -v "$tool" >/dev/null || fail "$tool is missing: tools/packages.txt installs it"
done
if ! command -v Xvfb >/dev/null; then
  echo "no Xvfb: the window cannot be played (tools/packages.txt installs it)" >&2
  exit 77
fi
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
if ! wait_until 20 test -s "$work/display"; then
  echo "Xvfb did not start: the window cannot be played" >&2
  cat "$work/xvfb.log" >&2
  exit 77
fi
export DISPLAY=":$(head -n 1 "$work/display")"

# A window manager, as on a desktop: it gives focus and turns Alt+F4 into the window's close request.
step="starting the window manager"
XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_until 20 wm_running || fail "openbox did not start"

mkdir -p "$work/data"
# OpenAL's null output: the game plays its sound to no device. A sanitizer build still stops at any error of
# memory or behaviour, but counts no leaks here: at a real window the system's D-Bus and OpenGL libraries leave
# blocks of their own at exit, and the game's own leaks are the headless tests' to find.
start_game() {
  local log="$1"
  step="starting the game"
  XDG_DATA_HOME="$work/data" ALSOFT_DRIVERS=null ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$game" >"$log" 2>&1 &
  game_pid=$!
  pids+=("$game_pid")
  window=""
  wait_until 30 game_window_shown || fail "no window of the game appeared"
  wait_until 30 has_line "$log" "GameManager initialized" || fail "the game did not finish starting"
  [ "$(xdotool getwindowname "$window")" = "棠溪垒" ] || fail "the window is titled $(xdotool getwindowname "$window")"
  xprop -id "$window" _NET_WM_ICON | grep -q "^_NET_WM_ICON(CARDINAL)" || fail "the window has no icon"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # Positions below are fractions of the 16:9 reference canvas, which fills a window of that shape.
  local off=$((WIDTH * 9 - HEIGHT * 16))
  [ "${off#-}" -le $((WIDTH * 9 / 50)) ] || fail "the window is ${WIDTH}x${HEIGHT}, not 16:9"
}

shots=0
shoot() {
  [ -n "${TOLLVANE_WINDOW_SHOTS:-}" ] || return 0
  shots=$((shots + 1))
  import -window root "$TOLLVANE_WINDOW_SHOTS/$(printf %02d "$shots") $step.png"
}

# Waits for the game to leave, the way that `how` says, with status 0.
expect_exit() {
  local how="$1" status=0
  if ! wait_until 20 gone "$game_pid"; then
    stacks_of "$game_pid"
    fail "the game did not leave $how (window $window; active $(xdotool getactivewindow 2>&1))"
  fi
  wait "$game_pid" || status=$?
  [ "$status" -eq 0 ] || fail "the game left with status $status $how"
}

# Clicks at a point of the canvas, given in thousandths of its width and height.
click() {
  local x=$(($1 * WIDTH / 1000)) y=$(($2 * HEIGHT / 1000))
  xdotool mousemove --window "$window" "$x" "$y" click 1
}

# Clicks, then waits for the save that the click must cause and for the screen that follows to settle.
click_and_save() {
  local log="$1" before
  step="$4"
  before="$(saves_in "$log")"
  click "$2" "$3"
  wait_until 15 more_saves "$log" "$before" || fail "no save after: $4"
  sleep 1.2
  shoot
}

# Clicks a button that only opens or closes a screen, and lets the screen's animation end.
click_and_settle() {
  step="$3"
  click "$1" "$2"
  sleep 1.2
  shoot
}

# --- the first start: a new season, played to the second morning.
first="$work/game-first.log"
start_game "$first"
if [ -n "$prefix" ]; then
  step="reading where the game reads from"
  has_line "$first" "Tollvane assets $prefix/share/tollvane/assets | fonts $prefix/share/tollvane/fonts/" ||
    fail "the game does not read its assets and its typeface from $prefix/share/tollvane"
fi
sleep 1
click_and_save "$first" 928 950 "skipping the opening"
for page in 1 2 3 4; do
  click_and_settle 650 721 "turning the tutorial's page $page"
done
click_and_save "$first" 650 721 "closing the tutorial"
for caller in first second; do
  click_and_settle 410 838 "asking the $caller caller at the gate"
  click_and_save "$first" 350 795 "turning the $caller caller away"
  click_and_settle 500 795 "closing the result of the $caller caller"
done
click_and_settle 175 123 "going to the field"
click_and_save "$first" 745 905 "working the field"
click_and_settle 500 795 "closing the result of the work"
click_and_settle 880 905 "going back from the field"
click_and_settle 890 843 "ending the day"
click_and_save "$first" 650 795 "calling the roll for the night"
step="reading the save"
wait_until 15 night_passed || fail "the save is of day $(saved day) in phase $(saved phase), not after the night"

# One Alt+F4 must be answered: the game has left within 2 s of it. How long it took is told, for
# tools/close_after_night.
step="closing the window with Alt+F4"
xdotool windowactivate --sync "$window"
pressed="$(date +%s%N)"
xdotool key --clearmodifiers alt+F4
if ! wait_until_fast 2 gone "$game_pid"; then
  stacks_of "$game_pid"
  fail "the game did not leave within 2 s of one Alt+F4 (window $window; active $(xdotool getactivewindow 2>&1))"
fi
echo "left $(( ($(date +%s%N) - pressed) / 1000000 )) ms after Alt+F4"
expect_exit "after Alt+F4"
night_passed || fail "after closing, the save is of day $(saved day) in phase $(saved phase)"

# --- the second start: the same season, resumed.
second="$work/game-second.log"
start_game "$second"
step="resuming"
has_line "$second" "auto-loaded save. $resumed" || fail "the second start did not resume the save: $resumed"
sleep 1
step="stopping with SIGTERM"
kill -TERM "$game_pid"
expect_exit "at SIGTERM"
echo "played, closed and resumed in ${SECONDS} s"
