#!/usr/bin/env bash
# Regenerates the figures and plots of docs/balance.md: the spending bots and
# the tapper from a new game, then greedy with each of the upgrade data's
# three speed switches off beside greedy with all on, for three seeds (the
# seed picks the farms' kinds and the hired managers' effects). Plots are kept
# for the first seed; for the others only the milestone tables.
# Usage (from the repository): tools/sim/balance.sh [HOURS]   (default 168)
set -euo pipefail
hours=${1:-168}
sim=build/release/tools/sim/slimemine-sim
[ -x "$sim" ] || { echo "build it first: make release" >&2; exit 1; }
out=docs/balance
rm -rf "$out" && mkdir -p "$out"
jobs=0
run() {  # DIR ARGS...: one invocation in the background, four at a time
  local dir=$1; shift
  "$sim" --quiet --hours "$hours" --out "$out/$dir" "$@" > "$out/$dir.txt" &
  jobs=$((jobs + 1))
  if [ $jobs -ge 4 ]; then wait -n; jobs=$((jobs - 1)); fi
}
for seed in 1 2 3; do
  run "seed$seed-bots" --seed $seed --bot greedy,payback,idle
  for switch in walking mining elevatorLoading; do
    run "seed$seed-$switch" --seed $seed --bot greedy --compare "UpgradeConfig.speedFromUpgrades.$switch=false"
  done
done
run tapper --seed 1 --bot tapper
wait
# Scripts and logs are long and only a replay needs them; plots for seed 1 only.
rm -f "$out"/*/*.script "$out"/*/game.log "$out"/seed[23]-*/*.png
find "$out"/seed[23]-* -name '*.csv' ! -name milestones.csv -delete
