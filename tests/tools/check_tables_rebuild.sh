#!/bin/sh
# The table checker on the factory table's rebuild column: each bad cell is reported with the
# column's rule, a good one passes. Usage: check_tables_rebuild.sh SOURCE_DIR WORK_DIR
set -eu
src=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
status=0
# cell | expected: "ok" or the fault the checker must print
while IFS='|' read -r cell expected; do
    rm -rf "$work/t"
    cp -r "$src/assets/refdata" "$work/t"
    # The last column of world 2's row.
    awk -F '\t' -v OFS='\t' -v cell="$cell" 'FNR > 2 && $1 == 2 { $NF = cell } { print }' \
        "$src/assets/refdata/factory.txt" > "$work/t/factory.txt"
    if out=$(sh "$src/scripts/check-tables.sh" "$work/t" 2>&1); then
        [ "$expected" = ok ] || { echo "cell '$cell' passed; expected: $expected"; status=1; }
    else
        case $out in
        *"$expected"*) ;;
        *) echo "cell '$cell' gave: $out"; echo "expected: $expected"; status=1 ;;
        esac
    fi
done <<'CASES'
7200|ok
1|ok
2.5E+05|ok
0|RebuildSeconds "0" is not a duration of 1 second or more
0.5|RebuildSeconds "0.5" is not a duration of 1 second or more
-3600|RebuildSeconds "-3600" is not a duration of 1 second or more
soon|RebuildSeconds "soon" is not a duration of 1 second or more
|RebuildSeconds "" is not a duration of 1 second or more
CASES
# A table without the column is refused as well.
rm -rf "$work/t"
cp -r "$src/assets/refdata" "$work/t"
awk -F '\t' -v OFS='\t' 'FNR > 1 { NF = NF - 1 } { print }' "$src/assets/refdata/factory.txt" \
    > "$work/t/factory.txt"
if out=$(sh "$src/scripts/check-tables.sh" "$work/t" 2>&1) ||
    ! printf '%s' "$out" | grep -q "header lacks column RebuildSeconds"; then
    echo "a table without RebuildSeconds gave: $out"
    status=1
fi
[ $status -eq 0 ] && echo "check-tables rebuild column: every case as expected"
exit $status
