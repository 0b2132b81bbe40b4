#!/usr/bin/env bash
# Frame times of the table's autoplay with the saves on the writer thread and
# with the saves written on the frame thread (--saves-in-place), interleaved
# in one run, with the data directory on a real disk and on /dev/shm; then the
# fsyncs and renames per hand of each, counted by strace.
#   bench/profile/save_frames.sh BUILD_DIR [HANDS] [RUNS] [DISK_DIR]
# Prints one JSON line per run (the autoplay's figures with where and how it
# saved), then the system-call counts. BASELINE=DIR adds a third build (one
# without the writer) to every round.
set -u
build=$1; hands=${2:-50}; runs=${3:-3}; disk=${4:-${TMPDIR:-/tmp}}
scratch_disk=$(mktemp -d "$disk/save-frames.XXXXXX")
scratch_shm=$(mktemp -d /dev/shm/save-frames.XXXXXX)
trap 'rm -rf "$scratch_disk" "$scratch_shm"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TZ=UTC

# play BIN DIR [OPTION...]: the autoplay's last line
play() {
  local bin=$1 dir=$2; shift 2
  rm -rf "$dir"; mkdir -p "$dir"
  "$bin/app/ambrell" --data-dir "$dir" --autoplay "$hands" --null --time 1767225600 --jsonl "$@" 2>/dev/null |
    grep '"frames"'
}

sides=("$build:writer" "$build:in-place")
[ -n "${BASELINE:-}" ] && sides+=("$BASELINE:baseline")
for ((r = 1; r <= runs; ++r)); do
  for where in disk shm; do
    root=$scratch_disk; [ $where = shm ] && root=$scratch_shm
    for side in "${sides[@]}"; do
      bin=${side%%:*}; how=${side##*:}
      opts=(); [ "$how" = in-place ] && opts=(--saves-in-place)
      line=$(play "$bin" "$root/d" "${opts[@]}")
      echo "{\"run\":$r,\"where\":\"$where\",\"saves\":\"$how\",${line#\{}"
    done
  done
done

if command -v strace >/dev/null; then
  for side in "${sides[@]}"; do
    bin=${side%%:*}; how=${side##*:}
    opts=(); [ "$how" = in-place ] && opts=(--saves-in-place)
    rm -rf "$scratch_disk/d"; mkdir -p "$scratch_disk/d"
    strace -f -c -e trace=fsync,fdatasync,rename -o "$scratch_disk/strace.txt" \
      "$bin/app/ambrell" --data-dir "$scratch_disk/d" --autoplay "$hands" --null --time 1767225600 "${opts[@]}" \
      >/dev/null 2>&1
    awk -v how="$how" -v hands="$hands" '$NF ~ /^(fsync|fdatasync|rename)$/ {
        printf "%s: %s %d (%.1f a hand)\n", how, $NF, $4, $4 / hands }' "$scratch_disk/strace.txt"
  done
fi
