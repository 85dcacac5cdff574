#!/usr/bin/env bash
# Runs a command under an X server of its own (Xvfb). The server picks a free display itself (-displayfd),
# so runs started side by side never race for one display or find another run's server gone under them,
# as with `xvfb-run -a`. Its exit status is the command's; stopped (as by `timeout`), it stops the command
# and the server.
#
#   tools/x_server.sh WIDTHxHEIGHT COMMAND [ARGS...]
#
# MAZE_X_FONTS picks the server's core fonts: "core" those of Debian's xfonts-base (which any desktop
# has; missing, the script fails), "none" only the server's built-in cursor and fixed fonts (a machine
# without xfonts-base); unset, the server's default path. MAZE_X_WM=openbox runs Debian's openbox as
# the window manager (as on a desktop: full screen and resizing then go through it); unset, none.
set -u
[ $# -ge 2 ] || { echo "usage: tools/x_server.sh WIDTHxHEIGHT COMMAND [ARGS...]" >&2; exit 2; }
size=$1
shift
command -v Xvfb >/dev/null || { echo "x_server: Xvfb is missing (Debian's xvfb)" >&2; exit 1; }
fonts=()
case "${MAZE_X_FONTS:-}" in
  "") ;;
  core)
    misc=/usr/share/fonts/X11/misc
    grep -q 'fixed' "$misc/fonts.alias" 2>/dev/null || { echo "x_server: no X core fonts in $misc (Debian's xfonts-base)" >&2; exit 1; }
    fonts=(-fp "$misc,built-ins") ;;
  none) fonts=(-fp built-ins) ;;
  *) echo "x_server: MAZE_X_FONTS is core or none, not $MAZE_X_FONTS" >&2; exit 2 ;;
esac
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "${fonts[@]}" 3>"$number" 2>/dev/null &
server=$!
child=
manager=
trap '[ -n "$child" ] && kill "$child" 2>/dev/null; [ -n "$manager" ] && kill "$manager" 2>/dev/null; kill "$server" 2>/dev/null; wait 2>/dev/null; rm -f "$number"' EXIT
trap 'exit 143' TERM INT
# The number is written once the server takes connections.
for _ in $(seq 200); do
  grep -q '^[0-9][0-9]*$' "$number" 2>/dev/null && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
display=$(head -1 "$number")
[ -n "$display" ] || { echo "x_server: Xvfb did not start" >&2; exit 1; }
case "${MAZE_X_WM:-}" in
  "") ;;
  openbox)
    command -v openbox >/dev/null || { echo "x_server: openbox is missing (Debian's openbox)" >&2; exit 1; }
    ready="$number.wm"
    # openbox runs its --startup command once it manages the screen.
    DISPLAY=":$display" openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
    manager=$!
    for _ in $(seq 200); do
      [ -e "$ready" ] && break
      kill -0 "$manager" 2>/dev/null || break
      sleep 0.05
    done
    [ -e "$ready" ] || { echo "x_server: the window manager did not start" >&2; exit 1; }
    rm -f "$ready" ;;
  *) echo "x_server: MAZE_X_WM is openbox or unset, not $MAZE_X_WM" >&2; exit 2 ;;
esac
# In the background, so that a signal reaches this script at once (the command keeps this script's input).
DISPLAY=":$display" "$@" <&0 &
child=$!
wait "$child"
status=$?
child=
exit "$status"
