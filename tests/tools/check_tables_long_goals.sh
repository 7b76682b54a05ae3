#!/bin/sh
# The table checker on the long game's goals: a rebuild achievement or mission that asks for
# more factory levels than the worlds can reach is reported, one that fits passes.
# Usage: check_tables_long_goals.sh SOURCE_DIR WORK_DIR
set -eu
src=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
status=0
. "$(dirname "$0")/table_cell_cases.sh"

# table | key | column | cell | expected: "ok" or the fault the checker must print
while IFS='|' read -r table key column cell expected; do
    try_cell "$table" "$key" "$column" "$cell" "$expected"
done <<'CASES'
achievement|134|Condition|9|ok
achievement|434|Condition|9|rebuild goal 9 is no factory level world 4 reaches (1..8)
achievement|434|Condition|0|rebuild goal 0 is no factory level world 4 reaches (1..8)
achievement|434|FloorNum|3|a rebuild achievement counts the world (FloorNum 0)
achievement|434|AchievementType|Rebuilt|AchievementType "Rebuilt" is no AchievementType
mission|65|Condition|43|ok
mission|65|Condition|44|rebuild goal 44 is more than the 43 factory levels the worlds reach
CASES
exit $status
