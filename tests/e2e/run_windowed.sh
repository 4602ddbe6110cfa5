#!/usr/bin/env bash
# Starts the game in a real window on a virtual X display for a second and takes a screenshot:
# what `./run` does on a desktop.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# A window brings in the X, GL and D-Bus libraries: under the sanitizers their own leaks (stacks
# through unsymbolised frames) and the dynamic thread-local storage the GL driver leaves behind
# make the leak check report or crash at exit whatever the game does. Memory errors are still
# caught here; leaks are checked in every headless run, which covers all of the game's code.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --frames 60 --prefs "$dir/prefs.db" --screenshot "$dir/window.png"
# A real picture came out: a PNG of a 1280x720 window.
[[ $(head -c 8 "$dir/window.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]]
