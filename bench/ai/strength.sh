#!/bin/sh
# Strength of the computer levels: seat 0 at level A against seats 1 and 2 at
# level B, for every A and B (or the pairings given as A:B), from fresh
# profiles, with ambrell-sim's summary figures; then one table with 95 %
# intervals (strength_table.py) of everything in OUT.
#   bench/ai/strength.sh SIM OUT [HANDS] [JOBS] [A:B ...]
# Each pairing is played in chunks of 1000 hands (fewer for a short run), every chunk from a fresh
# profile on a calendar of its own, JOBS chunks at a time (default 6).
set -eu
sim=$1; out=$2; hands=${3:-10000}; jobs=${4:-6}
shift $(( $# < 4 ? $# : 4 ))
pairs=${*:-$(for a in 0 1 2 3; do for b in 0 1 2 3; do printf '%s:%s ' $a $b; done; done)}
mkdir -p "$out"
per=$(( hands < 1000 ? hands : 1000 ))
chunks=$(( (hands + per - 1) / per ))
for pair in $pairs; do
  a=${pair%:*}; b=${pair#*:}
  c=0; while [ $c -lt $chunks ]; do echo "$a,$b,$b $c $per"; c=$((c + 1)); done
done | xargs -P "$jobs" -L 1 sh -c '
  levels=$0; chunk=$1; per=$2; name=$(echo $levels | tr , _)_$chunk; dir=$(mktemp -d)
  "'"$sim"'" --dir "$dir" --time $((1767225600 + chunk * 100000)) --hands $per --summary --ai-level $levels > "'"$out"'/out_$name.json"
  rm -rf "$dir"'
python3 "$(dirname "$0")/strength_table.py" "$out"
