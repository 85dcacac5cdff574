#!/usr/bin/env bash
# The game in a browser: builds the WebAssembly form (the dependency prefix is cached outside the
# clone, see tools/web/prefix.sh; the build prints the bytes of each file and of the first visit
# per language), then Debian's chromium, driven headless by playwright-core, loads it from
# 127.0.0.1 (brotli-compressed, within half the old download), checks the manifest and the
# service worker, touches through to the tower, opens stage 1 from door 1, clears it with
# swipes, sees the result, reloads and finds the stars kept, finds the shop selling nothing,
# plays stage 1 again with the network off, fetches the Korean font for a Korean page only,
# shows the "connecting" sign for a server that never answers, and plays stage 1 by touch on a
# 390 x 844 phone-sized page, and with the browser asking for reduced motion finds the game
# starting with it and touring stage 95's exits in a fraction of the time (see
# tools/web/test/web_test.mjs). The page's screenshots are
# compared in kind with the desktop's headless ones of the same steps. Skipped, saying why, only
# when the web toolchain cannot be installed on this machine.
set -euo pipefail
cd "$(dirname "$0")/../.."
if ! (. tools/web/env.sh) >/tmp/maze-web-install.$$ 2>&1; then
  echo "web: skipped: the web toolchain cannot be installed here:"
  tail -5 /tmp/maze-web-install.$$
  rm -f /tmp/maze-web-install.$$
  exit 0
fi
rm -f /tmp/maze-web-install.$$
. tools/web/env.sh
started=$(date +%s)
site=$(tools/web/build.sh | tail -1)
echo "web: built $site in $(( $(date +%s) - started )) s (prefix: $(tools/web/prefix.sh --check))"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The desktop's pictures of the same steps, headless at the design size. Its waits are seconds of
# the headless program's simulated clock, so they hold however slow the machine is.
tower="wait 4
tap 360 640
wait 3"
result="$tower
tap 118.5 878
wait 8
drag 360 500 360 600 0.05
wait 0.5
drag 360 500 460 500 0.05
wait 0.5
drag 360 500 360 600 0.05
wait 0.5
drag 360 500 460 500 0.05
wait 0.5
drag 360 500 360 600 0.05
wait 3"
printf '%s\nwait 1.5\n' "$tower" >"$scratch/tower.script"
printf '%s\n' "$result" >"$scratch/result.script"
for name in tower result; do
  SDL_AUDIODRIVER=dummy build/maze --headless --lang en --offline --data-dir "$scratch/data-$name" \
    --script "$scratch/$name.script" --screenshot "$scratch/desktop_$name.png" >"$scratch/desktop_$name.log" 2>&1 ||
    { echo "web: the desktop run for the $name picture failed" >&2; tail -5 "$scratch/desktop_$name.log" >&2; exit 1; }
done

(cd tools/web/test && npm ci --no-audit --no-fund --silent)
node tools/web/test/web_test.mjs "$site" "$scratch"
python3 tools/ci/png_compare.py "$scratch/web_tower.png" "$scratch/desktop_tower.png"
python3 tools/ci/png_compare.py "$scratch/web_result.png" "$scratch/desktop_result.png"
echo "web: the page played stage 1 in headless chromium, kept its stars over a reload and played offline"

# The daily maze of a fixed date: the page's stage must be the desktop's, byte for byte.
daily_date=2027-01-10
desktop_digest=$(SDL_AUDIODRIVER=dummy build/maze --headless --offline --daily "$daily_date" --frames 2 \
  --data-dir "$scratch/data-daily" 2>&1 | sed -n "s/.*Daily maze $daily_date : .* digest \([0-9a-f]*\).*/\1/p" | head -1)
[ -n "$desktop_digest" ] || { echo "web: the desktop program logged no daily maze of $daily_date" >&2; exit 1; }
node tools/web/test/daily_test.mjs "$site" "$daily_date" "$desktop_digest"
