# Shared by the table checker's case scripts (sourced, with src, work and status set): runs the
# checker on a copy of the shipped tables whose one cell is replaced, and compares what it says.

# try_cell TABLE KEY COLUMN CELL EXPECTED: CELL replaces COLUMN in the row of TABLE whose key is
# KEY; EXPECTED is "ok" or the fault the checker must print. A miss sets status to 1.
try_cell() {
    table=$1 key=$2 column=$3 cell=$4 expected=$5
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
}
