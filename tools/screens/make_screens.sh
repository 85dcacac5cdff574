#!/bin/sh
# Makes the screenshots in docs/screens/ with the headless program.
#
#   tools/screens/make_screens.sh [NAME...]
#
# Each NAME is one screenshot (docs/screens/NAME.png); without names, every one
# listed in READY. Each runs in a fresh data folder prepared with the records
# it needs, so the results do not depend on the saves of whoever runs it.
#
# Environment: BUILD (default build), MAZE (default $BUILD/maze), RESOURCES
# (default: the program's own), OUT (default docs/screens).
set -eu

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${BUILD:-$ROOT/build}
MAZE=${MAZE:-$BUILD/maze}
OUT=${OUT:-$ROOT/docs/screens}

# The shots whose screens exist today; the others can be asked for by name.
READY="tower_1 tower_37 stage_play stage_hint stage_tour stage_pause shop stage_result option option_language option_alarm tower_focus editor_stage editor_road editor_chooser editor_ask"
ALL="tower_1 tower_37 stage_play stage_hint stage_tour stage_pause shop stage_result option option_language option_alarm tower_focus editor_stage editor_road editor_chooser editor_ask"

# The headless clock is pinned to 2026-01-01 00:00:10 UTC (--clock below): in UTC
# that is the day the prepared "Bonus.txt" holds, so no daily bonus screen comes
# first, whatever today's date is.
export TZ=UTC

WORK=$(mktemp -d "${TMPDIR:-/tmp}/maze-screens-XXXXXX")
trap 'rm -rf "$WORK"' EXIT

# Four bytes of a 32-bit little-endian integer.
le32() {
  v=$1
  for shift in 0 8 16 24; do
    printf "\\$(printf '%03o' $(((v >> shift) & 255)))"
  done
}

# One star byte per stage number 0-399: stages below the one reached are
# cleared with 3, 2, 1, 3, ... stars; stage 0 does not exist.
stars() {
  reached=$1
  i=0
  while [ $i -lt 400 ]; do
    if [ $i -ge 1 ] && [ $i -lt "$reached" ]; then
      printf "\\$(printf '%03o' $((3 - (i - 1) % 3)))"
    else
      printf '\000'
    fi
    i=$((i + 1))
  done
}

# A data folder: English, sound on, terms agreed, today's bonus taken, and a
# progress record with the stage reached, the jewels and the selected stage.
prepare() {
  dir=$WORK/$1
  reached=$2
  jewels=$3
  mkdir -p "$dir"
  { le32 13; printf '\001'; } > "$dir/Option.txt"
  le32 2 > "$dir/Terms.txt"
  { le32 2026; le32 1; le32 1; } > "$dir/Bonus.txt"
  { le32 "$reached"; le32 "$jewels"; le32 "$reached"; stars "$reached"; le32 1; } > "$dir/Game.txt"
  # The option screens show a customer-service id and the date of a cloud snapshot.
  case $1 in
    option*)
      printf 'U000001\000\000\000\000\000\000' > "$dir/id.txt"
      { printf '12/24/2026 18:30'; head -c 112 /dev/zero; } > "$dir/Cloud.txt" ;;
  esac
  echo "$dir"
}

# shoot NAME REACHED JEWELS SCRIPT_TEXT: runs the script, then saves the last frame.
shoot() {
  name=$1
  dir=$(prepare "$name" "$2" "$3")
  printf '%s\n' "$4" > "$WORK/$name.script"
  # FLAGS (the program's extra flags) serves one shot only, whatever the shell keeps of it.
  flags=${FLAGS:-}
  FLAGS=
  set -- --headless --clock 2026-01-01T00:00:10 --data-dir "$dir" --lang en --offline --script "$WORK/$name.script" --screenshot "$OUT/$name.png" \
    $flags
  if [ -n "${RESOURCES:-}" ]; then set -- "$@" --resources "$RESOURCES"; fi
  if ! "$MAZE" "$@" > "$WORK/$name.log" 2>&1; then
    echo "make_screens: $name failed; its log:" >&2
    tail -n 20 "$WORK/$name.log" >&2
    return 1
  fi
  echo "$OUT/$name.png"
}

