#!/usr/bin/env bash
# The game as `cmake --install` lays it out, in a prefix of its own: every file that it must carry is there and
# sound, the notices name every library that the programs load, and the installed game, played at a real
# window, reads its assets and its typeface from the prefix and not from the source tree.
#
#   installed_game.sh BUILD_DIR SOURCE_DIR
#
# Exits non-zero, 77, when the played part cannot start its virtual display; the layout is checked first.
set -euo pipefail

build="$1"
source_dir="$2"
here="$PWD"
prefix="$(mktemp -d "${TMPDIR:-/tmp}/tollvane-prefix.XXXXXX")"
trap 'rm -rf "$prefix"' EXIT

fail() {
  echo "$*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; fail "the install failed"; }
rm -f "$prefix.log"
cd "$prefix"

for file in bin/tollvane lib/tollvane/libtollvane_video.so share/tollvane/assets/resources/Tollvane/Config/manifest.json \
  share/tollvane/fonts/LXGWWenKai-Regular.ttf share/tollvane/fonts/LXGWWenKai-Bold.ttf share/tollvane/fonts/OFL.txt \
  share/applications/tollvane.desktop share/doc/tollvane/COPYRIGHT share/doc/tollvane/LIBRARIES; do
  [ -s "$file" ] || fail "$file is missing or empty"
done
[ -x bin/tollvane ] || fail "bin/tollvane cannot be run"

# Every asset of the source tree, and nothing else, went into the prefix.
diff -r "$source_dir/assets" share/tollvane/assets >/dev/null ||
  fail "share/tollvane/assets differs from the game's assets"

# The typeface's licence travels with it in full, ending where the OFL ends.
grep -q "SIL OPEN FONT LICENSE Version 1.1" share/tollvane/fonts/OFL.txt || fail "OFL.txt is not the OFL"
grep -q "OTHER DEALINGS IN THE FONT SOFTWARE" share/tollvane/fonts/OFL.txt || fail "OFL.txt is cut short"

# Each library that the game or its video module loads is named in LIBRARIES by the file that is loaded; the C
# and C++ runtimes come with the system, and the sanitizers' only with a build made to test.
for program in bin/tollvane lib/tollvane/libtollvane_video.so; do
  while read -r library; do
    case "$library" in libc.so.* | libm.so.* | libstdc++.so.* | libgcc_s.so.* | libasan.so.* | libubsan.so.*) continue ;; esac
    grep -qF "($library)" share/doc/tollvane/LIBRARIES || fail "LIBRARIES does not name $library, which $program loads"
  done < <(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
done

entry=share/applications/tollvane.desktop
desktop-file-validate "$entry" || fail "$entry is not a valid desktop entry"
grep -qx "Name=棠溪垒" "$entry" || fail "$entry does not name the game 棠溪垒"
grep -qx "Exec=$prefix/bin/tollvane" "$entry" || fail "$entry does not start $prefix/bin/tollvane"
grep -qx "Icon=tollvane" "$entry" || fail "$entry does not use the icon tollvane"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 24 32 48 64 128 256; do
  icon="share/icons/hicolor/${size}x${size}/apps/tollvane.png"
  [ -s "$icon" ] || fail "$icon is missing"
  read -r width height < <(od -An -j16 -N8 -tu1 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "$icon is ${width}x${height}"
done

cd "$here"
TOLLVANE_WINDOW_FAILED=installed_game_failed "$source_dir/tests/whole/played_window.sh" "$prefix/bin/tollvane" "$prefix"
