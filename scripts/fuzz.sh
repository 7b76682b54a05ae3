#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, Address and UB sanitizers) and fuzzes one target.
#   scripts/fuzz.sh TARGET SECONDS      TARGET: tables, prefab, store, input_script or save_archive
# New interesting inputs go to build/fuzz/corpus/TARGET (the seeds in fuzz/corpus/TARGET are
# only read). A crash leaves its input in build/fuzz/crashes/ and the script exits non-zero:
# add that input to fuzz/corpus/TARGET together with the fix.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:?usage: scripts/fuzz.sh TARGET SECONDS (tables, prefab, store, input_script, save_archive)}"
seconds="${2:?usage: scripts/fuzz.sh TARGET SECONDS}"
case "$target" in tables | prefab | store | input_script | save_archive) ;; *)
  echo "fuzz: unknown target '$target' (tables, prefab, store, input_script, save_archive)" >&2
  exit 2
  ;;
esac
if [ "${GS_FUZZ_NO_BUILD:-0}" != 1 ]; then
  [ -d build/fuzz ] || cmake --preset fuzz -DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache || true)" >/dev/null
  cmake --build --preset fuzz -j "${GS_FUZZ_JOBS:-$(nproc)}" >/dev/null
fi
# GS_FUZZ_WORK: where new inputs go (the suite passes a throw-away folder).
work=${GS_FUZZ_WORK:-build/fuzz/corpus/$target}
mkdir -p "$work" build/fuzz/crashes
exec build/fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
  -print_final_stats=1 -artifact_prefix=build/fuzz/crashes/"$target"- "$work" fuzz/corpus/"$target"
