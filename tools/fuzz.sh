#!/usr/bin/env bash
# tools/fuzz.sh TARGET SECONDS [libFuzzer flags]: fuzzes one target for real,
# starting from its committed corpus. New inputs collect in
# build-asan/fuzz-work/TARGET (copy the useful ones into fuzz/corpus/TARGET),
# crashes in build-asan/fuzz-artifacts/. Targets: the *_fuzz.cpp files of fuzz/.
set -e
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: tools/fuzz.sh TARGET SECONDS [libFuzzer flags]" >&2
  echo "targets: $(ls fuzz/*_fuzz.cpp | sed 's|fuzz/||; s|_fuzz.cpp||' | tr '\n' ' ')" >&2
  exit 2
fi
target=$1 seconds=$2
shift 2
[ -f "fuzz/${target}_fuzz.cpp" ] || { echo "fuzz.sh: no target $target" >&2; exit 2; }
. tools/sanitize/build.sh
maze_build_sanitized --target "fuzz_$target" >/dev/null
. tools/sanitize/env.sh
work=build-asan/fuzz-work/$target
mkdir -p "$work" build-asan/fuzz-artifacts
flags=(-max_total_time="$seconds" -artifact_prefix=build-asan/fuzz-artifacts/"$target"- -print_final_stats=1)
# Leaks are looked for when the corpora are replayed; checking after every
# input whose allocations outlive it (the engine's caches) would cost 100x.
flags+=(-detect_leaks=0 -rss_limit_mb=4096)
[ -f "fuzz/dict/$target.dict" ] && flags+=(-dict="fuzz/dict/$target.dict")
[ -f "fuzz/$target.options" ] && mapfile -t -O "${#flags[@]}" flags < <(grep -v '^#' "fuzz/$target.options")
exec "build-asan/fuzz/fuzz_$target" "${flags[@]}" "$@" "$work" "fuzz/corpus/$target"
