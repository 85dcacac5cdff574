# Sourced by ./play: whether the program's arguments need a display to open a window on.
# Usage, text-only runs (--help, --version), headless runs and a video driver chosen through
# SDL_VIDEODRIVER (dummy, offscreen, kmsdrm...) go to the program as they are.
maze_needs_display() {
  [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${SDL_VIDEODRIVER:-}" ] && return 1
  for a in "$@"; do
    case "$a" in
      --headless|--help|-h|--version|--autoplay) return 1 ;;
    esac
  done
  return 0
}
