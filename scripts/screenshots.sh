#!/usr/bin/env bash
# Writes PNGs of the game's main screens into docs/screenshots/ (or the folder given), each
# from a seeded script played in the window on an Xvfb server of its own: a headless run
# draws nothing. Usage: scripts/screenshots.sh [BINARY] [OUT_DIR]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/numhop}
out=${2:-$root/docs/screenshots}
level=$root/tests/data/first_level_seed7.txt
work=$(mktemp -d "${TMPDIR:-/tmp}/numhop-shots-$$-XXXX")
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

[ -x "$binary" ] || { echo "screenshots: no game at $binary; build it first (make build)" >&2; exit 1; }
mkdir -p "$out"

# Xvfb names its free display on the pipe given to -displayfd.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1024x1280x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 number <&3 || { echo "screenshots: Xvfb did not start (see $work/xvfb.log)" >&2; exit 1; }
exec 3<&-
export DISPLAY=:$number

# The first level's script up to its Nth tap (each left to settle), then the given steps.
first_taps() {
  awk -v n="$1" '/^tap /{t++} t>n{exit} !/^#/{print}' "$level"
}

# shot NAME LANG SCRIPT: one run on a fresh save folder, its last frame kept as NAME.png.
shot() {
  local name=$1 lang=$2 script=$3
  rm -rf "$work/data"
  printf '%s\n' "$script" >"$work/$name.txt"
  LANGUAGE= LC_ALL= LANG=$lang "$binary" --seed 7 --data-dir "$work/data" \
    --script "$work/$name.txt" --screenshot "$out/$name.png" >"$work/$name.log" 2>&1 ||
    { echo "screenshots: $name failed:" >&2; cat "$work/$name.log" >&2; exit 1; }
  echo "screenshots: $out/$name.png"
}

every_tap=$(grep -v '^#' "$level" | sed '$d')            # without the closing wait
last_tap=$(grep -v '^#' "$level" | sed '$d' | sed '$d')  # the last move still under way
win=$'\nwait 130'          # the level has ended: the leaderboard shows over the win panel
rm -f "$out"/[0-9]-*.png "$out"/[0-9][0-9]-*.png
shot 01-loading en_US.UTF-8 "wait 12"
shot 02-first-board-coach en_US.UTF-8 "wait 150"
shot 03-mid-level en_US.UTF-8 "$(first_taps 5)"$'\nwait 20'
shot 04-level-end en_US.UTF-8 "$last_tap"$'\nwait 85'
shot 05-leaderboard en_US.UTF-8 "$every_tap$win"
shot 06-statistics en_US.UTF-8 "$every_tap$win"$'\nclick StatisticsButton\nwait 5'
shot 07-win-panel en_US.UTF-8 "$every_tap$win"$'\nclick LeaderboardPanel\nwait 20'
shot 08-upgrades en_US.UTF-8 "$every_tap$win"$'\nclick LeaderboardPanel\nclick ButtonNextLevel\nuntil-idle 300\nwait 60'
shot 09-settings en_US.UTF-8 $'wait 150\nclick ButtonSetting\nwait 20'
shot 10-about en_US.UTF-8 $'wait 150\nclick ButtonSetting\nwait 20\nclick ButtonAbout\nwait 20'
shot 11-privacy en_US.UTF-8 $'wait 150\nclick ButtonSetting\nwait 20\nclick ButtonPrivacy\nwait 20'
shot 12-leaderboard-arabic ar_EG.UTF-8 "$every_tap$win"
shot 13-leaderboard-japanese ja_JP.UTF-8 "$every_tap$win"
shot 14-settings-arabic ar_EG.UTF-8 "$(first_taps 3)"$'\nclick ButtonSetting\nwait 20'
shot 15-win-panel-japanese ja_JP.UTF-8 "$every_tap$win"$'\nclick LeaderboardPanel\nwait 20'
