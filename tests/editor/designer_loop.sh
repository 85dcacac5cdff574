#!/bin/sh
# The designer's loop with the real programs, headless:
#   1. maze --editor --stage 5 and a script make a new 8 x 8 stage and save it;
#   2. maze --stage 5 --stage-dir DATA/Maze plays the saved stage (and the
#      autoplay clears it with three stars) while the shipped files stay as they are;
#   3. stageinstall copies it into a stage folder after the pack's checks, and
#      refuses a copy whose target time is below its quickest clear;
#   4. the editor shares the stage as a code, which the game plays (--stage-code)
#      and which is refused cut short;
#   5. a second script tours the chooser, stage 37, the wheel, the turned
#      preview and "나가기", which asks first about the unsaved rotation.
#
#   designer_loop.sh MAZE STAGEINSTALL SCRIPTS WORK
set -eu
MAZE=$1 INSTALL=$2 SCRIPTS=$3 WORK=$4
rm -rf "$WORK"
mkdir -p "$WORK/out" "$WORK/refused"
fail() { echo "designer_loop: $*" >&2; exit 1; }

sed "s|SHOT_ROAD|$WORK/road.png|" "$SCRIPTS/make_stage.script" > "$WORK/make.script"
"$MAZE" --headless --editor --stage 5 --data-dir "$WORK/data" --script "$WORK/make.script" --log "$WORK/make.log" > /dev/null
grep -q "Maze_05_Color.txt file Saved!!" "$WORK/make.log" || fail "the editor did not save stage 5"
[ -s "$WORK/road.png" ] || fail "no screenshot of the new stage"
[ -s "$WORK/data/Maze/Maze_05.txt" ] || fail "no maze file in the editor's folder"

"$MAZE" --headless --stage 5 --stage-dir "$WORK/data/Maze" --data-dir "$WORK/try" --frames 240 --log "$WORK/try.log" > /dev/null
grep -q "파일 : $WORK/data/Maze/Maze_05.txt" "$WORK/try.log" || fail "the try did not read the editor's stage 5"
grep -q "칸수 : 8 x 8" "$WORK/try.log" || fail "the try did not build the 8 x 8 stage"
"$MAZE" --headless --stage-dir "$WORK/data/Maze" --data-dir "$WORK/auto" --autoplay 5 > "$WORK/auto.txt" 2> /dev/null
grep -q "stage 5: cleared.*3 stars" "$WORK/auto.txt" || fail "the autoplay did not clear the new stage 5 with three stars: $(cat "$WORK/auto.txt")"

"$INSTALL" 5 --from "$WORK/data/Maze" --to "$WORK/out" > "$WORK/install.txt" || fail "stageinstall refused the new stage"
for f in "$WORK/data/Maze/Maze_05.txt" "$WORK/out/Maze_05.txt" "$WORK/out/Maze_05_Color.txt"; do
  [ "$(stat -c %a "$f")" = 644 ] || fail "$f is mode $(stat -c %a "$f"), not readable by all"
done
cmp -s "$WORK/data/Maze/Maze_05.txt" "$WORK/out/Maze_05.txt" || fail "the copied maze file differs"
cmp -s "$WORK/data/Maze/Maze_05_Color.txt" "$WORK/out/Maze_05_Color.txt" || fail "the copied colour file differs"

# The same stage with a target time of 0 s is refused and nothing is copied.
mkdir -p "$WORK/slow"
cp "$WORK/data/Maze/Maze_05.txt" "$WORK/data/Maze/Maze_05_Color.txt" "$WORK/slow/"
printf '\000\000\000\000' | dd of="$WORK/slow/Maze_05.txt" bs=1 seek=24 conv=notrunc 2> /dev/null
if "$INSTALL" 5 --from "$WORK/slow" --to "$WORK/refused" 2> "$WORK/refused.txt"; then fail "a stage cleared slower than its target was copied"; fi
grep -q "below the quickest clear" "$WORK/refused.txt" || fail "the refusal gives no reason: $(cat "$WORK/refused.txt")"
[ -z "$(ls "$WORK/refused")" ] || fail "a refused stage left files behind"

# A share code: the editor copies stage 5's code ("코드", "코드 복사"; it is kept in
# Maze/Maze_05_Code.txt), the game plays it with --stage-code, and a code cut short is refused.
printf 'wait 1\ntap 280 1158\nwait 0.1\ntap 160 540\nwait 0.2\n' > "$WORK/code.script"
"$MAZE" --headless --editor --stage 5 --data-dir "$WORK/data" --script "$WORK/code.script" --log "$WORK/code.log" > /dev/null
[ -s "$WORK/data/Maze/Maze_05_Code.txt" ] || fail "the editor made no share code: $(grep -i 'code' "$WORK/code.log" | tail -3)"
code=$(cat "$WORK/data/Maze/Maze_05_Code.txt")
"$MAZE" --headless --stage-code "$code" --data-dir "$WORK/shared" --frames 240 --log "$WORK/shared.log" > /dev/null
grep -q "파일 : $WORK/shared/Code/Maze_05.txt" "$WORK/shared.log" || fail "the game did not play the shared stage"
cmp -s "$WORK/data/Maze/Maze_05.txt" "$WORK/shared/Code/Maze_05.txt" || fail "the shared stage is not the saved one"
if "$MAZE" --headless --stage-code "${code%??????}" --data-dir "$WORK/shared" --frames 1 2> "$WORK/badcode.txt" > /dev/null; then
  fail "a code cut short was opened"
fi
grep -q "damaged" "$WORK/badcode.txt" || fail "the refusal of a damaged code gives no reason: $(cat "$WORK/badcode.txt")"

sed -e "s|SHOT_CHOOSER|$WORK/chooser.png|" -e "s|SHOT_STAGE|$WORK/stage37.png|" -e "s|SHOT_TURNED|$WORK/turned.png|" \
  "$SCRIPTS/tour.script" > "$WORK/tour.script"
"$MAZE" --headless --editor --data-dir "$WORK/tour" --script "$WORK/tour.script" --log "$WORK/tour.log" > /dev/null
grep -q "m_Select_Stage : 37" "$WORK/tour.log" || fail "the chooser did not load stage 37"
grep -q 'Popup_Ask : "' "$WORK/tour.log" || fail "leaving with unsaved changes did not ask first"
grep -q "Game_Tool -> Scene_Main" "$WORK/tour.log" || fail "the editor did not leave for the tower"
for shot in chooser stage37 turned; do [ -s "$WORK/$shot.png" ] || fail "no screenshot $shot"; done
echo "designer_loop: passed"
