#!/usr/bin/env bash
# Plays one end-to-end script on a fresh saved-progress store.
# Lines of the script that read "# given: ..." prepare that store first:
#   # given: prefs set-int PolicyAgreed 2      (a `swampjaw prefs` command)
#   # given: play other.script                 (another script, played to success, same store)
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

given "$script"
exec "$game" --headless --seed 1 --prefs "$prefs" --script "$script"
