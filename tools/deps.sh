# Sourced by ./play and ./test: installs the Debian packages the project needs (libsdl2-tests: SDL's own
# sprite test, the peer bench/compare.sh measures the frames beside; python3-fonttools: the bundled
# font subsets of the browser and phone builds).
MAZE_PACKAGES="cmake make g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libfontconfig-dev
  libcurl4-openssl-dev rapidjson-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev libboost-graph-dev openjdk-17-jdk-headless
  libpng-dev zlib1g-dev librsvg2-bin fonts-liberation fonts-noto-cjk fonts-thai-tlwg
  fonts-dejavu-core python3-fonttools libsdl2-tests"

maze_install_packages() {
  local missing=""
  for p in $MAZE_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  echo "Installing missing packages:$missing"
  local sudo=""
  if [ "$(id -u)" != 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install:$missing" >&2; return 1; }
    sudo="sudo"
  fi
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends $missing || return 1
}

# MAZE_WERROR=ON in the environment (./test sets it) makes any compiler warning fail the build.
maze_build() {
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMAZE_WERROR="${MAZE_WERROR:-OFF}" >/dev/null || return 1
  cmake --build build -j"$jobs"
}
