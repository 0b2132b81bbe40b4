#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the fuzz preset) and runs the
# save-file fuzzer for a bounded time on the seed corpus of real save files.
# Fails on any crash, sanitizer report, timeout or memory blow-up; the input
# that caused it is kept under the build directory.
#   AMBRELL_FUZZ_BUILD_DIR  build directory (default build-fuzz)
#   AMBRELL_FUZZ_SECONDS    fuzzing time (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${AMBRELL_FUZZ_BUILD_DIR:-build-fuzz}
seconds=${AMBRELL_FUZZ_SECONDS:-60}

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target profile_fuzz -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"

# New inputs go to a scratch corpus; the committed seeds are only read.
if ! "$build/fuzz/profile_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" fuzz/corpus/profile; then
  echo "profile_fuzz failed; the failing input is in $artifacts" >&2
  exit 1
fi
