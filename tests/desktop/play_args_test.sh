#!/bin/sh
# ./play's display check: which runs it refuses without a display, which it passes on.
. "$1/tools/play_args.sh"
status=0
check() {  # expected (needs|passes), environment assignments..., -- , arguments...
  want=$1; shift
  envs=""
  while [ "$1" != "--" ]; do envs="$envs $1"; shift; done
  shift
  if env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER $envs sh -c '. "$0/tools/play_args.sh"; maze_needs_display "$@"' "$ROOT" "$@"; then got=needs; else got=passes; fi
  if [ "$got" != "$want" ]; then echo "FAIL: [$envs ] $* : $got a display, expected $want"; status=1; fi
}
ROOT=$1
check needs -- --size 540x960
check needs --
check passes -- --help
check passes -- -h
check passes -- --version
check passes -- --headless --frames 10
check passes -- --autoplay 1-3
check passes SDL_VIDEODRIVER=dummy -- --frames 10
check passes DISPLAY=:0 -- --frames 10
check passes WAYLAND_DISPLAY=wayland-0 --
exit $status
