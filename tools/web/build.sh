#!/usr/bin/env bash
# Builds the game for the browser into build-web/site (index.html, maze.js, maze.wasm, maze.data,
# the manifest, icons and service worker, the CJK fonts fetched on demand, and a gzip and a
# brotli copy of each): the dependency prefix (cached, see prefix.sh), the desktop build's
# resources, the subset fonts, the WebAssembly build itself (built for size), then
# finish_site.mjs. Prints the size figures, and the site folder as the last line of stdout.
set -euo pipefail
main() {
  local root; root="$(cd "$(dirname "$0")/../.." && pwd)"
  cd "$root"
  . tools/web/env.sh
  local prefix; prefix=$(tools/web/prefix.sh | tail -1)
  local out="${MAZE_WEB_BUILD:-build-web}"
  # The sprite sheet, sounds and texts come from the desktop build, which makes them with its tools.
  if [ ! -f build/resources/IMG/IMG_00.png ]; then
    . tools/deps.sh
    maze_install_packages
    maze_build >&2
  fi
  cmake --build build --target assets >&2
  mkdir -p "$out"
  local fonts="$out/fonts"
  local stamp; stamp=$(cat tools/web/subset_fonts.py build/resources/IMG/*.txt | sha256sum | cut -c1-16)
  if [ "$(cat "$fonts/.stamp" 2>/dev/null)" != "$stamp" ]; then
    echo "web build: cutting the fonts down to the game's texts" >&2
    rm -rf "$fonts" && mkdir -p "$fonts"
    /usr/bin/python3 tools/web/subset_fonts.py --split "$fonts" . build/resources 2>&1 | grep -v "^FFTM" >&2
    echo "$stamp" >"$fonts/.stamp"
  fi
  local jobs="${MAZE_WEB_JOBS:-$(nproc)}"
  # Built for size: -Oz, compiling and linking (wasm-opt), below MinSizeRel's -Os.
  emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE="${MAZE_WEB_BUILD_TYPE:-MinSizeRel}" -DMAZE_WEB_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS_MINSIZEREL="-Oz -DNDEBUG" -DCMAKE_CXX_FLAGS_MINSIZEREL="-Oz -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS_MINSIZEREL="-Oz" \
    -DMAZE_WEB_RESOURCES="$root/build/resources" -DMAZE_WEB_FONTS="$root/$fonts" >"$out/configure.log" 2>&1 ||
    { tail -30 "$out/configure.log" >&2; return 1; }
  emmake cmake --build "$out" -j"$jobs" >&2
  node tools/web/finish_site.mjs "$out/site" "$root" >&2
  echo "$root/$out/site"
}
main "$@"
