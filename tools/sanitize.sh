#!/usr/bin/env bash
# tools/sanitize.sh [ctest arguments]: the whole suite built with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer (in build-asan/), run with
# every report fatal. Suppressions (third-party libraries only) are in
# tools/sanitize/*.supp.
set -e
cd "$(dirname "$0")/.."
. tools/sanitize/build.sh
maze_build_sanitized
. tools/sanitize/env.sh
jobs=${MAZE_JOBS:-$(nproc 2>/dev/null || echo 2)}
SDL_AUDIODRIVER=dummy ctest --test-dir build-asan --output-on-failure -j"$jobs" "$@"
