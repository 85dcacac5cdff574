# Sourced: configures and builds build-asan/, the whole project and the fuzz
# targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer.
. tools/deps.sh
maze_install_packages || return 1
MAZE_PACKAGES="clang libclang-rt-dev llvm" maze_install_packages || return 1

maze_build_sanitized() {
  local jobs
  jobs=${MAZE_JOBS:-$(nproc 2>/dev/null || echo 2)}
  mkdir -p build-asan
  # Several fuzz runs may start at once; one builds, the others wait for it.
  (
    flock 9
    CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DMAZE_SANITIZE="address;undefined" -DMAZE_FUZZ=ON >/dev/null || exit 1
    cmake --build build-asan -j"$jobs" "$@"
  ) 9>build-asan/.build-lock
}
