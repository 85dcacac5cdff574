#!/bin/sh
# The real program at start-up: resources checked before anything runs, a data
# folder that cannot be written warned about, the headless clock's day, and a
# headless run that waits for the network.
# Usage: program_start_test.sh MAZE CONFIG_SERVER SOURCE_DIR SCRATCH
maze=$1 server_bin=$2 source=$3 scratch=$4
status=0
fail() { echo "FAIL: $*"; status=1; }
rm -rf "$scratch" && mkdir -p "$scratch"

# No resources: a clear message, a failing status, and no save touched.
"$maze" --headless --frames 30 --resources "$scratch/nowhere" --data-dir "$scratch/no-res" 2> "$scratch/err.txt"
s=$?
[ $s -ne 0 ] || fail "a missing resource folder exits with status 0"
grep -q "cannot start" "$scratch/err.txt" || fail "no message for a missing resource folder: $(cat "$scratch/err.txt")"
[ -z "$(ls -A "$scratch/no-res" 2>/dev/null)" ] || fail "saves were written without resources: $(ls "$scratch/no-res")"

# A resource folder without its sprite sheet is as bad.
mkdir -p "$scratch/half/IMG" && echo x > "$scratch/half/IMG/Text_Data.txt"
"$maze" --headless --frames 30 --resources "$scratch/half" --data-dir "$scratch/half-data" 2> "$scratch/err.txt"
[ $? -ne 0 ] || fail "a resource folder without the sprite sheet exits with status 0"
grep -q "IMG_00.plist" "$scratch/err.txt" || fail "the missing sprite sheet is not named: $(cat "$scratch/err.txt")"

# A data folder that cannot be written: a warning, and the game still runs.
echo file > "$scratch/a-file"
"$maze" --headless --frames 30 --data-dir "$scratch/a-file/data" 2> "$scratch/err.txt"
[ $? -eq 0 ] || fail "an unwritable data folder stops the game"
grep -q "warning: the data folder" "$scratch/err.txt" || fail "no warning for an unwritable data folder: $(cat "$scratch/err.txt")"

# An autoplay plays in a folder of its own: the data folder keeps exactly what it held.
mkdir -p "$scratch/autoplay" && printf keep > "$scratch/autoplay/Game.txt"
"$maze" --headless --autoplay 1-2 --data-dir "$scratch/autoplay" > "$scratch/autoplay.out" 2>&1 ||
  fail "an autoplay of stages 1-2 failed: $(tail -3 "$scratch/autoplay.out")"
[ "$(ls -A "$scratch/autoplay")" = "Game.txt" ] && [ "$(cat "$scratch/autoplay/Game.txt")" = keep ] ||
  fail "an autoplay changed its data folder: $(ls -A "$scratch/autoplay")"

# A window's start logs its phases with the first frame; after it (the splash shows no picture and no text)
# the sprite sheet is made a texture and fontconfig started, so that the first screen's first frame starts
# no fontconfig of its own.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$maze" --size 720x1280 --frames 4 --data-dir "$scratch/window" \
  --log "$scratch/window.log" 2> /dev/null || fail "a window run on SDL's dummy driver failed"
grep -q "Start-up: .* to the first frame: resources .*, window .*, first frame" "$scratch/window.log" ||
  fail "no start-up phases with the first frame: $(grep Start-up "$scratch/window.log")"
made=$(sed -n "s/.*after the first frame, .* ms making what the first screen draws first: of it textures \([0-9.]*\) ms, fonts' start \([0-9.]*\) ms.*/\1 \2/p" "$scratch/window.log")
echo "$made" | awk 'NF == 2 && $1 > 0 && $2 > 0 { ok = 1 } END { exit !ok }' ||
  fail "the sprite sheet and fontconfig are not made after the first frame: $(grep Start-up "$scratch/window.log")"
grep -q "first screen's first frame: .* fonts' start 0.0 ms" "$scratch/window.log" ||
  fail "the first screen's first frame starts fontconfig: $(grep Start-up "$scratch/window.log")"

# The headless calendar: the given day with --clock, else today's.
bonus_date() { od -An -t d4 -N 12 "$1/Bonus.txt" | tr -s ' ' | sed 's/^ //'; }
"$maze" --headless --frames 60 --clock 2026-06-01T09:00:00 --data-dir "$scratch/pinned" 2> /dev/null
[ "$(bonus_date "$scratch/pinned")" = "2026 6 1" ] || fail "--clock 2026-06-01: the bonus day is $(bonus_date "$scratch/pinned")"
"$maze" --headless --frames 60 --data-dir "$scratch/today" 2> /dev/null
today=$(date +'%Y %m %d' | awk '{ printf "%d %d %d", $1, $2, $3 }')
[ "$(bonus_date "$scratch/today")" = "$today" ] || fail "the headless bonus day is $(bonus_date "$scratch/today"), not today ($today)"
"$maze" --headless --frames 1 --clock 2026-02-30T09:00:00 2> "$scratch/err.txt"
[ $? -eq 2 ] && grep -q -- "--clock" "$scratch/err.txt" || fail "a day that does not exist is taken by --clock"

# A slow server: the configuration takes 1.5 s of wall time, yet within the
# first 30 frames the download settles and the splash moves on, as on any machine.
game_id=$(sed -n 's/.*"game_id": *"\([0-9a-f]*\)".*/\1/p' "$source/online/Online_Setting.json")
printf '{"game_id": "%s", "config_delay_ms": 1500}\n' "$game_id" > "$scratch/slow.json"
"$server_bin" --port 0 --data "$scratch/slow.json" > "$scratch/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 50); do grep -q listening "$scratch/server.out" && break; sleep 0.1; done
url=$(sed -n 's/.*listening on \(http[^ ]*\).*/\1/p' "$scratch/server.out")
if [ -z "$url" ]; then
  fail "the reference server did not start"
else
  "$maze" --headless --frames 30 --server "$url" --data-dir "$scratch/slow" --log "$scratch/slow.log" 2> /dev/null
  grep -q "HelloWorld -> G.RB.Get_DownLoad()" "$scratch/slow.log" ||
    fail "30 frames ended before the slow configuration arrived"
fi
kill "$server_pid" 2> /dev/null
wait "$server_pid" 2> /dev/null
exit $status
