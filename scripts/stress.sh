#!/bin/sh

# SPDX-FileCopyrightText: 2027 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Runs tests again and again on a small, busy machine, to find a test that
# fails at random before it lands. The tests run RUNS times in a row, held
# to the first CORES cores, while BUSY loops keep those cores busy: one a
# core, in turn, by default. Each run is a ctest of its own, with as many
# tests at once as there are cores, as a lane of scripts/test.sh runs them.
# At the end it prints each test's passes and failures, and the output of
# each failed run. It fails when any test failed once. A failed run's
# ctest log, JUnit report and Orca's debug logs stay in stress-results/
# (brought back from a root too).
#   stress.sh [--runs N] [--cores K] [--from C] [--busy B] [--root trixie|forky] [CTEST-ARGS...]
# --from C holds them to the K cores from core C on (0 by default), so two
# stress runs can each have cores of their own.
# CTEST-ARGS pick the tests as ctest's own options do: -R NAME, -L LABEL.
# With none, the whole suite runs; in a root, every label but `source`, as
# there in scripts/test.sh. With --root the tests run in that release's
# kept root (scripts/suite_in_root.sh), after its build. Run as root.
set -eu
cd "$(dirname "$0")/.."
# In a PID and a mount namespace of its own, as a part of scripts/test.sh
# runs: the Orca tests' pgrep sees no Orca of another run.
if [ "${1:-}" != --own-pids ]; then
    exec unshare --pid --mount --fork --mount-proc --kill-child "$0" --own-pids "$@"
fi
shift
runs=10 cores=2 first=0 busy="" suite="" built=false
while [ $# -gt 0 ]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --cores) cores=$2; shift 2 ;;
        --from) first=$2; shift 2 ;;
        --busy) busy=$2; shift 2 ;;
        --root) suite=$2; shift 2 ;;
        --built) built=true; shift ;;
        *) break ;;
    esac
done
busy=${busy:-$cores}
[ $((first + cores)) -le "$(nproc)" ] ||
    { echo "stress: this machine has $(nproc) cores, not $((first + cores))" >&2; exit 2; }

if [ -n "$suite" ]; then
    [ $# -gt 0 ] || set -- -LE '^source$'
    exec ./scripts/suite_in_root.sh "$suite" ./scripts/stress.sh --built \
        --runs "$runs" --cores "$cores" --from "$first" --busy "$busy" "$@"
fi
if ! $built; then
    ./scripts/deps.sh run display test
    ./scripts/build.sh
fi

# shellcheck source=scripts/orca_logs.sh
. ./scripts/orca_logs.sh
kept=$PWD/stress-results
rm -rf "$kept"
mkdir -p "$kept"
loops=""
stop() {
    for loop in $loops; do kill "$loop" 2>/dev/null || true; done
}
trap stop EXIT
trap 'exit 130' INT TERM HUP
for number in $(seq 0 $((busy - 1))); do
    taskset -c $((first + number % cores)) sh -c 'while :; do :; done' &
    loops="$loops $!"
done
pin="taskset -c $first-$((first + cores - 1))"
echo "stress: $runs runs on cores $first-$((first + cores - 1)), beside $busy busy loops: ctest $*"

failed_runs=0
for run in $(seq "$runs"); do
    status=0
    forget_orca_logs build
    $pin ctest --test-dir build --no-tests=error --output-junit "$kept/run-$run.xml" \
        --output-on-failure -j"$cores" "$@" >"$kept/run-$run.log" 2>&1 || status=$?
    if [ "$status" -eq 0 ]; then
        echo "stress: run $run of $runs passed"
        rm -f "$kept/run-$run.log"
    else
        failed_runs=$((failed_runs + 1))
        echo "stress: run $run of $runs FAILED; its output:"
        sed 's/^/  | /' "$kept/run-$run.log"
        keep_orca_logs build "$kept/run-$run-"
    fi
done

echo "stress: passes, failures, test"
reports=$(seq "$runs" | sed "s|.*|$kept/run-&.xml|")
# shellcheck disable=SC2086 # one path a run; none has a space
./scripts/count_tests.py --each $reports | tee "$kept/tally"
echo "stress: $failed_runs of $runs runs failed"
[ "$failed_runs" -eq 0 ] && ! awk '$2 > 0 { found = 1 } END { exit !found }' "$kept/tally"
