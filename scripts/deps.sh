#!/usr/bin/env bash
# Installs the Debian packages one command needs, and only those. Idempotent:
# when everything is present it only runs one dpkg query per package.
#   scripts/deps.sh play   the desktop game and the asset generator (./play)
#   scripts/deps.sh web    those and the browser build's tools (./play --web)
#   scripts/deps.sh test   everything the tests, benchmarks and fuzzing use (./test)
#   scripts/deps.sh --list play|web|test   prints the packages, installs nothing
# --with-valgrind (after the command) adds valgrind.
set -euo pipefail

# The compiler, the build tools, SDL2, nettle (SHA-256 of the hand history)
# and the asset generator (cairo, JPEG, lame, the Nanum fonts).
desktop=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev nettle-dev
  libcairo2-dev libjpeg-dev libmp3lame-dev fonts-nanum
)
# The browser build: Emscripten, the source packages' unpacker, the font
# subsetter, the page server's python and brotli for its precompressed files.
web=(emscripten dpkg-dev fonttools python3 brotli)
# The tests: clang and its libFuzzer runtime, GoogleTest, Google Benchmark,
# the JDK of the JVM tests, a virtual display with GL for the window tests,
# Chromium for the browser tests, and the screenshot tools.
test=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless
  xvfb xauth libgl1 libegl1 libgl1-mesa-dri
  chromium xdotool imagemagick
)

list_only=0
if [ "${1:-}" = "--list" ]; then
  list_only=1
  shift
fi
command=${1:-}
case "$command" in
  play) packages=("${desktop[@]}") ;;
  web) packages=("${desktop[@]}" "${web[@]}") ;;
  test)
    packages=("${desktop[@]}" "${web[@]}" "${test[@]}")
    # The browser tests run under node; a machine without one gets Debian's.
    command -v node >/dev/null 2>&1 || packages+=(nodejs npm)
    ;;
  *)
    echo "usage: scripts/deps.sh [--list] play|web|test [--with-valgrind]" >&2
    exit 2
    ;;
esac
if [ "${2:-}" = "--with-valgrind" ]; then packages+=(valgrind); fi

if [ $list_only -eq 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
