#!/usr/bin/env bash
# Saved progress when the store cannot take writes, as whole runs: a full disk and a read-only
# disk (small tmpfs mounts, where this machine allows them) keep the player's progress and say
# that nothing is being saved; a second copy of the game, and the prefs command, leave a running
# game's store alone.
set -euo pipefail
game=$1
dir=$(mktemp -d)
disk="$dir/disk"
cleanup() { mountpoint -q "$disk" 2>/dev/null && umount -l "$disk"; rm -rf "$dir"; }
trap cleanup EXIT
fail() { echo "run_saves: $*" >&2; exit 1; }

# The menu shows the player's coins; claiming the daily reward changes three values.
cat > "$dir/menu.script" <<'SCRIPT'
until scene MainMenu within 6
frames 2
expect text /Canvas/Panels/MainMenu/Coins/Amount "41"
until active /Canvas/PromotionPanel within 2
press /Canvas/PromotionPanel/Card/CloseButton
until inactive /Canvas/PromotionPanel within 2
press /Canvas/Panels/MainMenu/DailyRewardButton
frames 1
press "/DailyRewardPanel(Clone)/Card/CollectButton"
expect pref-int Cash 51
SCRIPT
play() { "$game" --headless --prefs "$1" --clock 2026-12-24T10:00 --script "$dir/menu.script" 2>"$dir/err" || { cat "$dir/err" >&2; fail "$2: the run failed"; }; }
given() {
  "$game" --prefs "$1" prefs set-int PolicyAgreed 1 >/dev/null
  "$game" --prefs "$1" prefs set-int Cash 41 >/dev/null
}

mkdir -p "$disk"
if mount -t tmpfs -o size=1m tmpfs "$disk" 2>/dev/null; then
  prefs="$disk/prefs.db"
  # A full disk: the player is not sent back to the consent screen, sees their coins, is told,
  # and the exit names what could not be saved; the file keeps what it had.
  given "$prefs"
  head -c 2m /dev/zero > "$disk/filler" 2>/dev/null || true
  play "$prefs" "a full disk"
  grep -q "the disk is full" "$dir/err" || fail "a full disk is not named"
  grep -q 'Progress not saved (the disk is full): .*"Cash"' "$dir/err" || fail "the exit on a full disk does not say what was lost"
  rm "$disk/filler"
  [[ $("$game" --prefs "$prefs" prefs get Cash) == 41 ]] || fail "a full disk changed the store"
  [[ $("$game" --prefs "$prefs" prefs get PolicyAgreed) == 1 ]] || fail "a full disk lost the consent"

  # A read-only disk: the same, and nothing is left beside the store.
  mount -o remount,ro "$disk"
  play "$prefs" "a read-only disk"
  grep -q "the disk is read-only" "$dir/err" || fail "a read-only disk is not named"
  grep -q 'Progress not saved (the disk is read-only)' "$dir/err" || fail "the exit on a read-only disk does not say so"
  mount -o remount,rw "$disk"
  [[ $("$game" --prefs "$prefs" prefs get Cash) == 41 ]] || fail "a read-only run changed the store"
  play "$prefs" "a writable disk again"
  [[ $("$game" --prefs "$prefs" prefs get Cash) == 51 ]] || fail "writes did not come back"
  umount -l "$disk"
else
  echo "run_saves: cannot mount a small disk here; the full and read-only disks are not tried"
fi

# A second copy: the running game keeps the store; the second says so in one line and writes
# nothing, and the prefs command refuses to write.
prefs="$dir/prefs.db"
given "$prefs"
"$game" --headless --prefs "$prefs" --frames 2000000000 2>"$dir/first" &
first=$!
sleep 1
code=0
"$game" --prefs "$prefs" prefs set-int Cash 999 2>"$dir/err" || code=$?
[[ $code == 1 ]] || fail "prefs set-int on a running game's store exits $code"
grep -q "another copy of the game is using it; nothing was written" "$dir/err" || fail "prefs set-int does not say why"
play "$prefs" "a second copy"
[[ $(grep -c "is in use by another copy of the game" "$dir/err") == 1 ]] || fail "the second copy does not say so once"
kill -TERM "$first"
wait "$first" || true
[[ $("$game" --prefs "$prefs" prefs get Cash) == 41 ]] || fail "the second copy wrote to the store"
echo "run_saves: all held"
