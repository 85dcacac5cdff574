#!/usr/bin/env bash
# A real window under Xvfb: the program opens a window, plays a short script past the daily
# bonus to the tower, saves a screenshot and quits with status 0; the screenshot must show
# the tower as the headless run draws it (compared in kind, not pixel for pixel).
# Then, on both of X's renderers (OpenGL, here Mesa's llvmpipe, and software), under a window
# manager as on a desktop: a start full screen, F11 out of it, a smaller and a larger window,
# F11 into full screen again and a quit there; a start again on the full-screen window.txt so
# left, and one with --size on it. What the display shows (read back from the X server) is
# compared in kind with the headless picture at each step. The same without a window manager,
# where SDL's full screen and the X window's size can disagree: no crash, the right picture
# once the window is sized. OpenGL's runs go with X core fonts (as on a desktop), software's without.
# Time limit: 10 minutes
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/deps.sh
MAZE_PACKAGES="xvfb xauth file xfonts-base openbox" maze_install_packages
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
screen=1024x1400
fail() {
  echo "window: $1" >&2
  [ -n "${2:-}" ] && tail -20 "$2" >&2
  exit 1
}
script() { printf 'wait 4\ntap 360 640\nwait 3\nshot %s\nquit\n' "$1" > "$2"; }
headless() {
  script "$1" "$scratch/headless.script"
  SDL_AUDIODRIVER=dummy build/maze --headless --script "$scratch/headless.script" --data-dir "$2" "${@:3}" >/dev/null 2>&1
}
headless "$scratch/headless.png" "$scratch/data-headless"
# The tower at the full screen's size, letterboxed as the window is.
headless "$scratch/full.png" "$scratch/data-headless-full" --size $screen

# With X core fonts here; the software renderer's runs below go without them.
for fonts in core; do
  script "$scratch/window.png" "$scratch/window.script"
  rm -f "$scratch/window.png"
  SDL_AUDIODRIVER=dummy MAZE_X_FONTS=$fonts timeout 60 tools/x_server.sh $screen \
    build/maze --size 360x640 --script "$scratch/window.script" --data-dir "$scratch/data-$fonts" \
    --log "$scratch/window.log" >/dev/null 2>&1 || fail "the window run ($fonts fonts) failed with status $?" "$scratch/window.log"
  [ -s "$scratch/window.png" ] || fail "the window run ($fonts fonts) saved no screenshot"
  file "$scratch/window.png" | grep -q "360 x 640" || fail "the screenshot is not the window's size"
  python3 tools/ci/png_compare.py "$scratch/window.png" "$scratch/headless.png" >/dev/null ||
    fail "the window's screenshot ($fonts fonts) is not the tower the headless run draws"
done
echo "window: opened under Xvfb, played the script to the tower, quit with status 0"

