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
# table | key | column | cell | expected: "ok" or the fault the checker must print
while IFS='|' read -r table key column cell expected; do
    rm -rf "$work/t"
    cp -r "$src/assets/refdata" "$work/t"
    awk -F '\t' -v OFS='\t' -v key="$key" -v column="$column" -v cell="$cell" '
        FNR == 2 { for (i = 1; i <= NF; i++) if ($i == column) c = i }
        FNR > 2 && $1 == key { $c = cell }
        { print }' "$src/assets/refdata/$table.txt" > "$work/t/$table.txt"
    if out=$(sh "$src/scripts/check-tables.sh" "$work/t" 2>&1); then
        [ "$expected" = ok ] || { echo "$table $key $column '$cell' passed; expected: $expected"; status=1; }
    else
        case $out in
        *"$expected"*) ;;
        *) echo "$table $key $column '$cell' gave: $out"; echo "expected: $expected"; status=1 ;;
        esac
    fi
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
