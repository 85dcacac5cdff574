#!/bin/sh
# phone_branch_configures.sh SOURCE_DIR: the phone branch of the CMake build (platform/android/phone.cmake, taken when
# the NDK's toolchain sets ANDROID) configures, with stand-ins for the SDL source trees, and its build holds the phone
# library and leaves out the desktop's targets (the desktop program, engine_sdl with libcurl and fontconfig, tests).
# The NDK itself is not here, so nothing is compiled.
src="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for lib in SDL2 SDL2_image SDL2_mixer SDL2_ttf; do
  mkdir -p "$work/$lib"
  echo "add_library($lib INTERFACE)" > "$work/$lib/CMakeLists.txt"
done
mkdir -p "$work/json/rapidjson" && : > "$work/json/rapidjson/document.h"
if ! cmake -S "$src" -B "$work/build" -DANDROID=ON -DMAZE_SDL_SOURCE="$work/SDL2" -DMAZE_SDL_IMAGE_SOURCE="$work/SDL2_image" \
  -DMAZE_SDL_MIXER_SOURCE="$work/SDL2_mixer" -DMAZE_SDL_TTF_SOURCE="$work/SDL2_ttf" \
  -DMAZE_RAPIDJSON_INCLUDE="$work/json" > "$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  echo "FAILED: the phone branch does not configure"
  exit 1
fi
targets=$(cmake --build "$work/build" --target help | sed -n 's/^\.\.\. \([^ ]*\).*/\1/p')
status=0
for t in mazetower engine_phone engine app host; do
  echo "$targets" | grep -qx "$t" || { echo "FAILED: no target $t"; status=1; }
done
for t in maze_program engine_sdl desktop test_engine android_java; do
  echo "$targets" | grep -qx "$t" && { echo "FAILED: the phone build has the desktop's $t"; status=1; }
done
# The engine core leaves its libpng form out.
grep -rq "png_pixels\.cpp\.o" "$work/build/engine" && { echo "FAILED: the engine core has its libpng form"; status=1; }
[ $status -eq 0 ] && echo "phone branch: configures with the phone library and none of the desktop's targets"
exit $status
