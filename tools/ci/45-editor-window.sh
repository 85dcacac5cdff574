#!/usr/bin/env bash
# The stage editor in a real window under Xvfb: maze --editor --stage 5 plays the
# script that makes a new 8 x 8 stage, saves it and quits with status 0; the stage
# files are the same bytes as the headless run saves. The save's message box is logged,
# never shown as a dialog that would wait for a click.
# Time limit: 5 minutes
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/deps.sh
MAZE_PACKAGES="xvfb xauth file" maze_install_packages
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
sed "s|SHOT_ROAD|$scratch/window.png|" tests/editor/scripts/make_stage.script > "$scratch/make.script"
printf 'quit\n' >> "$scratch/make.script"
SDL_AUDIODRIVER=dummy tools/x_server.sh 1024x1400 \
  build/maze --editor --stage 5 --size 360x640 --script "$scratch/make.script" --data-dir "$scratch/window" \
  --log "$scratch/window.log" >/dev/null 2>&1 || { echo "editor window run failed with status $?" >&2; tail -20 "$scratch/window.log" >&2; exit 1; }
# The save's message box is only logged: a dialog would wait for a click no script gives.
grep -q '===>> MessageBox \[' "$scratch/window.log" || { echo "the editor's save showed no message box" >&2; exit 1; }
if grep -q '===>> MessageBox: no dialog shown' "$scratch/window.log"; then
  echo "a scripted run tried to open a dialog for its message box" >&2; exit 1
fi
file "$scratch/window.png" | grep -q "360 x 640" || { echo "the editor's window screenshot is missing or not the window's size" >&2; exit 1; }
SDL_AUDIODRIVER=dummy build/maze --headless --editor --stage 5 --script "$scratch/make.script" --data-dir "$scratch/headless" \
  >/dev/null 2>&1
for f in Maze_05.txt Maze_05_Color.txt; do
  cmp -s "$scratch/window/Maze/$f" "$scratch/headless/Maze/$f" || { echo "the window's $f differs from the headless run's" >&2; exit 1; }
done
echo "editor window: made and saved a stage from a script under Xvfb, the same bytes as headless"
