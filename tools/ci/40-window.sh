#!/usr/bin/env bash
# A real window under Xvfb: the program opens a window, plays a short script past the daily
# bonus to the tower, saves a screenshot and quits with status 0; the screenshot must show
# the tower as the headless run draws it (compared in kind, not pixel for pixel).
# Time limit: 10 minutes
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/deps.sh
MAZE_PACKAGES="xvfb xauth file" maze_install_packages
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
script() { printf 'wait 4\ntap 360 640\nwait 3\nshot %s\nquit\n' "$1" > "$2"; }
script "$scratch/window.png" "$scratch/window.script"
script "$scratch/headless.png" "$scratch/headless.script"
SDL_AUDIODRIVER=dummy tools/x_server.sh 1024x1400 \
  build/maze --size 360x640 --script "$scratch/window.script" --data-dir "$scratch/data" --log "$scratch/window.log" \
  >/dev/null 2>&1 || { echo "window run failed with status $?" >&2; tail -20 "$scratch/window.log" >&2; exit 1; }
[ -s "$scratch/window.png" ] || { echo "the window run saved no screenshot" >&2; exit 1; }
SDL_AUDIODRIVER=dummy build/maze --headless --script "$scratch/headless.script" --data-dir "$scratch/data-headless" \
  >/dev/null 2>&1
file "$scratch/window.png" | grep -q "360 x 640" || { echo "the screenshot is not the window's size" >&2; exit 1; }
python3 tools/ci/png_compare.py "$scratch/window.png" "$scratch/headless.png"
echo "window: opened under Xvfb, played the script to the tower, quit with status 0"

# A frame drawn again only where it changed shows what drawing it whole shows, on both of X's renderers
# (OpenGL keeps a copy of the frame; the software renderer's window keeps its own pixels).
for renderer in opengl software; do
  SDL_AUDIODRIVER=dummy tools/x_server.sh 1024x1400 env MAZE_WINDOW_TEST_DRIVER=x11 SDL_VIDEODRIVER=x11 \
    SDL_RENDER_DRIVER="$renderer" build/tests/test_engine --gtest_filter='*WindowFrames*' --gtest_brief=1 \
    > "$scratch/frames-$renderer.log" 2>&1 || { echo "window frames on $renderer:" >&2; cat "$scratch/frames-$renderer.log" >&2; exit 1; }
  grep -q "drawing with $renderer" "$scratch/frames-$renderer.log" || { echo "the window frames test did not draw with $renderer" >&2; exit 1; }
done
echo "window: frames drawn again in part match whole frames on opengl and software"
