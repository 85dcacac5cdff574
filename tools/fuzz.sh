#!/usr/bin/env bash
# tools/fuzz.sh TARGET SECONDS [libFuzzer flags]: fuzzes one target for real,
# starting from its committed corpus. New inputs collect in
# build-asan/fuzz-work/TARGET, crashes in build-asan/fuzz-artifacts/.
# tools/fuzz.sh --merge TARGET [MAX_BYTES]: adds to fuzz/corpus/TARGET the
# fewest of the collected inputs (each at most MAX_BYTES, 1024 unless given)
# that reach something its committed inputs do not, so that the corpus stays
# small and its replay quick. Targets: the *_fuzz.cpp files of fuzz/.
set -e
cd "$(dirname "$0")/.."
if [ "$1" = --merge ] && [ $# -ge 2 ]; then
  target=$2 max_bytes=${3:-1024}
  [ -f "fuzz/${target}_fuzz.cpp" ] || { echo "fuzz.sh: no target $target" >&2; exit 2; }
  [ -d "build-asan/fuzz-work/$target" ] || { echo "fuzz.sh: nothing collected for $target" >&2; exit 2; }
  . tools/sanitize/build.sh
  maze_build_sanitized --target "fuzz_$target" >/dev/null
  . tools/sanitize/env.sh
  flags=(-merge=1 -detect_leaks=0 -rss_limit_mb=4096)
  [ -f "fuzz/$target.options" ] && mapfile -t -O "${#flags[@]}" flags < <(grep -v '^#' "fuzz/$target.options")
  flags+=(-max_len="$max_bytes")
  before=$(ls "fuzz/corpus/$target" | wc -l)
  "build-asan/fuzz/fuzz_$target" "${flags[@]}" "fuzz/corpus/$target" "build-asan/fuzz-work/$target" >/dev/null 2>&1
  echo "fuzz corpus $target: $before -> $(ls "fuzz/corpus/$target" | wc -l) inputs"
  exit 0
fi
if [ $# -lt 2 ]; then
  echo "usage: tools/fuzz.sh TARGET SECONDS [libFuzzer flags] | tools/fuzz.sh --merge TARGET [MAX_BYTES]" >&2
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
