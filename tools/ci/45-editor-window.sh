#!/usr/bin/env bash
# The stage editor in a real window under Xvfb: maze --editor --stage 5 plays the
# script that makes a new 8 x 8 stage, saves it and quits with status 0; the stage
# files are the same bytes as the headless run saves. The save's message box is logged,
# never shown as a dialog that would wait for a click. Run with the X core fonts a
# desktop has (where a dialog could open) and without them.
# Time limit: 5 minutes
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/deps.sh
MAZE_PACKAGES="xvfb xauth file xfonts-base" maze_install_packages
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
sed "s|SHOT_ROAD|$scratch/window.png|" tests/editor/scripts/make_stage.script > "$scratch/make.script"
printf 'quit\n' >> "$scratch/make.script"
SDL_AUDIODRIVER=dummy build/maze --headless --editor --stage 5 --script "$scratch/make.script" --data-dir "$scratch/headless" \
  >/dev/null 2>&1
for fonts in core none; do
  data="$scratch/window-$fonts" log="$scratch/window-$fonts.log"
  rm -f "$scratch/window.png"
  status=0
  SDL_AUDIODRIVER=dummy MAZE_X_FONTS=$fonts timeout 60 tools/x_server.sh 1024x1400 \
    build/maze --editor --stage 5 --size 360x640 --script "$scratch/make.script" --data-dir "$data" \
    --log "$log" >/dev/null 2>&1 || status=$?
  [ $status -ne 124 ] || { echo "editor window ($fonts fonts): the run did not end within 60 s" >&2; tail -5 "$log" >&2; exit 1; }
  [ $status -eq 0 ] || { echo "editor window ($fonts fonts): the run failed with status $status" >&2; tail -20 "$log" >&2; exit 1; }
  # The save's message box is only logged: a dialog would wait for a click no script gives.
  grep -q '===>> MessageBox \[' "$log" || { echo "editor window ($fonts fonts): the save showed no message box" >&2; exit 1; }
  if grep -q '===>> MessageBox: no dialog shown' "$log"; then
    echo "editor window ($fonts fonts): a scripted run tried to open a dialog for its message box" >&2; exit 1
  fi
  file "$scratch/window.png" | grep -q "360 x 640" || { echo "editor window ($fonts fonts): the screenshot is missing or not the window's size" >&2; exit 1; }
  for f in Maze_05.txt Maze_05_Color.txt; do
    cmp -s "$data/Maze/$f" "$scratch/headless/Maze/$f" || { echo "editor window ($fonts fonts): the window's $f differs from the headless run's" >&2; exit 1; }
  done
done
echo "editor window: made and saved a stage from a script under Xvfb, with X core fonts and without, the same bytes as headless"
