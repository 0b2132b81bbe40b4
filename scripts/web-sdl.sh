#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and FreeType for the browser
# from Debian's source packages, as static libraries installed into a prefix
# cached outside the checkout. The prefix is named after the source versions
# (the same ones the desktop build links, read from the installed -dev
# packages) and the compiler's version, so it is built once per machine and
# again only when one of them changes. Prints the prefix on standard output.
#
#   scripts/web-sdl.sh            # build if missing, print the prefix
set -euo pipefail
. "$(dirname "$0")/web-sources.sh"

# source package -> the installed package that was built from it
sources=(libsdl2:libsdl2-dev freetype:libfreetype-dev libsdl2-ttf:libsdl2-ttf-dev
         libsdl2-image:libsdl2-image-dev libsdl2-mixer:libsdl2-mixer-dev)

versions=()
for pair in "${sources[@]}"; do
  src=${pair%%:*} bin=${pair#*:}
  v=$(dpkg-query -W -f='${source:Version}' "$bin")
  versions+=("$src=$v")
done
# Raise the recipe number by hand when the build options below change.
web_cache_prefix sdl 1 "${versions[@]}"
prefix=$web_prefix

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

web_start_build "the SDL2 family"
work=$web_work log=$web_log

src_dir="$work/src"
web_fetch_sources "$src_dir" "$log" "${versions[@]}"

# Installed straight into the final prefix (the CMake and pkg-config files
# name it); it counts as built only once .complete is written last.
rm -rf "$prefix"
staging="$prefix"
jobs="${AMBRELL_JOBS:-$(nproc)}"
src_of() { web_source_dir "$src_dir" "$1"; }

build() {
  local name=$1 dir=$2
  shift 2
  echo "web:   $name" >&2
  emcmake cmake -S "$dir" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$staging" -DCMAKE_FIND_ROOT_PATH="$staging" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY "$@" >>"$log" 2>&1 || { tail -n 40 "$log" >&2; exit 1; }
  ninja -C "$work/build-$name" -j "$jobs" install >>"$log" 2>&1 || { tail -n 40 "$log" >&2; exit 1; }
}

build sdl2 "$(src_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype "$(src_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build ttf "$(src_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build image "$(src_of libsdl2-image)" -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
build mixer "$(src_of libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON

printf '%s\n' "$web_stamp" > "$prefix/.complete"
echo "$prefix"
