#!/bin/sh
# Strength of the computer levels: seat 0 at level A against seats 1 and 2 at
# level B, for every A and B, from fresh profiles, with ambrell-sim's summary
# figures; then one table with 95 % intervals (strength_table.py).
#   bench/ai/strength.sh SIM OUT [HANDS] [JOBS]
# Each pairing is played in chunks of 1000 hands (fewer for a short run), every chunk from a fresh
# profile on a calendar of its own, JOBS chunks at a time (default 6).
set -eu
sim=$1; out=$2; hands=${3:-10000}; jobs=${4:-6}
mkdir -p "$out"
per=$(( hands < 1000 ? hands : 1000 ))
chunks=$(( (hands + per - 1) / per ))
for a in 0 1 2; do for b in 0 1 2; do
  c=0; while [ $c -lt $chunks ]; do echo "$a,$b,$b $c $per"; c=$((c + 1)); done
done; done | xargs -P "$jobs" -L 1 sh -c '
  levels=$0; chunk=$1; per=$2; name=$(echo $levels | tr , _)_$chunk; dir=$(mktemp -d)
  "'"$sim"'" --dir "$dir" --time $((1767225600 + chunk * 100000)) --hands $per --summary --ai-level $levels > "'"$out"'/out_$name.json"
  rm -rf "$dir"'
python3 "$(dirname "$0")/strength_table.py" "$out"
