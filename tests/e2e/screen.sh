# What the end-to-end scripts share to read the real screen: sourced, with
# $work set to a folder of the script's own.

# On failure the screen is kept for whoever reads the log.
fail() {
  /usr/bin/import -window root "${TMPDIR:-/tmp}/tirages-e2e-failure.png" 2>/dev/null || true
  echo "FAIL: $*; screen saved in ${TMPDIR:-/tmp}/tirages-e2e-failure.png"
  # What the program printed says why it ended, when it did.
  [ -s "$work/out.log" ] && { echo "the program's output:"; tail -n 20 "$work/out.log"; }
  exit 1
}

# The colour of the screen pixel at x y, as "R,G,B".
pixel() {
  /usr/bin/import -window root "$work/screen.png"
  /usr/bin/convert "$work/screen.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}

# Waits (up to 10 s) until the pixel at x y has the colour wanted, or (with
# expect_other_pixel) any colour but the one given.
expect_pixel() {
  local x=$1 y=$2 wanted=$3 what=$4 seen=""
  for _ in $(seq 50); do
    seen=$(pixel "$x" "$y")
    [ "$seen" = "$wanted" ] && { echo "ok: $what ($seen)"; return 0; }
    sleep 0.2
  done
  fail "$what: colour $seen, expected $wanted"
}
expect_other_pixel() {
  local x=$1 y=$2 unwanted=$3 what=$4 seen=""
  for _ in $(seq 50); do
    seen=$(pixel "$x" "$y")
    [ "$seen" != "$unwanted" ] && { echo "ok: $what ($seen)"; return 0; }
    sleep 0.2
  done
  fail "$what: colour $seen"
}

# The first visible window of that name, looked for during 20 s. A search may
# fail on a window that went away while it was read (« BadWindow »: a program
# starting under Wine makes and drops windows): it is made again.
window() {
  local deadline=$((SECONDS + 20)) found
  while [ "$SECONDS" -lt "$deadline" ]; do
    # A program that ended shows no window.
    [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null && return 1
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
  return 1
}
# Starts $binary in the background ($pid) and waits for its window named like
# $1 ($launcher). An X server under load now and then refuses a connection:
# a program that ended so is started again.
start_program() {
  local logged
  for _ in 1 2 3 4 5; do
    logged=0
    [ -f "$work/out.log" ] && logged=$(wc -l <"$work/out.log")
    "$binary" >>"$work/out.log" 2>&1 &
    pid=$!
    launcher=$(window "$1") && return 0
    kill -0 "$pid" 2>/dev/null && return 1
    tail -n +$((logged + 1)) "$work/out.log" | grep -q "could not connect to display" || return 1
    echo "note: the X server refused the program a connection; it is started again"
  done
  return 1
}
origin() { xdotool getwindowgeometry --shell "$1" | awk -F= '/^[XY]=/{printf "%s ", $2} END {print ""}'; }
