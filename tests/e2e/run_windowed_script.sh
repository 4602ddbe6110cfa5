#!/usr/bin/env bash
# Plays a script in a real window on a virtual X display (what a player sees, adverts included)
# and writes the window's last frame to a PNG.
set -euo pipefail
game=$1
script=$2
picture=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --scene GamePlay --seed 1 --prefs "$dir/prefs.db" \
  --script "$script" --screenshot "$picture"
