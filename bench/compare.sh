#!/usr/bin/env bash
# Our figures beside their peers, each pair run back to back, several rounds, so that the machine's drift
# reaches both alike. Prints min and median of each side and of the ratio (ours / peer; below 1 is faster).
#
#   bench/compare.sh [--rounds N] [--quick] [--no-window] [--only GROUP,...]
#
# Every row ends with its goal and PASS or over. --only runs the groups named (frames, sprites, worst, search,
# start-up, opengl, idle) and no others.
#
#   frames     a frame of 300 sprites, of stage 1 and 400 in play, of the result, pause and shop popups over
#              stage 1, of the option screen's message box and of the tower, offscreen on SDL's software
#              renderer at 720 x 1280, beside SDL's testsprite2 (libsdl2-tests) on the same renderer and
#              size, 300 blended sprites: each drawn whole (the goal rows), then as the game draws it, again
#              only where the frame changed
#   popup run  the result popup's frames over 30 s as the game draws them, stage 1's opening and the
#              popup's appearance counted: median and 99th percentile beside the peer's median, the worst
#              and the popup's first frame
#   sprites    frame cost against sprite count, 100 to 3,000, beside testsprite2 with as many
#   hint       the hint's search beside Boost.Graph's breadth-first search, grids 8 x 8 to 32 x 32 (64 x 64
#              for Boost alone: a stage holds at most 1,024 cells)
#   generator  the editor's maze generator beside Boost.Graph's random spanning tree, same grids
#   opengl     the tower in a window on SDL's OpenGL renderer under Xvfb, beside testsprite2 --renderer
#              opengl drawing as many quads (68) of its own small picture in a window of the same size, and
#              drawing the tower's quads over its clear, each of their mean size
#   idle       CPU of the game's window sitting on the tower for 20 s under Xvfb, beside bench/paced_loop,
#              a plain SDL loop paced to 60 frames a second drawing 300 sprites on the same renderer, as long
#   opengl cpu CPU milliseconds a frame of the two OpenGL rows above, each pinned to two cores
#   start-up   from before the program starts to its first frame shown in a window (SDL's dummy driver,
#              then under Xvfb on both renderers), beside bench/paced_loop, a plain SDL loop; the game's
#              phases as it logs them
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=3
quick=0
window=1
only=
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --quick) quick=1; shift ;;
    --no-window) window=0; shift ;;
    --only) only="$2"; shift 2 ;;
    *) echo "usage: bench/compare.sh [--rounds N] [--quick] [--no-window] [--only GROUP,...]" >&2; exit 2 ;;
  esac
done

want() { [ -z "$only" ] || [[ ",$only," == *",$1,"* ]]; }

. tools/deps.sh
maze_install_packages
[ "$window" = 1 ] && MAZE_PACKAGES="xvfb xauth" maze_install_packages
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"${MAZE_JOBS:-$(nproc)}" --target benchmarks maze_program >/dev/null

peer=/usr/libexec/installed-tests/SDL2/testsprite2
[ -x "$peer" ] || { echo "compare: $peer is missing (Debian's libsdl2-tests)" >&2; exit 1; }
frame_rate=build/bench/frame_rate
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
seconds=5
[ "$quick" = 1 ] && seconds=2

# testsprite2 prints its rate every 5 s of running and never stops by itself; an interrupt after the first
# report ends it. Its milliseconds a frame on stdout. PEER_SPRITE names a picture of its own to draw.
peer_ms() {  # driver renderer sprites [extra testsprite2 flags]
  local driver=$1 renderer=$2 n=$3; shift 3
  local out
  out=$(cd "$(dirname "$peer")" && SDL_VIDEODRIVER=$driver timeout -s INT 6 ./testsprite2 --renderer "$renderer" \
        --geometry 720x1280 --blend blend "$@" "$n" ${PEER_SPRITE:+"$PEER_SPRITE"} 2>&1 | grep 'frames per second' | tail -1) || true
  awk -v line="$out" 'BEGIN { split(line, f, " "); fps = f[2]; if (fps > 0) printf "%.4f\n", 1000 / fps; else print "nan" }'
}

