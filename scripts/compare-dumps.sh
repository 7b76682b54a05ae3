#!/usr/bin/env bash
# Proves that two revisions play the same game: builds each in a worktree of its own under
# build/compare-dumps/, runs a seeded ten-minute headless autoplay game of each with the same
# clock, seed and instant adverts, then compares what the player, a save and a script see:
# the --dump-state JSON, the prefs store's rows and the log lines (their time stamps aside).
#
#   scripts/compare-dumps.sh REV_A REV_B [SECONDS]
#
# Exits 0 when all three match, 1 when one differs (the first lines of each difference are
# printed), 2 on a usage or build error. The two worktrees (a and b) stay and are moved to the
# next revisions asked for, so a later comparison only rebuilds what changed; `git worktree
# prune` after deleting build/compare-dumps/ forgets them. After `git merge main`, compare
# `main` with `HEAD`. JOBS sets the build's parallel jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

usage() {
    echo "usage: scripts/compare-dumps.sh REV_A REV_B [SECONDS]" >&2
    exit 2
}
[ $# -ge 2 ] && [ $# -le 3 ] || usage
seconds=${3:-600}
[[ $seconds =~ ^[0-9]+$ ]] && [ "$seconds" -gt 0 ] || {
    echo "compare-dumps: SECONDS must be a positive whole number, not '$seconds'" >&2
    exit 2
}

resolve() {
    git rev-parse --verify --quiet "$1^{commit}" || {
        echo "compare-dumps: '$1' is not a revision of this repository" >&2
        exit 2
    }
}
sha_a=$(resolve "$1")
sha_b=$(resolve "$2")

base="$root/build/compare-dumps"
mkdir -p "$base"
jobs=${JOBS:-$(nproc)}

# Builds the game of one commit in the worktree of one side; prints the executable's path.
build() {
    local side=$1 sha=$2 tree="$base/$1"
    if [ ! -d "$tree" ]; then
        git worktree add --detach --quiet "$tree" "$sha" >&2
    else
        git -C "$tree" checkout --detach --quiet --force "$sha" >&2
    fi
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Both sides use the same optimised build without tests, so only the code differs.
    cmake -S "$tree" -B "$tree/build/compare" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DGS_BUILD_TESTS=OFF -DGS_BUILD_BENCH=OFF -DGS_BUILD_FUZZ=OFF "${launcher[@]}" \
        >"$base/$sha.configure.log" 2>&1 || {
        echo "compare-dumps: configuring $sha failed, see $base/$sha.configure.log" >&2
        exit 2
    }
    echo "compare-dumps: building ${sha:0:10}" >&2
    cmake --build "$tree/build/compare" --target gearstack -j "$jobs" \
        >"$base/$sha.build.log" 2>&1 || {
        echo "compare-dumps: building $sha failed, see $base/$sha.build.log" >&2
        exit 2
    }
    echo "$tree/build/compare/gearstack"
}

# One seeded game into $out/<side>/: dump.json, store.sql, log.txt.
play() {
    local side=$1 binary=$2 dir="$out/$1"
    mkdir -p "$dir/data"
    echo "compare-dumps: playing $seconds s of $side" >&2
    "$binary" --headless --autoplay --intro off --seconds "$seconds" --seed 20270103 \
        --clock 1800000000 --ads instant --data-dir "$dir/data" \
        --dump-state "$dir/dump.json" --log "$dir/game.log" \
        >"$dir/stdout.txt" 2>"$dir/stderr.txt" </dev/null || {
        echo "compare-dumps: the $side game failed, see $dir/stderr.txt" >&2
        exit 2
    }
    if command -v sqlite3 >/dev/null; then
        sqlite3 "$dir/data/prefs.sqlite" .dump >"$dir/store.sql"
    else
        python3 -c 'import sqlite3, sys
for line in sqlite3.connect(sys.argv[1]).iterdump(): print(line)' \
            "$dir/data/prefs.sqlite" >"$dir/store.sql"
    fi
    # The wall-clock stamp of each line and the folders of the two sides are all that may
    # differ between two runs.
    local tree=${binary%/build/compare/gearstack}
    local real
    real=$(cd "$tree" && pwd -P)
    sed -E -e 's/^\[[0-9:.]+\] //' -e "s#$real#<tree>#g" -e "s#$tree#<tree>#g" -e "s#$dir#<run>#g" \
        "$dir/game.log" >"$dir/log.txt"
}

binary_a=$(build a "$sha_a")
binary_b=$(build b "$sha_b")
out="$base/run-${sha_a:0:10}-${sha_b:0:10}"
rm -rf "$out"
play a "$binary_a"
play b "$binary_b"

status=0
compare() {
    local what=$1 file=$2
    if cmp -s "$out/a/$file" "$out/b/$file"; then
        printf '%-16s identical (%s lines)\n' "$what" "$(wc -l <"$out/a/$file")"
    else
        printf '%-16s DIFFERENT\n' "$what"
        diff "$out/a/$file" "$out/b/$file" | head -20 || true
        status=1
    fi
}
echo "a = ${sha_a:0:10} ($1), b = ${sha_b:0:10} ($2), $seconds s of autoplay; files in $out"
compare "dump-state" dump.json
compare "store" store.sql
compare "log lines" log.txt
exit $status
