#!/usr/bin/env bash
# The program at its edges, as a whole run: stop signals, pictures that cannot be written, no
# display, a scene that cannot be loaded.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "run_edges: $*" >&2; exit 1; }
prefs="$dir/prefs.db"
"$game" --prefs "$prefs" prefs set-int Cash 41 >/dev/null

# SIGINT, SIGTERM and SIGHUP end an endless headless run and a script's huge `frames` within moments,
# and the saved progress is still there.
printf 'frames 60000000\n' > "$dir/long.script"
for run in "--frames 2000000000" "--script $dir/long.script"; do
  for signal in INT TERM HUP; do
    # shellcheck disable=SC2086
    "$game" --headless --prefs "$prefs" $run 2>"$dir/err" &
    pid=$!
    sleep 1
    kill -s "$signal" "$pid"
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "$run ignored SIG$signal"; }
    wait "$pid" || true
    grep -q "Stopped by signal" "$dir/err" || fail "$run: no word of the signal"
  done
done
# ... and a windowed run (on a virtual display), which keeps to real time.
xvfb-run -a -s "-screen 0 640x480x24" bash -c '"$1" --prefs "$2" --window 640x480 & pid=$!; sleep 2; kill -TERM $pid;
  for _ in $(seq 50); do kill -0 $pid 2>/dev/null || exit 0; sleep 0.1; done; kill -KILL $pid; exit 1' \
  _ "$game" "$prefs" 2>"$dir/err" || fail "a windowed run ignored SIGTERM"
grep -q "Stopped by signal 15" "$dir/err" || fail "a windowed run: no word of the signal"
[[ $("$game" --prefs "$prefs" prefs get Cash) == 41 ]] || fail "the saved progress was lost"

# A picture that cannot be written completely is an error, never "Screenshot written".
ln -s /dev/full "$dir/full.png"
code=0
SDL_VIDEODRIVER=offscreen "$game" --headless --prefs "$prefs" --frames 1 --screenshot "$dir/full.png" 2>"$dir/err" || code=$?
[[ $code == 1 ]] || fail "a screenshot to a full disk exits $code"
grep -q "Screenshot written" "$dir/err" && fail "a screenshot to a full disk says it was written"

# A windowed run with no display says so and ends.
code=0
env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$game" --prefs "$prefs" 2>"$dir/err" || code=$?
[[ $code == 1 ]] || fail "a windowed run without a display exits $code"
grep -q "no display" "$dir/err" || fail "a windowed run without a display does not say so"

# Damaged data in the scene after the splash: the run ends with exit 1 and says why.
cp -r "$(dirname "$0")/../../assets" "$dir/assets"
head -c 2000 "$dir/assets/scenes/MainMenu.json" > "$dir/menu" && mv "$dir/menu" "$dir/assets/scenes/MainMenu.json"
"$game" --prefs "$prefs" prefs set-int PolicyAgreed 1 >/dev/null
code=0
timeout 60 "$game" --headless --assets "$dir/assets" --prefs "$prefs" --frames 100000 2>"$dir/err" || code=$?
[[ $code == 1 ]] || fail "a damaged menu scene exits $code"
grep -q "The game cannot go on: Scene \"MainMenu\" couldn't be loaded" "$dir/err" || fail "a damaged menu scene is not named"
echo "run_edges: all held"
