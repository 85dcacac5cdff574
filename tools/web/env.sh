# Sourced by the web scripts: installs the web toolchain's Debian packages and sets up a private
# emscripten configuration whose compiler cache is writable (Debian's own is frozen and read-only).
MAZE_WEB_PACKAGES="emscripten dpkg-dev cmake make python3-fonttools chromium nodejs npm"
MAZE_WEB_CACHE="${MAZE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/maze-tower-web}"

maze_web_install_packages() {
  local missing="" p
  for p in $MAZE_WEB_PACKAGES; do
    # nodejs may come from another repository that also provides npm.
    [ "$p" = npm ] && command -v npm >/dev/null && continue
    [ "$p" = nodejs ] && command -v node >/dev/null && continue
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  echo "Installing missing packages:$missing" >&2
  local sudo=""
  if [ "$(id -u)" != 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install:$missing" >&2; return 1; }
    sudo="sudo"
  fi
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq >&2 || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -q \
    --no-install-recommends $missing >&2 || return 1
}

maze_web_emcc_version() {
  cat /usr/share/emscripten/emscripten-version.txt 2>/dev/null | tr -d '" \n' || echo none
}

# A private config naming a writable cache, seeded once from Debian's prebuilt one so the system
# libraries are not rebuilt. Ports (which would download) are never asked for: every library is
# linked from the prefix by full path.
maze_web_setup_emscripten() {
  local ver; ver=$(maze_web_emcc_version)
  local dir="$MAZE_WEB_CACHE/emscripten-$ver"
  if [ ! -f "$dir/config" ]; then
    mkdir -p "$MAZE_WEB_CACHE"
    rm -rf "$dir.partial"
    mkdir -p "$dir.partial"
    cp -a /usr/share/emscripten/cache "$dir.partial/cache"
    rm -f "$dir.partial/cache/cache.lock"
    sed -e '/^FROZEN_CACHE/d' /usr/share/emscripten/.emscripten >"$dir.partial/config"
    printf "\nFROZEN_CACHE = False\nCACHE = '%s'\n" "$dir/cache" >>"$dir.partial/config"
    rm -rf "$dir" && mv "$dir.partial" "$dir"
  fi
  export EM_CONFIG="$dir/config"
  export EM_CACHE="$dir/cache"
  # emcc's own JavaScript tools need Debian's node modules (acorn).
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
}

maze_web_install_packages
maze_web_setup_emscripten
