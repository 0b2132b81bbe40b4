#!/usr/bin/env bash
# Regenerates the seed corpus of profile_fuzz from the real game code: a
# first-run profile, hands cut at several turn boundaries (snapshot state 1)
# and profiles between hands after some play (state 0). Each seed is the main
# save file followed by the secondary one.
#   fuzz/make_corpus.sh SIM SEEDS   (paths of ambrell-sim and profile_fuzz_seeds)
set -euo pipefail
cd "$(dirname "$0")/.."
sim=$1
seeds=$2
out=fuzz/corpus/profile
rm -rf "$out" && mkdir -p "$out"
"$seeds" "$out"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
keep() {  # keep NAME: the save files now in $work/d as one seed
  cat "$work/d/uAmbrell.100" "$work/d/uAmbrell.101" > "$out/$1"
}
for time in 1767225600 1770000000; do
  for turns in 0 4 9 17 26; do
    rm -rf "$work/d" && mkdir "$work/d"
    "$sim" --dir "$work/d" --time "$time" --turns "$turns" > /dev/null
    keep "cut-$time-$turns"
  done
  rm -rf "$work/d" && mkdir "$work/d"
  "$sim" --dir "$work/d" --time "$time" --hands 12 > /dev/null
  keep "between-$time"
done
ls -l "$out" >&2
