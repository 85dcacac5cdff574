#!/usr/bin/env bash
# Builds the WebAssembly dependency prefix (zlib, libpng, FreeType, HarfBuzz, SDL2, SDL2_ttf,
# SDL2_image, SDL2_mixer) from Debian's source packages with Debian's emscripten, once: the result is kept
# outside the clone, keyed by the library versions, the compiler's version and this recipe, so a
# fresh clone on the same machine reuses it. Prints the prefix's path as the last line of stdout.
#
#   tools/web/prefix.sh            build if missing, print the path
#   tools/web/prefix.sh --check    print the path if it is built, else exit 1 (builds nothing)
#   tools/web/prefix.sh --key      print the cache key only
#
# MAZE_WEB_CACHE (default ${XDG_CACHE_HOME:-~/.cache}/maze-tower-web) holds the prefixes, the
# fetched sources, a private apt setup (the system's apt sources are left alone) and the compiler
# cache. MAZE_WEB_JOBS sets the build's parallelism (default: the cores this process may use).
set -euo pipefail

# The whole script is one function, read before it runs, so editing the file mid-build is safe.
main() {
  here="$(cd "$(dirname "$0")" && pwd)"
  . "$here/env.sh"

  # Upstream versions as Debian 12 carries them; the newest Debian revision of each that the
  # mirror serves is used and recorded in the prefix's VERSIONS file.
  LIBS="zlib=1.2.13 libpng1.6=1.6.39 freetype=2.12.1 harfbuzz=6.0.0 libsdl2=2.26.5 libsdl2-ttf=2.20.1
    libsdl2-image=2.6.3 libsdl2-mixer=2.6.2"

  mode="${1:-build}"
  recipe_hash=$(cat "$here/prefix.sh" "$here/env.sh" | sha256sum | cut -c1-12)
  key="em$(maze_web_emcc_version)-$(echo "$LIBS" | tr -s ' \n' '  ' | sha256sum | cut -c1-8)-$recipe_hash"
  prefix="$MAZE_WEB_CACHE/prefix-$key"

  case "$mode" in
    --key) echo "$key"; exit 0 ;;
    --check) [ -f "$prefix/VERSIONS" ] || exit 1; echo "$prefix"; exit 0 ;;
    build) ;;
    *) echo "usage: $0 [--check|--key]" >&2; exit 2 ;;
  esac

  if [ -f "$prefix/VERSIONS" ]; then echo "$prefix"; exit 0; fi

  mkdir -p "$MAZE_WEB_CACHE"
  exec 9>"$MAZE_WEB_CACHE/prefix.lock"
  echo "web prefix: waiting for the build lock" >&2
  flock 9
  if [ -f "$prefix/VERSIONS" ]; then echo "$prefix"; exit 0; fi

  # Leftovers of builds that were stopped half way (any key) go; finished prefixes stay.
  for old in "$MAZE_WEB_CACHE"/work-* "$MAZE_WEB_CACHE"/prefix-*; do
    [ -e "$old" ] && [ ! -f "$old/VERSIONS" ] && rm -rf "$old"
  done
  jobs="${MAZE_WEB_JOBS:-$(nproc)}"
  started=$(date +%s)
  work="$MAZE_WEB_CACHE/work-$key"
  # Installed straight into its final place (pkg-config and CMake files record the path); VERSIONS,
  # written last, marks it complete, so a half-built prefix is never taken for a built one.
  stage="$prefix"
  rm -rf "$work" "$stage"
  mkdir -p "$work" "$stage"

  # A private apt setup holding only deb-src lines, so `apt-get source` works without touching the
  # system's sources. The keyring is Debian's own, so the sources are checked as usual.
  apt_dir="$MAZE_WEB_CACHE/apt"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$MAZE_WEB_CACHE/sources"
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  local line
  for line in "$suite" "$suite-updates"; do
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $line main"
  done >"$apt_dir/sources.list"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security $suite-security main" >>"$apt_dir/sources.list"
  apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1
    -o APT::Sandbox::User=root -q)
  echo "web prefix: reading Debian's source index" >&2
  apt-get "${apt_opts[@]}" update >"$work/apt-update.log" 2>&1 || { cat "$work/apt-update.log" >&2; exit 1; }

  # Fetches one source package at the given upstream version into $MAZE_WEB_CACHE/sources, trying
  # its Debian revisions newest first (a mirror may list a revision it doesn't serve yet), and
  # unpacks it with Debian's patches into $work. Prints the unpacked folder.
  fetch_source() {
    local pkg="$1" upstream="$2" v
    local versions
    versions=$(apt-cache "${apt_opts[@]}" showsrc "$pkg" | sed -n 's/^Version: //p' |
      while read -r v; do
        u="${v#*:}"; u="${u%-*}"; u="${u%%+dfsg*}"; u="${u%%.dfsg*}"
        [ "$u" = "$upstream" ] && echo "$v"
      done | sort -u -r -V)
    [ -n "$versions" ] || { echo "web prefix: no source of $pkg $upstream in Debian's index" >&2; return 1; }
    for v in $versions; do
      local dsc="$pkg"_"${v#*:}".dsc
      if [ ! -f "$MAZE_WEB_CACHE/sources/$dsc" ]; then
        (cd "$MAZE_WEB_CACHE/sources" && apt-get "${apt_opts[@]}" source --download-only "$pkg=$v") >>"$work/fetch.log" 2>&1 ||
          { echo "web prefix: $pkg $v not served, trying an older revision" >&2; rm -f "$MAZE_WEB_CACHE/sources/$dsc"; continue; }
      fi
      rm -rf "$work/$pkg"
      (cd "$MAZE_WEB_CACHE/sources" && dpkg-source -x "$dsc" "$work/$pkg") >>"$work/fetch.log" 2>&1 ||
        { tail -20 "$work/fetch.log" >&2; return 1; }
      echo "web prefix: fetched $pkg $v" >&2
      echo "$pkg $v" >>"$stage/VERSIONS.partial"
      echo "$work/$pkg"
      return 0
    done
    echo "web prefix: no revision of $pkg $upstream could be fetched" >&2
    return 1
  }

  # Configures, builds and installs one CMake project into the prefix as static libraries.
  cmake_lib() {
    local src="$1"; shift
    local name; name=$(basename "$src")
    echo "web prefix: building $name" >&2
    emcmake cmake -S "$src" -B "$work/build-$name" -G "Unix Makefiles" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
      -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_PREFIX_PATH="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" \
      -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$work/$name.configure.log" 2>&1 ||
      { tail -40 "$work/$name.configure.log" >&2; return 1; }
    emmake make -C "$work/build-$name" -j"$jobs" install >"$work/$name.build.log" 2>&1 ||
      { tail -40 "$work/$name.build.log" >&2; return 1; }
  }

  declare -A src
  for entry in $LIBS; do
    pkg="${entry%%=*}"
    src[$pkg]=$(fetch_source "$pkg" "${entry#*=}")
  done

  # Debian's zlib source drops the Windows files its CMake file names; its own configure works.
  echo "web prefix: building zlib" >&2
  (cd "${src[zlib]}" && CFLAGS="-O2" emconfigure ./configure --static --prefix="$stage" &&
    emmake make -j"$jobs" libz.a && emmake make install) >"$work/zlib.build.log" 2>&1 ||
    { tail -40 "$work/zlib.build.log" >&2; exit 1; }
  cmake_lib "${src[libpng1.6]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$stage" -DSKIP_INSTALL_PROGRAMS=ON
  cmake_lib "${src[freetype]}" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$stage"
  cmake_lib "${src[harfbuzz]}" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
    -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_INTROSPECTION=OFF
  cmake_lib "${src[libsdl2]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF
  cmake_lib "${src[libsdl2-ttf]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
  cmake_lib "${src[libsdl2-image]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  cmake_lib "${src[libsdl2-mixer]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON

  {
    sort "$stage/VERSIONS.partial"
    echo "emscripten $(maze_web_emcc_version)"
    echo "built in $(( $(date +%s) - started )) s with $jobs jobs on $(nproc) cores"
  } >"$stage/VERSIONS.tmp"
  rm -f "$stage/VERSIONS.partial"
  mv "$stage/VERSIONS.tmp" "$stage/VERSIONS"
  rm -rf "$work"
  echo "web prefix: built $prefix in $(( $(date +%s) - started )) s" >&2
  echo "$prefix"
}

main "$@"