# What the display shows of the window against the headless picture of the shape the game started in
# (the game lays its screens out once, for the shape it starts with, and shows them fitted to the window
# after that); the grab must be WIDTH x HEIGHT.
compare() {
  local grab=$1 width=$2 height=$3 reference=$4 what=$5 log=$6
  [ -s "$grab" ] || fail "$what: nothing was read back from the display" "$log"
  file "$grab" | grep -q "$width x $height" || fail "$what: the window shows $(file -b "$grab" | cut -d, -f2), not $width x $height"
  python3 tools/ci/png_compare.py --fit "$grab" "$reference" > "$scratch/compare.out" ||
    fail "$what: the window does not show the tower as drawn headless ($(cat "$scratch/compare.out"))"
}
# Design units, y up; the tower after the daily bonus. Window units: 540 x 960 is the default window.
cat > "$scratch/sizes.script" <<'SCRIPT'
wait 4
tap 360 640
wait 3
grab GRABS/1-full.png
key f11
wait 1
grab GRABS/2-windowed.png
size 360 640
wait 1
grab GRABS/3-smaller.png
size 630 1120
wait 1
grab GRABS/4-larger.png
key f11
wait 1
grab GRABS/5-full-again.png
quit
SCRIPT
printf 'wait 3\ngrab GRABS/6-restarted.png\nquit\n' > "$scratch/restart.script"
run() {
  local name=$1 renderer=$2 wm=$3 fonts=$4 script=$5
  shift 5
  local grabs=$scratch/$name
  mkdir -p "$grabs"
  sed "s|GRABS|$grabs|" "$script" > "$grabs/script"
  SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=$renderer MAZE_X_WM=$wm MAZE_X_FONTS=$fonts timeout 60 \
    tools/x_server.sh $screen build/maze --script "$grabs/script" --data-dir "$scratch/data-$renderer-$wm" \
    --log "$grabs/log" "$@" >/dev/null 2>&1 || fail "$name: the run ended with status $?" "$grabs/log"
  grep -q "drawing with $renderer" "$grabs/log" || fail "$name: the window did not draw with $renderer"
}
full=$scratch/full.png tall=$scratch/headless.png
for renderer in opengl software; do
  fonts=core
  [ $renderer = software ] && fonts=none
  name=$renderer-desktop
  run $name $renderer openbox $fonts "$scratch/sizes.script" --fullscreen
  compare "$scratch/$name/1-full.png" 1024 1400 "$full" "$name: started full screen" "$scratch/$name/log"
  compare "$scratch/$name/2-windowed.png" 540 960 "$full" "$name: F11 out of full screen" "$scratch/$name/log"
  compare "$scratch/$name/3-smaller.png" 360 640 "$full" "$name: the window made smaller" "$scratch/$name/log"
  compare "$scratch/$name/4-larger.png" 630 1120 "$full" "$name: the window made larger" "$scratch/$name/log"
  compare "$scratch/$name/5-full-again.png" 1024 1400 "$full" "$name: F11 into full screen" "$scratch/$name/log"
  grep -q ' 630 1120 1$' "$scratch/data-$renderer-openbox/window.txt" ||
    fail "$name: window.txt holds $(cat "$scratch/data-$renderer-openbox/window.txt"), not the full-screen window of 630 x 1120"
  run $renderer-restart $renderer openbox $fonts "$scratch/restart.script"
  compare "$scratch/$renderer-restart/6-restarted.png" 1024 1400 "$full" "$renderer: started again on a full-screen window.txt" "$scratch/$renderer-restart/log"
  # --size wins over the saved full screen whatever the renderer; once is enough.
  [ $renderer = opengl ] || continue
  run $renderer-restart-size $renderer openbox $fonts "$scratch/restart.script" --size 360x640
  compare "$scratch/$renderer-restart-size/6-restarted.png" 360 640 "$tall" "$renderer: --size on a full-screen window.txt" "$scratch/$renderer-restart-size/log"
done
# No window manager (where the partial present used to crash): full screen is SDL's alone and the X
# window may keep its size, so only the sized windows' pictures are compared.
name=opengl-bare
run $name opengl "" core "$scratch/sizes.script" --fullscreen
compare "$scratch/$name/3-smaller.png" 360 640 "$full" "$name: the window made smaller" "$scratch/$name/log"
compare "$scratch/$name/4-larger.png" 630 1120 "$full" "$name: the window made larger" "$scratch/$name/log"
echo "window: full screen, F11 twice, smaller and larger, a restart full screen and with --size show the tower on opengl and software"

# A frame drawn again only where it changed shows what drawing it whole shows, on both of X's renderers
# (OpenGL keeps a copy of the frame; the software renderer's window keeps its own pixels).
for renderer in opengl software; do
  SDL_AUDIODRIVER=dummy tools/x_server.sh $screen env MAZE_WINDOW_TEST_DRIVER=x11 SDL_VIDEODRIVER=x11 \
    SDL_RENDER_DRIVER="$renderer" build/tests/test_engine --gtest_filter='*WindowFrames*' --gtest_brief=1 \
    > "$scratch/frames-$renderer.log" 2>&1 || { echo "window frames on $renderer:" >&2; cat "$scratch/frames-$renderer.log" >&2; exit 1; }
  grep -q "drawing with $renderer" "$scratch/frames-$renderer.log" || fail "the window frames test did not draw with $renderer"
done
echo "window: frames drawn again in part match whole frames on opengl and software"
