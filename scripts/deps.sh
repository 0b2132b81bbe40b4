#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with. Idempotent:
# when everything is present it only runs one dpkg query.
set -euo pipefail

packages=(
  g++ clang libclang-rt-14-dev cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcairo2-dev libjpeg-dev libmp3lame-dev fonts-nanum
  openjdk-17-jdk-headless
  xvfb xauth libgl1 libegl1 libgl1-mesa-dri
  emscripten dpkg-dev fonttools chromium
  xdotool imagemagick
)
# The browser tests run under node; a machine without one gets Debian's.
command -v node >/dev/null 2>&1 || packages+=(nodejs npm)
if [ "${1:-}" = "--with-valgrind" ]; then packages+=(valgrind); fi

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
