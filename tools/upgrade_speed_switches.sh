#!/usr/bin/env bash
# Time from a new game to the fifth farm, with the three speed switches of
# assets/UpgradeConfig.json on (as shipped) and off, for the simulator's
# greedy and payback players. Both runs go side by side.
#   tools/upgrade_speed_switches.sh [build/release] [hours]
set -euo pipefail
build=${1:-build/release}
hours=${2:-240}
sim="$build/tools/sim/slimemine-sim"
out=$(mktemp -d)
off=(--set UpgradeConfig.speedFromUpgrades.walking=false --set UpgradeConfig.speedFromUpgrades.mining=false
     --set UpgradeConfig.speedFromUpgrades.elevatorLoading=false)
"$sim" --bot greedy,payback --hours "$hours" --quiet --out "$out/on" > "$out/on.log" 2>&1 &
"$sim" --bot greedy,payback --hours "$hours" --quiet --out "$out/off" "${off[@]}" > "$out/off.log" 2>&1 &
wait
for run in on off; do
  echo "== switches $run"
  grep -E "^[a-z]+: |farm 5 " "$out/$run.log" | sed -E 's/ of game time.*//'
done
rm -rf "$out"