# Its 99th percentile and worst frame go to files of their own, for the rows under the pair's.
ours_ms() {  # frame_rate arguments
  "$frame_rate" --seconds "$seconds" "$@" > "$scratch/frames" || echo nan > "$scratch/frames"
  awk '/ms a frame/ { print $1 }' "$scratch/frames"
  awk '/ms the 99th percentile/ { print $1 }' "$scratch/frames" >> "$scratch/p99"
  awk '/ms the worst frame/ { print $1 }' "$scratch/frames" >> "$scratch/worst"
}

# One Google Benchmark figure (real time, microseconds) from a filter that matches one benchmark.
bench_us() {  # program filter
  "$1" --benchmark_filter="^$2\$" --benchmark_format=csv --benchmark_min_time=0.2 2>/dev/null |
    awk -F, -v name="\"$2\"" '$1 == name { t = $3; u = $5; gsub(/"/, "", u);
      if (u == "ns") t /= 1000; else if (u == "ms") t *= 1000; printf "%.3f\n", t }'
}

# Min and median of the numbers in a file.
stats() {
  sort -g "$1" | awk '{ v[NR] = $1 } END { if (NR == 0) { print "- -"; exit }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.4g %.4g\n", v[1], m }'
}

# Each row ends with its goal, a ratio the median of the pairs' ratios must not pass (and, where a frame
# must also stay within a time of its own, "and ≤ N" of the unit), and PASS or over.
printf '%-40s %-8s %21s %21s %21s %-14s %s\n' figure unit "ours min / median" "peer min / median" \
  "ratio min / median" goal verdict
row() {  # name unit ours-file peer-file [goal ratio, default 1; - for none] [cap on ours' median]
  local o p r goal=${5:-1} cap=${6:-} verdict label
  o=$(stats "$3"); p=$(stats "$4")
  paste "$3" "$4" | awk '$2 > 0 { printf "%.4f\n", $1 / $2 }' > "$scratch/ratio"
  r=$(stats "$scratch/ratio")
  verdict=$(awk -v r="${r#* }" -v g="$goal" -v o="${o#* }" -v c="$cap" 'BEGIN {
    ok = (g == "-" || (r != "-" && r + 0 <= g + 0)) && (c == "" || (o != "-" && o + 0 <= c + 0))
    print ok ? "PASS" : "over" }')
  label="≤ $goal"
  [ "$goal" = - ] && label="≤ $cap $2"
  [ "$goal" != - ] && [ -n "$cap" ] && label="$label and ≤ $cap"
  printf '%-40s %-8s %21s %21s %21s %-14s %s\n' "$1" "$2" "$(echo $o | tr ' ' /)" "$(echo $p | tr ' ' /)" \
    "$(echo $r | tr ' ' /)" "$label" "$verdict"
}

# A pair of measurements, back to back, for `rounds` rounds: ours first, then the peer.
# A frame's pair is followed by its 99th percentile, at most twice the peer's median frame, and its worst
# frame, at most 16.7 ms.
pair() {  # name unit "ours command" "peer command" [goal] [cap]
  : > "$scratch/a"; : > "$scratch/b"; : > "$scratch/p99"; : > "$scratch/worst"
  for _ in $(seq "$rounds"); do
    eval "$3" >> "$scratch/a"
    eval "$4" >> "$scratch/b"
  done
  row "$1" "$2" "$scratch/a" "$scratch/b" "${5:-1}" "${6:-}"
  if [ -s "$scratch/p99" ]; then
    row "  its 99th percentile frame" ms "$scratch/p99" "$scratch/b" 2
    row "  its worst frame" ms "$scratch/worst" "$scratch/b" - 16.7
  fi
}

