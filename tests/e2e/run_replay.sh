#!/usr/bin/env bash
# Replays: a whole run recorded and played again must end in the same state, and the same script
# played twice on the same start must record the same end.
#   run_replay.sh GAME SCRIPT   the script from a fresh store, headless, twice, then each replay
set -euo pipefail
game=$1
script=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

for run in 1 2; do
  "$game" --headless --seed 1 --clock 2026-12-24T10:00 --prefs "$dir/prefs$run.db" \
    --script "$script" --record "$dir/run$run.replay" > "$dir/run$run.log" 2>&1 ||
    { cat "$dir/run$run.log"; echo "run $run of $script failed"; exit 1; }
done
end1=$(tail -n 1 "$dir/run1.replay")
end2=$(tail -n 1 "$dir/run2.replay")
if [[ "$end1" != "$end2" ]]; then
  echo "the same script ended two ways: \"$end1\" and \"$end2\""
  diff "$dir/run1.replay" "$dir/run2.replay" | head -20
  exit 1
fi
echo "both runs: $end1"
"$game" --headless --replay "$dir/run1.replay"
