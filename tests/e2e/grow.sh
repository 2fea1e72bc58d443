#!/usr/bin/env bash
# What a player sees, on the real program on a real X server with a window
# manager: a draw of eleven letters laid whole on the tiles, the training
# screen maximised and scaled, « dénommer » typed with its accent and judged
# right, and at the next start the list trained last back with « Continuer »,
# its training screen as large as it was left.
#
#   grow.sh BINARY    (under xvfb-run; needs openbox, setxkbmap, xdotool and ImageMagick)
set -euo pipefail
export LC_ALL=C.UTF-8
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=
openbox 2>/dev/null &
manager=$!
# The window manager is ready once it names itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
trap 'kill "$pid" "$manager" 2>/dev/null || true; cat "$work/out.log" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
export XDG_DATA_HOME="$work/share"

source "$here/screen.sh"
# Under a window manager, where a window's inside is on the screen.
origin() { xwininfo -id "$1" | awk '/Absolute upper-left [XY]:/ {printf "%s ", $4} END {print ""}'; }

peach="255,224,192"
yellow="255,255,128"
green="128,255,128"
tile="192,192,255"
printf 'ACDEGHILRUV;DIVULGACHER\r\n' >"$work/longue.txt"
printf 'DEEMMNOR;DENOMMER\r\nEDEMMNOR;DENOMMER\r\n' >"$work/mes mots.txt"

start() {
  start_program '^Bienvenue :o\)$' || fail "the launcher did not show"
  read -r lx ly < <(origin "$launcher")
  expect_pixel $((lx + 10)) $((ly + 60)) "$peach" "the launcher is painted"
}
# Types a list's path into the launcher's box (pixels 80,88) and clicks LANCER (112,120).
lancer() {
  xdotool mousemove $((lx + 100)) $((ly + 98)) click 1
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool mousemove $((lx + 152)) $((ly + 132)) click 1
  training=$(window '^ENTRAINEMENT SCRABBLE') || fail "the training screen did not show"
  read -r tx ty < <(origin "$training")
}
# A place of the training screen at its drawn size (pixels x y), as the
# screen now stands: scaled by the smaller ratio to 591 x 520, on the left,
# centred up and down.
scaled() {
  read -r tx ty < <(origin "$training")
  read -r width height < <(size "$training")
  awk -v w="$width" -v h="$height" -v x="$1" -v y="$2" -v tx="$tx" -v ty="$ty" 'BEGIN {
    f = w / 591 < h / 520 ? w / 591 : h / 520
    printf "%d %d\n", tx + x * f, ty + (h - 520 * f) / 2 + y * f }'
}
# « Sommaire » (pixels 504,472, 81x33).
sommaire() {
  xdotool mousemove $(scaled 544 488) click 1
  window '^Bienvenue :o\)$' >/dev/null || fail "« Sommaire » did not show the launcher"
}
size() { xdotool getwindowgeometry --shell "$1" | awk -F= '/^(WIDTH|HEIGHT)=/{printf "%s ", $2} END {print ""}'; }

start
lancer "$work/longue.txt"
# Eleven tiles, from twips 2325 (pixel 155) rightwards: the first stands left
# of where a row of nine begins (pixel 200).
expect_pixel $((tx + 158)) $((ty + 395)) "$tile" "a draw of eleven letters gets a tile a letter"
xdotool type --delay 20 "divulgacher"
xdotool key F12
expect_pixel $((tx + 117)) $((ty + 49)) "$green" "DIVULGACHER is right"
xdotool mousemove $((tx + 544)) $((ty + 488)) click 1 # « Sommaire » (pixels 504,472)
window '^Bienvenue :o\)$' >/dev/null || fail "« Sommaire » did not show the launcher"

lancer "$work/mes mots.txt"
# A double click on the title bar, just above the window's inside, maximises it.
read -r width height < <(size "$training")
xdotool mousemove $((tx + width / 2)) $((ty - 8)) click --repeat 2 --delay 80 1
for _ in $(seq 50); do
  read -r width height < <(size "$training")
  [ "$width" -gt 1000 ] && break
  sleep 0.2
done
[ "$width" -gt 1000 ] || fail "the training screen did not maximise: $width x $height"
# Answer boxes 0 and 1 (pixels 112,40 and 112,72) near their top left
# corner, clear of their text.
answer0=$(scaled 115 43)
answer1=$(scaled 115 75)
expect_pixel $answer0 "$yellow" "maximised ($width x $height), the first answer box is the current one"
# As on a French keyboard, where é is a key of its own (the 2 key).
setxkbmap fr
xdotool type --delay 20 "d"
xdotool key eacute
xdotool type --delay 20 "nommer"
setxkbmap us
xdotool key Down
xdotool type --delay 20 "zzz"
xdotool key F12
expect_pixel $answer0 "$green" "« dénommer » typed with its accent is right"
expect_pixel $answer1 "255,128,128" "the other answer is wrong"
sommaire
xdotool mousemove $((lx + 296)) $((ly + 232)) click 1 # « Quitter »
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end"

start
# « Continuer » beside LANCER (pixels 200,120), with nothing typed.
expect_other_pixel $((lx + 240)) $((ly + 132)) "$peach" "the list trained last is back, with « Continuer »"
xdotool mousemove $((lx + 240)) $((ly + 132)) click 1
training=$(window '^ENTRAINEMENT SCRABBLE') || fail "« Continuer » did not show the training screen"
read -r width height < <(size "$training")
[ "$width" -gt 1000 ] || fail "the training screen opened at $width x $height, not as it was left"
echo "ok: « Continuer » takes the training up in a window as large as it was left ($width x $height)"
