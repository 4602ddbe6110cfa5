#!/usr/bin/env bash
# Bug reports: a script whose expectation fails writes one (headless: no screenshot), and F9 in a
# window writes one with a screenshot; each says where, and its replay plays to the same end.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export XDG_DATA_HOME=$dir/data
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"  # the window's libraries (see run_windowed_script.sh)

check() {  # check LOG WHAT FILES...: the folder the log names ($folder) holds the files, and its replay replays
  local log=$1 what=$2
  shift 2
  folder=$(sed -n 's/^swampjaw: bug report written to //p' "$log" | tail -n 1)
  [[ -n "$folder" && -d "$folder" ]] || { cat "$log"; echo "$what: no bug report folder named"; exit 1; }
  for f in "$@"; do
    [[ -s "$folder/$f" ]] || { ls -l "$folder"; echo "$what: no $f in $folder"; exit 1; }
  done
  "$game" --headless --replay "$folder/replay.txt" > "$dir/replay.log" 2>&1 ||
    { cat "$dir/replay.log"; echo "$what: its replay went another way"; exit 1; }
  echo "$what: $(cat "$folder/reason.txt")"
}

printf 'frames 30\nexpect active /HUD/SuccessPanel\n' > "$dir/fails.script"
if "$game" --headless --scene GamePlay --prefs "$dir/a.db" --script "$dir/fails.script" > "$dir/a.log" 2>&1; then
  echo "the failing script passed"; exit 1
fi
check "$dir/a.log" "a failed expectation" replay.txt log.txt options.txt reason.txt
grep -q "fails.script:2: expected active /HUD/SuccessPanel" "$folder/reason.txt"

printf 'frames 30\nkey f9 down\nframes 1\nkey f9 up\nframes 5\n' > "$dir/f9.script"
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --scene GamePlay --prefs "$dir/b.db" --script "$dir/f9.script" > "$dir/b.log" 2>&1
check "$dir/b.log" "F9 in a window" replay.txt log.txt options.txt reason.txt screenshot.png
