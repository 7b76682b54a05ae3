#!/bin/sh
# Pacing model: plays a greedy player through the economy formulas, reading the balancing
# tables, and prints when each milestone comes within reach. docs/balancing.md explains the
# model and quotes its output; re-run this after editing assets/refdata/ and update the doc.
#
#   scripts/pacing.sh                     active player, no adverts
#   scripts/pacing.sh ADS=1               active player who takes the advert rewards
#   scripts/pacing.sh MODE=checkin        opens the game every GAP hours for SESSION seconds
#   scripts/pacing.sh CAP=1               pads pay at most 2,147,483,647 coins per instalment
#   scripts/pacing.sh MODE=checkin OFFLINEAD=1   check-ins that take only the offline advert
#
# Other knobs (defaults in the BEGIN block): TFIX HOP VISITS MOVEUP WALK GAP SESSION WORLDS.
set -eu
dir=$(cd "$(dirname "$0")/.." && pwd)/assets/refdata
vars=""
for a in "$@"; do vars="$vars -v $a"; done
# shellcheck disable=SC2086
exec awk -F '\t' $vars -f "$(dirname "$0")/pacing.awk" \
    "$dir/factory.txt" "$dir/floor.txt" "$dir/upgrade.txt" "$dir/achievement.txt"
