#!/usr/bin/env bash
# Plays a script headless on a fresh store and takes a screenshot when it ends (SDL's offscreen
# driver: a real GL picture without a display), then checks that a PNG came out. "# given:
# prefs ..." lines prepare the store first and "# with: ..." lines add options, as for the other
# scripts.
set -euo pipefail
game=$1
script=$2
picture=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
with=()
while IFS= read -r line; do
  case "$line" in
    "# given: prefs "*) "$game" --prefs "$dir/prefs.db" ${line#"# given: "} >/dev/null ;;
    "# with: "*) read -r -a words <<< "${line#"# with: "}"; with+=("${words[@]}") ;;
  esac
done < "$script"
# The picture is drawn by the GL driver: as in a window (run_windowed.sh), its libraries' own
# leaks and the dynamic thread-local storage it leaves behind make the leak check report or crash
# at exit whatever the game does. Memory errors are still caught; leaks are checked in every
# headless run without a picture.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
SDL_VIDEODRIVER=offscreen "$game" --headless --seed 1 --prefs "$dir/prefs.db" "${with[@]}" --script "$script" --screenshot "$picture"
[[ $(head -c 8 "$picture" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]]
