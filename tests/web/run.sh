#!/usr/bin/env bash
# The browser tests: builds the page, runs the history's SHA-256 test as
# the browser build compiles it (under node), serves the page on a free local
# port and runs the puppeteer-core tests of this folder in a headless
# Chromium: every test file of this folder, or those named (run.sh
# history.test.js).
# Installs the tests' npm packages (package-lock.json) when they are missing
# or out of date.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

if ! cmp -s "$here/package-lock.json" "$here/node_modules/.ambrell-lock" 2>/dev/null; then
  echo "web: installing the browser tests' npm packages" >&2
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error >&2)
  cp "$here/package-lock.json" "$here/node_modules/.ambrell-lock"
fi

"$root/scripts/web-build.sh"
# The history's SHA-256 test against the wasm build of nettle, run by node.
(cd "$root" && cmake --build --preset web -j "${AMBRELL_JOBS:-$(nproc)}" --target history-tests-node >&2)
node "$root/build-web/web/history-tests-node.js"
# The native simulator the autoplay test compares the page with.
(cd "$root" && cmake --build --preset default -j "${AMBRELL_JOBS:-$(nproc)}" --target ambrell-sim >&2)

# The server prints its address once it listens.
fifo=$(mktemp -u)
mkfifo "$fifo"
python3 "$root/web/serve.py" "$root/build-web/site" >"$fifo" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r url <"$fifo"

shots="$root/build-web/shots"
mkdir -p "$shots"
cd "$here"
files=("$here"/*.test.js)
if [ $# -gt 0 ]; then
  files=()
  for name in "$@"; do files+=("$here/$(basename "$name")"); done
fi
AMBRELL_WEB_URL="$url" AMBRELL_WEB_SHOTS="$shots" AMBRELL_ROOT="$root" node --test --test-concurrency=1 "${files[@]}"
