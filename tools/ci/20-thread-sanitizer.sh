#!/usr/bin/env bash
# The thread checker over the code that crosses threads: host answers handed to
# the frame thread, HTTP workers handing completions back, and the log sink that
# both write through. Built with clang and MAZE_SANITIZE=thread in build-tsan/;
# any report fails the step. The JVM's own threads are left out (the JVM is not
# built for the checker).
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/deps.sh
MAZE_PACKAGES="clang" maze_install_packages
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DMAZE_SANITIZE=thread >/dev/null
cmake --build build-tsan -j"$jobs" --target test_host test_engine test_online >/dev/null
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
export SDL_AUDIODRIVER=dummy
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run() {
  if ! "$@" >"$log" 2>&1; then
    echo "thread sanitizer: $* failed" >&2
    grep -A30 "WARNING: ThreadSanitizer" "$log" >&2 || tail -40 "$log" >&2
    exit 1
  fi
}
run build-tsan/tests/test_host --gtest_brief=1 --gtest_filter='-JniHost*'
run build-tsan/tests/test_engine --gtest_brief=1 --gtest_filter='Http*:*Thread*:TwoDirectors*'
run build-tsan/tests/test_online --gtest_brief=1
echo "thread sanitizer: host answers, HTTP hand-over and the online client ran with no report"
