#!/usr/bin/env bash
# Packs the game as a .deb, checks it with lintian (no error, no warning) and its AppStream
# metadata with appstreamcli, installs it (into the system when run as root, with apt
# resolving the declared dependencies; otherwise unpacked into a scratch root), finds it on
# the default PATH, starts the installed program headless on a fresh data folder, checks it
# found its installed resources and drew the tower, then uninstalls it.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/deps.sh
MAZE_PACKAGES="lintian appstream" maze_install_packages
build=build
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/maze-tower_*.deb | head -1)
echo "package: $deb"
dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -q libsdl2-2.0-0 || { echo "package declares no SDL dependency" >&2; exit 1; }
dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -q libcurl4 || { echo "package declares no libcurl dependency" >&2; exit 1; }
# Every tag at warning level or above fails the step; informational ones are shown only.
lint=0
tags=$(lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1) || lint=$?
printf '%s\n' "$tags" | grep -v "running with root privileges" || true
[ $lint = 0 ] || { echo "package: lintian found errors or warnings" >&2; exit 1; }
version=$(dpkg-deb -f "$deb" Version)
# The AppStream metadata that software centres read must be valid as well.
metainfo=$(mktemp -d)
dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$metainfo" ./usr/share/metainfo
appstreamcli validate --no-net "$metainfo"/usr/share/metainfo/*.metainfo.xml ||
  { echo "package: the AppStream metadata is not valid" >&2; rm -rf "$metainfo"; exit 1; }
rm -rf "$metainfo"

# Two checkouts testing at once on one machine must not install and remove under each other.
exec 8>/tmp/maze-tower-package.lock
flock 8
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ "$(id -u)" = 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "$(realpath "$deb")" >/dev/null
  program=/usr/games/maze-tower
  uninstall() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 remove -y -q maze-tower >/dev/null; }
else
  dpkg-deb -x "$deb" "$scratch/root"
  program="$scratch/root/usr/games/maze-tower"
  uninstall() { rm -rf "$scratch/root"; }
fi

# Past the daily bonus to the tower; the same script run by the build's program gives the
# picture the installed one must draw.
printf 'wait 4\ntap 360 640\nwait 3\nquit\n' > "$scratch/tower.script"
status=0
if [ "$(id -u)" = 0 ]; then
  # A user's login PATH as the system sets it (/etc/login.defs) finds the game.
  user_path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs)
  found=$(PATH="${user_path:-/usr/local/bin:/usr/bin:/bin:/usr/games}" command -v maze-tower || true)
  [ "$found" = "$program" ] || { echo "maze-tower is not on a user's PATH (found '$found')" >&2; status=1; }
fi
said=$("$program" --version)
[ "$said" = "maze-tower $version" ] || { echo "--version says '$said', not 'maze-tower $version'" >&2; status=1; }
if ! SDL_AUDIODRIVER=dummy "$program" --headless --script "$scratch/tower.script" --data-dir "$scratch/data" \
     --log "$scratch/run.log" --screenshot "$scratch/tower.png" >/dev/null 2>&1; then
  echo "installed program failed" >&2; status=1
fi
SDL_AUDIODRIVER=dummy "$build/maze" --headless --script "$scratch/tower.script" --data-dir "$scratch/data-build" \
  --screenshot "$scratch/tower-build.png" >/dev/null 2>&1
grep -q "Resources [^ ]*share/maze-tower/resources" "$scratch/run.log" || { echo "installed program did not use the installed resources" >&2; status=1; }
cmp -s "$scratch/tower.png" "$scratch/tower-build.png" || { echo "installed program did not draw the tower as the build does" >&2; status=1; }
[ -f "$scratch/data/Game.txt" ] || { echo "no progress record written" >&2; status=1; }
uninstall
[ ! -e /usr/games/maze-tower ] || [ "$(id -u)" != 0 ] || { echo "uninstall left the program behind" >&2; status=1; }
[ $status = 0 ] && echo "package: lintian-clean, installed, on the PATH, ran headless to the tower, uninstalled"
exit $status
