#!/usr/bin/env bash
# Runs every fuzz target for FUZZ_SECONDS (default 60) each over its committed corpus; FUZZ_SEED
# fixes libFuzzer's seed, so a run can be repeated exactly.
# New interesting inputs go to build/fuzz/corpus/<target> (not the repository); a crash, a leak or
# a broken property stops the run, prints the reproducer's path and fails.
set -euo pipefail
shopt -s extglob
cd "$(dirname "$0")/.."
ROOT=$(pwd -P)

SECONDS_EACH=${FUZZ_SECONDS:-60}
# Absolute paths throughout: the CLI target changes into its scratch folder while the tool runs,
# and a crash or timeout there must still write its reproducer here.
BUILD="$ROOT/build/fuzz"
TARGETS=(systemfile settings cli results textcolumns estimates)

cmake --preset fuzz >/dev/null
built=()
for t in "${TARGETS[@]}"; do
    [ -d "tests/fuzz/corpus/$t" ] && built+=("fuzz_$t")
done
cmake --build --preset fuzz --target "${built[@]}"

export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$BUILD/artifacts"
# A target process that dies (a crash, a timeout) leaves its scratch folder; once the run is over no
# target process is left, and the folders go.
# Only the folders of processes that are gone: another run may be at work beside this one.
sweep() {
    local folder pid
    for folder in /dev/shm/losar-fuzz-settings-* "${TMPDIR:-/tmp}"/losar-fuzz-settings-* \
        "${TMPDIR:-/tmp}"/losar-fuzz-cli-*; do
        [ -d "$folder" ] || continue
        pid=${folder##*/losar-fuzz-*([a-z])-}
        pid=${pid%%-*}
        [ -n "$pid" ] && [ -d "/proc/$pid" ] && continue
        chmod -R u+rwx "$folder" 2>/dev/null || true
        rm -rf "$folder" 2>/dev/null || true
    done
}
trap sweep EXIT
for t in "${TARGETS[@]}"; do
    [ -d "tests/fuzz/corpus/$t" ] || continue
    work="$BUILD/corpus/$t"
    mkdir -p "$work"
    seed=()
    [ -n "${FUZZ_SEED:-}" ] && seed=("-seed=$FUZZ_SEED")
    dict=()
    [ -f "tests/fuzz/dict/$t.dict" ] && dict=("-dict=$ROOT/tests/fuzz/dict/$t.dict")
    echo "== fuzz_$t for ${SECONDS_EACH}s"
    if ! "$BUILD/tests/fuzz/fuzz_$t" "$work" "$ROOT/tests/fuzz/corpus/$t" "${dict[@]}" "${seed[@]}" \
        -max_total_time="$SECONDS_EACH" -max_len=8192 -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$BUILD/artifacts/$t-" 2> "$BUILD/fuzz_$t.log"; then
        tail -n 60 "$BUILD/fuzz_$t.log" >&2
        echo "fuzz_$t failed; reproducer: $(ls -t "$BUILD/artifacts/$t-"* 2>/dev/null | head -n 1)" >&2
        exit 1
    fi
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)|cov: ' "$BUILD/fuzz_$t.log" | tail -n 4
done
