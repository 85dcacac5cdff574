#!/bin/sh
# check_library.sh LIBRARY: fails unless the shared library's dynamic section needs only what a
# phone app ships or the phone's system has (SDL2 and its satellite libraries, the C and C++ run
# times with the dynamic loader that serves thread-local storage, libm, libdl, zlib) and its
# dynamic symbol table exports JNI_OnLoad and SDL_main alone, and its loadable segments are aligned
# to 16 KB pages.
lib="$1"
[ -f "$lib" ] || { echo "check_library: no library $lib"; exit 2; }
status=0
needed=$(readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || { echo "check_library: readelf found no needed libraries in $lib"; exit 2; }
for n in $needed; do
  case "$n" in
    libSDL2-2.0.so* | libSDL2.so | libSDL2_image-2.0.so* | libSDL2_image.so | libSDL2_mixer-2.0.so* | \
      libSDL2_mixer.so | libSDL2_ttf-2.0.so* | libSDL2_ttf.so) echo "needs $n: SDL" ;;
    libc.so* | ld-linux*.so* | libm.so* | libdl.so* | libpthread.so* | libstdc++.so* | libc++_shared.so | libgcc_s.so*)
      echo "needs $n: C and C++ run times" ;;
    libz.so*) echo "needs $n: zlib" ;;
    *) echo "FAILED: needs $n, which a phone does not have"; status=1 ;;
  esac
done
exports=$(nm -D --defined-only "$lib" | awk 'NF == 3 { print $3 }' | sort)
for e in $exports; do
  case "$e" in
    JNI_OnLoad | SDL_main) echo "exports $e" ;;
    *) echo "FAILED: exports $e"; status=1 ;;
  esac
done
for e in JNI_OnLoad SDL_main; do
  echo "$exports" | grep -qx "$e" || { echo "FAILED: does not export $e"; status=1; }
done
# Every LOAD segment's alignment (the last field of its first line) is at least 16 KB.
for align in $(readelf -lW "$lib" | awk '$1 == "LOAD" { print $NF }'); do
  if [ $((align)) -lt 16384 ]; then
    echo "FAILED: a segment is aligned to $((align)) bytes, less than a 16 KB page"
    status=1
  fi
done
[ $status -eq 0 ] && echo "check_library: $lib needs and exports only what a phone app may"
exit $status
