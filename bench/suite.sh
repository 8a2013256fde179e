#!/bin/sh

# SPDX-FileCopyrightText: 2027 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# The README's test command timed as CI runs it: in a fresh clone of the
# checkout's HEAD, RUNS times in a row (1). Each run prints the suite's
# summary and its wall-clock time; a failed run is counted, not hidden.
# - With --cores N it runs on the first N cores alone (nproc then says N).
# - With --cold it starts from an empty cache: no root, no wxMSW, no
#   compiler cache. The host's packages stay. The cache is thrown away
#   after the run. Run as root.
#   bench/suite.sh [--cores N] [--cold] [RUNS]
set -eu
checkout=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
pin="" cold=false
while [ $# -gt 0 ]; do
    case $1 in
        --cores) pin="taskset -c 0-$(($2 - 1))"; shift 2 ;;
        --cold) cold=true; shift ;;
        *) break ;;
    esac
done
runs=${1:-1}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo "Machine: $(${pin:-} nproc) of $(nproc --all) cores, $(grep -m1 'model name' /proc/cpuinfo |
    cut -d: -f2 | sed 's/^ //'), $(awk '/^MemTotal:/ { print int($2 / 1048576) }' /proc/meminfo) GiB"
echo "Tree: $(git -C "$checkout" log -1 --format='%h %s' | cut -c1-72)"
failed=0
for run in $(seq "$runs"); do
    rm -rf "$scratch/clone"
    git clone -q "$checkout" "$scratch/clone"
    env=""
    if $cold; then
        rm -rf "$scratch/cache"
        mkdir "$scratch/cache"
        env="XDG_CACHE_HOME=$scratch/cache"
    fi
    start=$(date +%s)
    status=0
    # shellcheck disable=SC2086 # the pin and the cache are words or none
    env $env CI=true ${pin:-} "$scratch/clone/scripts/test.sh" >"$scratch/log" 2>&1 || status=$?
    seconds=$(($(date +%s) - start))
    [ "$status" -eq 0 ] || failed=$((failed + 1))
    sed -n '/^=== Summary ===$/,$p' "$scratch/log"
    if [ "$status" -ne 0 ]; then
        kept=$(mktemp -d /tmp/suite-failed.XXXXXX)
        cp -r "$scratch/clone/test-results" "$kept/"
        grep -h -B2 -A8 -e 'Failure' -e 'FAIL' "$kept"/test-results/*.log | head -n 80
        echo "the failed run's results: $kept/test-results"
    fi
    printf 'run %d of %d: %dm %02ds, %s\n' "$run" "$runs" $((seconds / 60)) $((seconds % 60)) \
        "$([ "$status" -eq 0 ] && echo passed || echo FAILED)"
    $cold && rm -rf "$scratch/cache"
done
echo "runs: $runs, failed: $failed"
[ "$failed" -eq 0 ]
