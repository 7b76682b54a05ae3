#!/bin/bash
# Compares two builds of the game side by side: a headless hour at 20 Hz (run in turn, a fresh
# data folder and the same clock each time, so both play the same game) and a windowed start
# under Xvfb. Prints each run's wall and user seconds and peak memory, then whether the two
# builds left the same saved state. When both builds have their benchmarks (bench/ next to the
# binary), the factory frame benchmarks run in turn as well and their counters are printed side
# by side. docs/performance.md quotes its output.
#
#   scripts/compare-builds.sh BASE_BINARY NEW_BINARY [RUNS]
#
# BENCH_FILTER (a Google Benchmark filter) picks the benchmarks; the default leaves out the
# fresh hour, which takes minutes on the base.
#
# Build the base in a worktree of its own (git worktree add ../base <commit>) with the release
# preset, so both sides are optimised the same way.
set -eu
base=${1:?base binary}
new=${2:?new binary}
runs=${3:-5}
headless=(--headless --dt 0.05 --seconds 3600 --intro off --clock 1800000000)
windowed=(--intro off --clock 1800000000 --at 0)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: "wall user peak_kb" on stdout; the data folder is left in $work/$2.
measure() {
    local binary=$1 name=$2
    shift 2
    mkdir -p "$work/$name"
    /usr/bin/time -f "%e %U %M" -o "$work/$name.time" "$@" --data-dir "$work/$name" \
        >/dev/null 2>&1 </dev/null || { echo "run $name failed" >&2; exit 1; }
    cat "$work/$name.time"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

report() {
    local label=$1 file=$2
    printf '%-22s wall %6s s  user %6s s  peak %7s KiB\n' "$label" \
        "$(cut -d' ' -f1 "$file" | median)" "$(cut -d' ' -f2 "$file" | median)" \
        "$(cut -d' ' -f3 "$file" | median)"
}

for i in $(seq "$runs"); do
    measure "$base" "base-h$i" "$base" "${headless[@]}" >>"$work/base-headless"
    measure "$new" "new-h$i" "$new" "${headless[@]}" >>"$work/new-headless"
    measure "$base" "base-w$i" xvfb-run -a "$base" "${windowed[@]}" \
        --screenshot "$work/base-w$i.png" >>"$work/base-windowed"
    measure "$new" "new-w$i" xvfb-run -a "$new" "${windowed[@]}" \
        --screenshot "$work/new-w$i.png" >>"$work/new-windowed"
done

echo "medians of $runs runs each, taken in turn"
report "headless hour, base" "$work/base-headless"
report "headless hour, new" "$work/new-headless"
report "windowed start, base" "$work/base-windowed"
report "windowed start, new" "$work/new-windowed"

# The frame benchmarks, base and new in turn; a benchmark the base lacks is run on the new side
# only (the base binary says it matched nothing).
base_bench=$(dirname "$base")/bench/factory_frame_bench
new_bench=$(dirname "$new")/bench/factory_frame_bench
filter=${BENCH_FILTER:-BM_FullFactoryFrame|BM_HeadlessGameSecond}
if [ -x "$base_bench" ] && [ -x "$new_bench" ]; then
    for i in $(seq "$runs"); do
        for side in base new; do
            bin=base_bench
            [ "$side" = new ] && bin=new_bench
            "${!bin}" --benchmark_filter="$filter" --benchmark_format=csv 2>/dev/null |
                awk -v side="$side" -F, 'NR > 1 && $1 ~ /^"BM_/ { print side "," $0 }' \
                    >>"$work/bench.csv" || true
        done
    done
    echo "benchmarks, medians of $runs runs each, taken in turn (real time per iteration)"
    for name in $(cut -d, -f2 "$work/bench.csv" | sort -u); do
        for side in base new; do
            t=$(awk -F, -v s="$side" -v n="$name" '$1 == s && $2 == n { print $4 }' \
                "$work/bench.csv" | median)
            unit=$(awk -F, -v s="$side" -v n="$name" '$1 == s && $2 == n { print $6; exit }' \
                "$work/bench.csv")
            [ -n "$t" ] && printf '%-40s %-4s %12s %s\n' "$name" "$side" "$t" "$unit"
        done
    done
fi

dump() { sqlite3 "$1/prefs.sqlite" .dump; }
if cmp -s <(dump "$work/base-h1") <(dump "$work/new-h1"); then
    echo "saved state after the hour: identical"
else
    echo "saved state after the hour: DIFFERENT"
    diff <(dump "$work/base-h1") <(dump "$work/new-h1") | head -20
    exit 1
fi
