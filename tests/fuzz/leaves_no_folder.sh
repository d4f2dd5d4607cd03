#!/usr/bin/env bash
# A fuzz target whose process is killed mid-run, then run again: no scratch folder of either may be
# left. The first replay takes the corpus and then waits on a FIFO, so it has made its folder when
# it is killed with SIGABRT (as a sanitizer's report or the fuzzer's timeout ends a process).
#   leaves_no_folder.sh TARGET CORPUS SCRATCH
set -u
target=$1 corpus=$2 scratch=$3
fail() { echo "$*" >&2; exit 1; }
rm -rf "$scratch"
mkdir -p "$scratch/folders"
export LOSAR_FUZZ_SCRATCH="$scratch/folders"
ulimit -c 0
mkfifo "$scratch/wait"
"$target" "$corpus" "$scratch/wait" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 200); do
    [ -n "$(ls -A "$scratch/folders")" ] && break
    sleep 0.05
done
[ -n "$(ls -A "$scratch/folders")" ] || { kill -KILL "$pid"; fail "the first run made no scratch folder"; }
kill -ABRT "$pid"
wait "$pid" 2>/dev/null
"$target" "$corpus" >/dev/null || fail "the second run failed"
left=$(ls -A "$scratch/folders")
[ -z "$left" ] || fail "scratch folders left: $left"
rm -rf "$scratch"
