#!/usr/bin/env bash
# Plays the same hands on two builds and compares what a player or a file
# sees: the simulator's hand lines and summary (its timing fields aside) and
# save files, with --turns cuts followed by resumed hands, at several
# calendar times and computer levels; and the table's autoplay hand lines and
# save files.
#   bench/parity/compare.sh OLD_BUILD_DIR NEW_BUILD_DIR [HANDS]
# A build dir holds tools/ambrell-sim/ambrell-sim and app/ambrell. Prints one
# line per run ("same ..." or "DIFF ..."); exits 1 when anything differs.
set -u
old=$1; new=$2; hands=${3:-1000}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/parity.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
status=0

normalize() {
  sed -E 's/"(seconds|hands_per_s)":[-0-9.e+]+/"\1":X/g; s/"decision_us":\[[^]]*\]/"decision_us":X/g' "$1"
}

# sim TIME LEVELS(- for the option) [TURNS...]
sim() {
  local t=$1 lv=$2; shift 2
  local args=(--time "$t" --jsonl --summary)
  [ "$lv" != "-" ] && args+=(--ai-level "$lv")
  for side in old new; do
    local bin=$old; [ $side = new ] && bin=$new
    local d=$scratch/$side; rm -rf "$d"; mkdir -p "$d"
    : > "$d.out"
    for k in "$@"; do "$bin/tools/ambrell-sim/ambrell-sim" --dir "$d" "${args[@]}" --turns "$k" >> "$d.out" 2>/dev/null; done
    "$bin/tools/ambrell-sim/ambrell-sim" --dir "$d" "${args[@]}" --hands "$hands" >> "$d.out" 2>/dev/null
  done
  compare "sim time $t levels $lv cuts ${*:-none}"
}

autoplay() {
  local t=$1 n=$2
  for side in old new; do
    local bin=$old; [ $side = new ] && bin=$new
    local d=$scratch/$side; rm -rf "$d"; mkdir -p "$d"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin/app/ambrell" --data-dir "$d" --autoplay "$n" --null --time "$t" \
      --jsonl 2>/dev/null | grep -v '"frames"' > "$d.out"
  done
  compare "autoplay time $t hands $n"
}

compare() {
  local what=$1 same=1
  cmp -s <(normalize "$scratch/old.out") <(normalize "$scratch/new.out") || same=0
  for f in "$scratch"/old/*; do cmp -s "$f" "$scratch/new/$(basename "$f")" || same=0; done
  if [ $same = 1 ]; then echo "same $what ($(wc -l < "$scratch/new.out") lines)"; else echo "DIFF $what"; status=1; fi
}

for t in 1767225600 1790000017 2000000003; do
  for lv in - 0,0,0 1,1,1 1,0,1 0,1,0; do sim "$t" "$lv"; done
  sim "$t" 0,0,0 5 17 3
  sim "$t" - 2 40 11
  autoplay "$t" 40
done
exit $status
