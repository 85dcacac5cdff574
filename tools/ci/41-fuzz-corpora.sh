#!/usr/bin/env bash
# Replays every committed fuzz corpus through its target under ASan/UBSan,
# leak checks included: each seed once, a few seconds in all.
set -e
cd "$(dirname "$0")/../.."
. tools/sanitize/build.sh
maze_build_sanitized --target fuzzers >/dev/null
. tools/sanitize/env.sh
status=0
for source in fuzz/*_fuzz.cpp; do
  target=$(basename "$source" _fuzz.cpp)
  corpus=fuzz/corpus/$target
  flags=(-runs=0)
  [ -f "fuzz/$target.options" ] && mapfile -t -O 1 flags < <(grep -v '^#' "fuzz/$target.options")
  if out=$("build-asan/fuzz/fuzz_$target" "${flags[@]}" "$corpus" 2>&1); then
    echo "fuzz corpus $target: $(ls "$corpus" | wc -l) inputs replayed clean"
  else
    echo "$out" | grep -v '^===>>' | tail -40
    echo "fuzz corpus $target: FAILED"
    status=1
  fi
done
exit $status
