#!/usr/bin/env bash
# Builds the browser page into build-web/site/: the SDL2 family and nettle
# for wasm (cached once per machine, scripts/web-sdl.sh and
# scripts/web-nettle.sh), the game's asset folder
# with the font cut to the game's glyphs (in the play preset's build, which
# needs no test packages), then the web preset.
# Everything it prints goes to standard error. AMBRELL_JOBS: parallel jobs
# (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
exec 1>&2
jobs="${AMBRELL_JOBS:-$(nproc)}"
prefix=$(scripts/web-sdl.sh)
nettle=$(scripts/web-nettle.sh)
cmake --preset play >/dev/null
cmake --build --preset play -j "$jobs" --target web-assets
cmake --preset web -DAMBRELL_WEB_SDL="$prefix" -DAMBRELL_WEB_NETTLE="$nettle" >/dev/null
cmake --build --preset web -j "$jobs"
