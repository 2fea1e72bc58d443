#!/usr/bin/env bash
# Makes the screenshots of the players' guide (docs/guide.md) from the real
# program, on an X server of its own with a window manager, so that they are
# made again whenever the screens change:
#
#   bash scripts/guide-shots.sh [BINARY]     (BINARY: build/src/tirages by default)
#
# Needs what the tests need (scripts/install-deps.sh): Xvfb, openbox, xdotool,
# ImageMagick. Writes docs/images/*.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${1:-$root/build/src/tirages}")
if [ -z "${TIRAGES_GUIDE_DISPLAY:-}" ]; then
  exec env TIRAGES_GUIDE_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$binary"
fi
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
images=$root/docs/images
work=$(mktemp -d)
mkdir -p "$images"
cd "$work"
export XDG_DATA_HOME="$work/share" # a first run
openbox 2>/dev/null &
manager=$!
pid=
trap 'kill "$pid" "$manager" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
# A window with its frame, as the player sees it.
shot() {
  sleep 0.6 # painted
  import -frame -window "$(window "$1")" "$images/$2.png"
  echo "docs/images/$2.png"
}
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

"$binary" >"$work/out.log" 2>&1 &
pid=$!
launcher=$(window '^Bienvenue :o\)$')
shot '^Bienvenue :o\)$' launcher
click "$launcher" 100 93 # the list box
xdotool key ctrl+a
xdotool type --delay 20 "5 lettres"
click "$launcher" 150 125 # LANCER
training=$(window '^ENTRAINEMENT SCRABBLE')
xdotool windowmove "$training" 40 40
shot '^ENTRAINEMENT SCRABBLE' training
xdotool key F12
click "$training" 117 49 # the first answer box, its draw on the tiles
shot '^ENTRAINEMENT SCRABBLE' corrected
xdotool windowsize "$training" 1240 900
shot '^ENTRAINEMENT SCRABBLE' maximised
xdotool windowsize "$training" 591 520
click "$training" 544 488 # « Sommaire »
launcher=$(window '^Bienvenue :o\)$')
shot '^Bienvenue :o\)$' launcher-kept
click "$launcher" 72 232 # « Statistiques »
statistics=$(window '^Statistiques$')
shot '^Statistiques$' statistics
xdotool key Escape
click "$launcher" 177 232 # « Sauvegarde… »
shot '^Sauvegarde$' carry
xdotool key Escape

# The exercises trained, then a review the next day: it mixes them.
for exercise in "Rallonges" "Scrabble ou pas ?" "Joker - 7 lettres"; do
  click "$launcher" 100 93 # the list box
  xdotool key ctrl+a
  xdotool type --delay 20 "$exercise"
  click "$launcher" 150 125 # LANCER
  training=$(window '^ENTRAINEMENT SCRABBLE')
  sleep 1
  xdotool key F12
  click "$training" 544 488 # « Sommaire »
  launcher=$(window '^Bienvenue :o\)$')
done
kill "$pid"
wait "$pid" 2>/dev/null || true
faketime -f "+1d" "$binary" >>"$work/out.log" 2>&1 &
pid=$!
launcher=$(window '^Bienvenue :o\)$')
sleep 1
click "$launcher" 297 62 # « Réviser »
training=$(window '^Révisions')
xdotool windowmove "$training" 40 40
shot '^Révisions' review