if want frames; then
# Drawn whole: every frame drawn from nothing (over the kept picture of a popup's dimmed backdrop), as the
# peer draws each of its frames; these rows hold the goal. Below them the same screens as the game draws them
# offscreen and in a software window: again only where the frame changed, not at all when it did not.
whole_screens="sprites:300 sprites|stage400:stage 400 in play|tower:tower|stage1:stage 1 in play|popup:result popup over stage 1|pause:pause popup over stage 1|shop:shop popup over stage 1|alarm:option screen's message box"
IFS='|' read -r -a screen_rows <<< "$whole_screens"
for entry in "${screen_rows[@]}"; do
  screen=${entry%%:*}; name=${entry#*:}
  extra=; [ "$screen" = sprites ] && extra="--sprites 300"
  pair "frame drawn whole: $name" ms "ours_ms --screen $screen $extra --whole" "peer_ms dummy software 300"
done
for entry in "${screen_rows[@]}"; do
  screen=${entry%%:*}; name=${entry#*:}
  extra=; [ "$screen" = sprites ] && extra="--sprites 300"
  pair "frame drawn where it changed: $name" ms "ours_ms --screen $screen $extra" "peer_ms dummy software 300" - 16.7
done

# The result popup over a long run (stage 1's opening frames, the popup's appearance, the popup up for 30 s),
# every frame timed, beside the peer's median frame: its median (goal <= 1), 99th percentile (goal <= 2);
# the worst frame and the popup's first frame against the 16.7 ms of a frame at 60 a second.
long=30
[ "$quick" = 1 ] && long=10
: > "$scratch/run50"; : > "$scratch/run99"; : > "$scratch/runworst"; : > "$scratch/runfirst"; : > "$scratch/runpeer"
for _ in $(seq "$rounds"); do
  "$frame_rate" --screen popup --seconds "$long" --percentiles > "$scratch/pct" || true
  awk '/median frame/ { print $1 }' "$scratch/pct" >> "$scratch/run50"
  awk '/99th percentile/ { print $1 }' "$scratch/pct" >> "$scratch/run99"
  awk '/worst frame/ { print $1 }' "$scratch/pct" >> "$scratch/runworst"
  awk '/the popup.s first frame/ { print $1 }' "$scratch/pct" >> "$scratch/runfirst"
  peer_ms dummy software 300 >> "$scratch/runpeer"
done
row "popup ${long} s, drawn where it changed: median frame" ms "$scratch/run50" "$scratch/runpeer"
row "popup ${long} s, drawn where it changed: 99th percentile" ms "$scratch/run99" "$scratch/runpeer" 2
row "popup ${long} s, drawn where it changed: worst frame" ms "$scratch/runworst" "$scratch/runpeer" - 16.7
row "popup ${long} s, drawn where it changed: the popup's first frame" ms "$scratch/runfirst" "$scratch/runpeer" - 16.7

fi
if want sprites; then
counts="100 300 1000 3000"
[ "$quick" = 1 ] && counts="100 3000"
for n in $counts; do
  pair "frame drawn whole: $n sprites" ms "ours_ms --screen sprites --sprites $n --whole" "peer_ms dummy software $n" 1.2
done

fi
if want worst; then
# The worst single frame of the screens' openings, the tower's first scroll over all 100 floors, the
# result popup's first frames and a switch of language (the tap and its frame): none over 16.7 ms (the
# peer's median frame beside them).
worst_ms() {  # screens_bench filter matching one benchmark
  build/bench/screens_bench --benchmark_filter="$1" --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
runs = json.load(sys.stdin).get("benchmarks", [])
print("%.4f" % runs[0]["worst_ms"] if runs and not runs[0].get("error_occurred") else "nan")'
}
pair "worst frame: the tower's opening" ms "worst_ms '^BM_Opening_Frames/stage:0'" "peer_ms dummy software 300" - 16.7
pair "worst frame: stage 400's opening" ms "worst_ms '^BM_Opening_Frames/stage:1'" "peer_ms dummy software 300" - 16.7
pair "worst frame: first scroll, 100 floors" ms "worst_ms '^BM_Tower_First_Scroll'" "peer_ms dummy software 300" - 16.7
pair "worst frame: result popup's opening" ms "worst_ms '^BM_Result_Popup_Opening'" "peer_ms dummy software 300" - 16.7
pair "worst frame: a switch of language" ms "worst_ms '^BM_Language_Switch'" "peer_ms dummy software 300" - 16.7

fi
if want search; then
sides="8 16 24 32"
[ "$quick" = 1 ] && sides="8 32"
for s in $sides; do
  pair "hint search ${s}x${s}" us "bench_us build/bench/maze_bench BM_Hint_Search_Grid/side:$s" \
       "bench_us build/bench/maze_bench BM_Boost_BFS_Grid/side:$s"
done
printf '%-40s %-8s %21s\n' "Boost BFS 64x64 (peer alone)" us "$(bench_us build/bench/maze_bench BM_Boost_BFS_Grid/side:64)"
for s in $sides; do
  pair "generator ${s}x${s}" us "bench_us build/tools/stagegen/maze_auto_bench BM_Maze_Auto_Grid/side:$s" \
       "bench_us build/tools/stagegen/maze_auto_bench BM_Boost_Random_Spanning_Tree_Grid/side:$s"
done
printf '%-40s %-8s %21s\n' "spanning tree 64x64 (peer alone)" us \
  "$(bench_us build/tools/stagegen/maze_auto_bench BM_Boost_Random_Spanning_Tree_Grid/side:64)"

fi

# Start-up to the first frame shown in a window, from before the program is started: the game (which logs its
# phases with the first frame, and again with the first screen's first frame) beside bench/paced_loop, a plain
# SDL loop drawing 300 sprites. A returning player's data folder (made once by a short headless run past the
# daily bonus, copied anew for each run), and a first launch on an empty one, which also writes the first
# records. SDL_VIDEODRIVER and SDL_RENDER_DRIVER as in the environment (`xrun` under X).
printf 'wait 4\ntap 360 640\nwait 2\nquit\n' > "$scratch/returning.script"
SDL_AUDIODRIVER=dummy build/maze --headless --size 720x1280 --data-dir "$scratch/returning" \
  --script "$scratch/returning.script" >/dev/null 2>&1
ours_start_ms() {  # [fresh]: an empty data folder
  rm -rf "$scratch/start"
  if [ "${1:-}" = fresh ]; then mkdir -p "$scratch/start"; else cp -a "$scratch/returning" "$scratch/start"; fi
  local t0=$EPOCHREALTIME
  SDL_AUDIODRIVER=dummy build/maze --size 720x1280 --frames 3 --data-dir "$scratch/start" > "$scratch/start.log" 2>&1
  awk -v t0="$t0" '/Start-up:.*to the first frame:/ { for (i = 1; i <= NF; i++) if ($i == "at") s = $(i + 1);
      printf "%.2f\n", (s - t0) * 1000 + $3 }' "$scratch/start.log"
  # The phases of each run, as "name<TAB>ms" lines, for their medians.
  sed -n 's/.*to the first frame: //p' "$scratch/start.log" | tr ',' '\n' |
    sed -n 's/^ *\(.*\) \([0-9.]*\) ms$/\1\t\2/p' >> "$scratch/phases"
  # After the first frame the sprite sheet's texture and fontconfig's start; then the first screen's first frame.
  sed -n 's/.*after the first frame, \([0-9.]*\) ms making what the first screen draws first: of it /in all \1 ms, /p' \
    "$scratch/start.log" | tr ',' '\n' | sed -n 's/^ *\(.*\) \([0-9.]*\) ms$/after the first frame: \1\t\2/p' >> "$scratch/phases"
  sed -n "s/.* \([0-9.]*\) ms from the run's start to the first screen's first frame: since the making after the first frame \([0-9.]*\) ms (the pause to the next frame among it), of it /from main \1 ms, in all \2 ms, /p" \
    "$scratch/start.log" | tr ',' '\n' | sed -n 's/^ *\(.*\) \([0-9.]*\) ms$/the first screen: \1\t\2/p' >> "$scratch/phases"
}
peer_start_ms() {
  local t0=$EPOCHREALTIME
  build/bench/paced_loop --frames 1 | awk -v t0="$t0" '/first frame at/ { printf "%.2f\n", ($4 - t0) * 1000 }'
}
# The median of each phase over the rounds of the row before.
phase_rows() {
  awk -F '\t' '{ n[$1]++; v[$1, n[$1]] = $2; if (n[$1] == 1) order[++k] = $1 }
    END { for (i = 1; i <= k; i++) { p = order[i]; m = n[p]; for (a = 1; a <= m; a++) x[a] = v[p, a]
      for (a = 1; a <= m; a++) for (b = a + 1; b <= m; b++) if (x[b] < x[a]) { t = x[a]; x[a] = x[b]; x[b] = t }
      printf "    %-52s %-8s %8.4g\n", p, "ms", (m % 2) ? x[(m + 1) / 2] : (x[m / 2] + x[m / 2 + 1]) / 2 } }' \
    "$scratch/phases"
}
start_up_rows() {  # label
  : > "$scratch/phases"
  pair "start-up to the first frame, $1" ms ours_start_ms peer_start_ms 2
  echo "  its phases, median (the time before main is the row's less their sum):"
  phase_rows
  : > "$scratch/phases"
  pair "  the same, first launch" ms "ours_start_ms fresh" peer_start_ms 2
}
export -f ours_start_ms peer_start_ms
want start-up && SDL_VIDEODRIVER=dummy start_up_rows "dummy video driver"

[ "$window" = 1 ] || exit 0

# Under one X server for the window figures.
xrun() { SDL_AUDIODRIVER=dummy tools/x_server.sh 1280x1400 "$@"; }
peer_gl_ms() { xrun bash -c "$(declare -f peer_ms); peer=$peer; peer_ms x11 opengl 68"; }
ours_gl_ms() {
  # Every frame drawn whole, as the peer draws its quads (the tower's frames would else be drawn in part).
  xrun env SDL_RENDER_DRIVER=opengl "$frame_rate" --window --whole --seconds "$seconds" --screen tower |
    awk '/ms a frame/ { print $1 }'
}
want opengl && pair "window, OpenGL: tower / 68 quads" ms ours_gl_ms peer_gl_ms 1.3

# The peer drawing what the tower draws: as many quads over its clear, each of the tower's mean size (a
# rounded square, its corners see-through by testsprite2's colour key).
read -r quads each < <("$frame_rate" --screen tower --seconds 0.2 | awk '/quads a frame/ { print $1, $(NF - 2) }')
side=$(awk -v a="$each" 'BEGIN { printf "%d\n", sqrt(a) + 0.5 }')
python3 - "$scratch/quad.bmp" "$side" <<'PY'
import struct, sys
path, side = sys.argv[1], int(sys.argv[2])
radius, pad = side * 0.15, (4 - side * 3 % 4) % 4
data = bytearray()
for y in range(side - 1, -1, -1):
    for x in range(side):
        cx, cy = min(max(x, radius), side - 1 - radius), min(max(y, radius), side - 1 - radius)
        inside = (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
        data += bytes((200, x * 255 // side, y * 255 // side)) if inside else bytes(3)
    data += bytes(pad)
header = b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
header += struct.pack("<IiiHHIIiiII", 40, side, side, 1, 24, 0, len(data), 2835, 2835, 0, 0)
open(path, "wb").write(header + data)
PY
peer_gl_same_ms() {
  xrun bash -c "$(declare -f peer_ms); peer=$peer; PEER_SPRITE=$scratch/quad.bmp peer_ms x11 opengl $quads"
}
want opengl && pair "window, OpenGL: tower / $quads quads of ${side}x${side}" ms ours_gl_ms peer_gl_same_ms 1.3

# The same two, as CPU milliseconds a frame with both pinned to two cores (and Mesa's software GL told to
# draw with two threads): the frames drawn over the whole run's CPU, start-up included on both sides.
ours_gl_cpu() {
  xrun bash -c "export SDL_RENDER_DRIVER=opengl LP_NUM_THREADS=2
    /usr/bin/time -f '%U %S' -o $scratch/gl_time taskset -c 0,1 $frame_rate --window --whole --seconds $seconds \
      --screen tower > $scratch/gl_out
    fps=\$(awk '/frames per second/ { print \$1 }' $scratch/gl_out)
    tail -1 $scratch/gl_time | awk -v fps=\$fps -v s=$seconds '{ printf \"%.4f\\n\", (\$1 + \$2) * 1000 / (fps * s) }'"
}
peer_gl_cpu() {
  xrun bash -c "cd $(dirname "$peer") && export LP_NUM_THREADS=2
    /usr/bin/time -f '%U %S %e' -o $scratch/gl_time taskset -c 0,1 timeout -s INT 6 ./testsprite2 --renderer opengl \
      --geometry 720x1280 --blend blend $quads $scratch/quad.bmp > $scratch/gl_out 2>&1
    fps=\$(grep 'frames per second' $scratch/gl_out | tail -1 | awk '{ print \$2 }')
    tail -1 $scratch/gl_time | awk -v fps=\$fps '{ printf \"%.4f\\n\", (\$1 + \$2) * 1000 / (fps * \$3) }'"
}
want opengl && pair "OpenGL, 2 cores: tower / $quads quads" "cpu ms" ours_gl_cpu peer_gl_cpu 1.3

# CPU seconds over the same wall time: the game on the tower (start, past the daily bonus, then still),
# and a paced SDL loop (bench/paced_loop).
idle=20
[ "$quick" = 1 ] && idle=8
printf 'wait 4\ntap 360 640\nwait %s\nquit\n' "$idle" > "$scratch/idle.script"
# A run whose X server did not start (two servers racing for a display) counts next to nothing: it is run again.
cpu_of() {
  local cpu=0
  for _ in 1 2 3; do
    /usr/bin/time -f '%U %S' -o "$scratch/time" "$@" >/dev/null 2>&1 || true
    # The figures are the last line: a command stopped by `timeout` has a line about its status first.
    cpu=$(tail -1 "$scratch/time" | awk '{ print $1 + $2 }')
    awk -v c="$cpu" 'BEGIN { exit !(c > 0.5) }' && break
  done
  echo "$cpu"
}
ours_idle() {
  rm -rf "$scratch/data"
  cpu_of tools/x_server.sh 1280x1400 env SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER="$1" \
    build/maze --size 720x1280 --data-dir "$scratch/data" --script "$scratch/idle.script"
}
# The peer: a plain SDL loop paced to 60 frames a second as the game is, 300 sprites, as long.
peer_idle() {
  cpu_of tools/x_server.sh 1280x1400 env SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER="$1" \
    build/bench/paced_loop --sprites 300 --seconds $((idle + 4))
}
want idle && for r in software opengl; do
  pair "idle on the tower, $r" "cpu s" "ours_idle $r" "peer_idle $r"
done

want start-up || exit 0
# Start-up under X, on both renderers: the time before the program starts is taken inside the X session.
# SDL keeps a software window's pixels in an OpenGL texture unless told otherwise, as the game tells it
# under X11; the peer is run as it is, and again with that setting.
for r in software opengl; do
  : > "$scratch/phases"
  pair "start-up to the first frame, X, $r" ms \
    "xrun env SDL_RENDER_DRIVER=$r scratch=$scratch bash -c ours_start_ms" \
    "xrun env SDL_RENDER_DRIVER=$r scratch=$scratch bash -c peer_start_ms" 2
  phase_rows
done
pair "  the same, software, the peer unaccelerated" ms \
  "xrun env SDL_RENDER_DRIVER=software scratch=$scratch bash -c ours_start_ms" \
  "xrun env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 scratch=$scratch bash -c peer_start_ms" 2
