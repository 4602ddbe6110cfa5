#!/usr/bin/env bash
# The web build's level report of one mode must be the desktop build's, line for line.
# Usage: same_level_report.sh WEB-GAME DESKTOP-GAME MODE
set -uo pipefail
web=$1 desktop=$2 mode=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
if [[ ! -x "$desktop" ]]; then
  echo "no desktop game at $desktop to compare with (./test builds it first)" >&2
  exit 1
fi
"$web" --level-report --mode "$mode" >"$dir/web.txt"
web_status=$?
"$desktop" --level-report --mode "$mode" >"$dir/desktop.txt"
desktop_status=$?
cat "$dir/web.txt"
if ! diff -u --label desktop "$dir/desktop.txt" --label web "$dir/web.txt"; then
  echo "the web build's level report differs from the desktop's" >&2
  exit 1
fi
if ((web_status != desktop_status)); then
  echo "the web build's report exits $web_status, the desktop's $desktop_status" >&2
  exit 1
fi
exit "$web_status"