# Design units, y up. The tower opens scrolled to the current floor; a door of
# floor f sits 161 f lower than floor 0's, whose first door is at (118.5, 878)
# when the tower is not scrolled. The stage screen's pause button is at
# (115, 1105) and its hint button at (605, 1105); the tower's shop button at (625, 1075)
# and its option button at (90, 75). On the option screen the language button is at
# (442.8, 870.4) and the cloud save button at (277.2, 384).
run_one() {
  case $1 in
    tower_1) shoot tower_1 1 0 "wait 1.5" ;;
    tower_37) shoot tower_37 37 12 "wait 1.5" ;;
    # The first arrow key shows the keyboard's focus on the newest door; one more moves it left.
    tower_focus) shoot tower_focus 37 12 "wait 1.5
key down
key left
wait 0.2" ;;
    # Stage 1 from a fresh tower: the walls come in, the exits are toured, play starts.
    stage_play) shoot stage_play 1 3 "wait 1
tap 118.5 878
wait 8" ;;
    # Stage 30 opened directly: a hint bought, its trail still drawn 3 s later.
    stage_hint) FLAGS="--stage 30" shoot stage_hint 30 3 "wait 6
key hint
wait 3
shot $OUT/stage_hint.png
wait 0.1" ;;
    # Stage 400 opened directly, its tour running with the cue to skip it.
    stage_tour) FLAGS="--stage 400" shoot stage_tour 400 3 "wait 4" ;;
    stage_pause) shoot stage_pause 1 3 "wait 1
tap 118.5 878
wait 8
tap 115 1105
wait 0.5" ;;
    shop) shoot shop 5 40 "wait 1
tap 625 1075
wait 0.5" ;;
    option) shoot option 5 40 "wait 1
tap 90 75
wait 0.5" ;;
    option_language) shoot option_language 5 40 "wait 1
tap 90 75
wait 0.5
tap 442.8 870.4
wait 0.5" ;;
    # Offline (as every shot runs), a cloud save tells the player so.
    option_alarm) shoot option_alarm 5 40 "wait 1
tap 90 75
wait 0.5
tap 277.2 384
wait 0.5" ;;
    # Stage 1 played to its escape exit: up, right, up, right, up solve it. Other
    # drags, one a line, can be given in RESULT_SWIPES.
    stage_result)
      up="drag 360 500 360 600 0.05
wait 0.5"
      right="drag 360 500 460 500 0.05
wait 0.5"
      RESULT_SWIPES=${RESULT_SWIPES:-"$up
$right
$up
$right
$up"}
      shoot stage_result 1 3 "wait 1
tap 118.5 878
wait 8
$RESULT_SWIPES
wait 3" ;;
    # The editor (maze --editor): stage 37 as shipped, with no mode; the escape
    # road tool with its help text over a new 8 x 8 stage; the stage chooser.
    editor_stage) FLAGS="--editor --stage 37" shoot editor_stage 1 0 "wait 1.5" ;;
    editor_road)
      road=$(sed -e '/^shot /,$d' "$ROOT/tests/editor/scripts/make_stage.script")
      FLAGS="--editor --stage 5" shoot editor_road 1 0 "$road
tap 635 1114
wait 0.2" ;;
    editor_chooser) FLAGS="--editor" shoot editor_chooser 1 0 "wait 1
tap 396 1260
wait 0.5" ;;
    # Stage 37 with one cell's walls flipped ("사각형(반전)"), the band touched to
    # end the mode, then "나가기": the question before unsaved work is thrown away.
    editor_ask) FLAGS="--editor --stage 37" shoot editor_ask 1 0 "wait 1.5
tap 602 1054
tap 395 535
tap 600 1010
tap 455 1260
wait 0.5" ;;
    *)
      echo "make_screens: no shot named $1; the shots are: $ALL" >&2
      return 1 ;;
  esac
}

if [ ! -x "$MAZE" ]; then
  echo "make_screens: no program at $MAZE; build it first (cmake --build build --target maze_program assets)" >&2
  exit 1
fi
mkdir -p "$OUT"
[ $# -gt 0 ] || set -- $READY
status=0
for shot in "$@"; do
  run_one "$shot" || status=1
done
exit $status
