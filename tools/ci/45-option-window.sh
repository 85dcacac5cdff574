#!/usr/bin/env bash
# The option screen in a real window under Xvfb, against the desktop host's sandbox and the
# reference server: switch the sound off and on, ask customer service for an id, receive a
# queued grant of 50 jewels, sign in, save to and load from the cloud sandbox, choose German,
# go back to the tower. The files the game and the sandbox leave behind must say it all happened.
# Run with the X core fonts a desktop has and without them, each against a fresh server.
# Time limit: 5 minutes
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/deps.sh
MAZE_PACKAGES="xvfb xauth xfonts-base" maze_install_packages
scratch=$(mktemp -d)
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fonts=""
fail() {
  echo "option window ($fonts fonts): $1" >&2
  tail -n 30 "$scratch/window.log" >&2 || true
  exit 1
}

# Design units, y up. Tower: option button (90, 75). Option screen: sound (277.2, 870.4),
# language (442.8, 870.4), customer service (277.2, 704), sign (442.8, 704), cloud save
# (277.2, 384), cloud load (442.8, 384), back (82.5, 82.5). An alarm's single button is at
# (360, 319.5), the load question's Yes at (190, 319.5). Language list: German (529.8, 682),
# close (611.6, 1000).
cat > "$scratch/window.script" <<'SCRIPT'
wait 4
tap 360 640
wait 3
tap 90 75
wait 1
tap 277.2 870.4
wait 0.3
tap 277.2 870.4
wait 0.3
tap 277.2 870.4
wait 0.3
tap 277.2 704
wait 2
tap 360 319.5
wait 0.3
tap 360 319.5
wait 0.3
tap 277.2 704
wait 2
tap 360 319.5
wait 0.3
tap 360 319.5
wait 0.3
tap 442.8 704
wait 1.5
tap 277.2 384
wait 1.5
tap 360 319.5
wait 0.3
tap 442.8 384
wait 0.5
tap 190 319.5
wait 1.5
tap 360 319.5
wait 0.3
tap 442.8 870.4
wait 0.5
tap 529.8 682
wait 0.5
tap 611.6 1000
wait 0.5
tap 82.5 82.5
wait 1.5
quit
SCRIPT
bytes() { od -An -tu1 -v "$1" | tr -s ' \n' ' ' | sed 's/^ //;s/ $//'; }
for fonts in core none; do
  game_id=$(sed -n 's/.*"game_id": *"\([0-9a-f]*\)".*/\1/p' online/Online_Setting.json)
  cat > "$scratch/data.json" <<JSON
{"game_id": "$game_id", "grants": [{"csid": "*", "item": "gold", "value": 50}]}
JSON
  rm -f "$scratch/server.out"
  build/tools/config-server --port 0 --data "$scratch/data.json" > "$scratch/server.out" 2>&1 &
  server_pid=$!
  for _ in $(seq 50); do grep -q listening "$scratch/server.out" && break; sleep 0.1; done
  server=$(sed -n 's/.*listening on \(http[^ ]*\).*/\1/p' "$scratch/server.out")
  [ -n "$server" ] || fail "the reference server did not start"

  data="$scratch/data-$fonts"
  rm -f "$scratch/window.log"
  SDL_AUDIODRIVER=dummy MAZE_X_FONTS=$fonts timeout 120 tools/x_server.sh 1024x1400 \
    build/maze --size 360x640 --lang en --server "$server" --script "$scratch/window.script" --data-dir "$data" \
    --log "$scratch/window.log" >/dev/null 2>&1 || fail "the window run ended with status $?"

  [ "$(bytes "$data/Option.txt")" = "5 0 0 0 0" ] || fail "Option.txt holds $(bytes "$data/Option.txt"), not German with the sound off"
  [ "$(head -c 7 "$data/id.txt")" = "U000001" ] || fail "no customer-service id was kept"
  jewels=$(od -An -t d4 -j 4 -N 4 "$data/Game.txt" | tr -d ' ')
  [ "$jewels" = "51" ] || fail "the player has $jewels jewels, not the daily one and the grant of 50"
  [ -s "$data/host_cloud.bin" ] || fail "the cloud sandbox holds no snapshot"
  grep -q "GoogleCloudLoadResult : 0" "$scratch/window.log" || fail "the cloud load did not succeed"
  grep -q "Signed in as the local player" "$scratch/window.log" || fail "no sign-in"
  grep -q "Set_Language : 5" "$scratch/window.log" || fail "German was not chosen"
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  server_pid=""
done
echo "option window: sound, customer-service id and grant, sign-in, cloud save and load, language, back, in a window, with X core fonts and without"
