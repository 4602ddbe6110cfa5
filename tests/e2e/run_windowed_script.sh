#!/usr/bin/env bash
# Plays a script in a real window on a virtual X display (what a player sees, adverts included)
# and writes the window's last frame to a PNG.
set -euo pipefail
game=$1
script=$2
picture=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# A window brings in the X, GL and D-Bus libraries: under the sanitizers their own leaks (stacks
# through unsymbolised frames) and the dynamic thread-local storage the GL driver leaves behind
# make the leak check report or crash at exit whatever the game does. Memory errors are still
# caught here; leaks are checked in every headless run, which covers all of the game's code.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# "# setting: KEY VALUE" lines give the game that setting.
source "$(dirname "$0")/script_settings.sh"
export_script_settings "$script"
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --scene GamePlay --seed 1 --prefs "$dir/prefs.db" \
  --script "$script" --screenshot "$picture"
