#!/usr/bin/env bash
# Plays one end-to-end script on a fresh saved-progress store.
# Lines of the script that read "# given: ..." prepare that store first:
#   # given: prefs set-int PolicyAgreed 2      (a `swampjaw prefs` command)
#   # given: play other.script                 (another script, played to success, same store)
# and "# with: ..." lines add options to the game's command line for this script:
#   # with: --scene GamePlay                   (start there; the menu is not what it tests)
#   # with: --clock 2026-12-24T10:00 --ads unfilled
# and "# setting: KEY VALUE" lines give the game that setting (as SWAMPJAW_KEY in its environment):
#   # setting: interstitial_min_interval_s 0
set -euo pipefail
game=$1
script=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
prefs="$dir/prefs.db"
here=$(dirname "$script")

given() {
  local file=$1
  while IFS= read -r line; do
    case "$line" in
      "# given: prefs "*) "$game" --prefs "$prefs" ${line#"# given: "} >/dev/null ;;
      "# given: play "*)
        local other="$here/${line#"# given: play "}"
        given "$other"
        "$game" --headless --seed 1 --prefs "$prefs" --script "$other" ;;
    esac
  done < "$file"
}

# The options of "# with:" lines, word by word (no quoting, no expansion).
with=()
while IFS= read -r line; do
  case "$line" in
    "# with: "*) read -r -a words <<< "${line#"# with: "}"; with+=("${words[@]}") ;;
  esac
done < "$script"

# "# setting: KEY VALUE" lines give the game that setting.
source "$(dirname "$0")/script_settings.sh"
export_script_settings "$script"

given "$script"
exec "$game" --headless --seed 1 --prefs "$prefs" "${with[@]}" --script "$script"
