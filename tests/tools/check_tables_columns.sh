#!/bin/sh
# The table checker on the columns that price the long game (the factory's rebuild time, the
# floor's prestige price): each bad cell is reported with the column's rule, a good one passes,
# and a table without the column is refused. Usage: check_tables_columns.sh SOURCE_DIR WORK_DIR
set -eu
src=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
status=0

. "$(dirname "$0")/table_cell_cases.sh"

# check_column TABLE KEY COLUMN, with the cases on standard input: "cell|expected", where
# expected is "ok" or the fault the checker must print. The cell replaces COLUMN in the row whose
# key is KEY.
check_column() {
    table=$1 key=$2 column=$3
    while IFS='|' read -r cell expected; do
        try_cell "$table" "$key" "$column" "$cell" "$expected"
    done
    # A table without the column is refused as well.
    rm -rf "$work/t"
    cp -r "$src/assets/refdata" "$work/t"
    awk -F '\t' -v OFS='\t' -v name="$column" '
        FNR == 2 { for (i = 1; i <= NF; i++) if ($i == name) c = i }
        FNR > 1 { out = ""; for (i = 1; i <= NF; i++) if (i != c) out = out (out == "" ? "" : OFS) $i; $0 = out }
        { print }' "$src/assets/refdata/$table.txt" > "$work/t/$table.txt"
    if out=$(sh "$src/scripts/check-tables.sh" "$work/t" 2>&1) ||
        ! printf '%s' "$out" | grep -q "header lacks column $column"; then
        echo "a table without $column gave: $out"
        status=1
    fi
}

# The rebuild time of world 2.
check_column factory 2 RebuildSeconds <<'CASES'
7200|ok
1|ok
2.5E+05|ok
0|RebuildSeconds "0" is not a duration of 1 second or more
0.5|RebuildSeconds "0.5" is not a duration of 1 second or more
-3600|RebuildSeconds "-3600" is not a duration of 1 second or more
soon|RebuildSeconds "soon" is not a duration of 1 second or more
|RebuildSeconds "" is not a duration of 1 second or more
CASES

# The prestige price of floor 3, in unlocks of the floor.
check_column floor 3 PrestigeCost <<'CASES'
30|ok
1|ok
2.5|ok
0|PrestigeCost "0" is not a multiple of 1 or more
0.5|PrestigeCost "0.5" is not a multiple of 1 or more
-30|PrestigeCost "-30" is not a multiple of 1 or more
dear|PrestigeCost "dear" is not a multiple of 1 or more
|PrestigeCost "" is not a multiple of 1 or more
CASES

[ $status -eq 0 ] && echo "check-tables priced columns: every case as expected"
exit $status
