#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Installs what is missing, builds, and runs every test, part by part.
# The parts, numbered in this order:
# 1. the plain build's suite on this machine;
# 2. the same suite built with clang under the sanitizers, with the fuzzer;
# 3. the Windows build and its suite under Wine;
# 4. Debian's gates for the package this release built;
# 5. on Debian 12, the plain CMake build and the package in a root with
#    only Build-Depends (scripts/build_depends.sh);
# 6-9. on Debian 12, the suite and then the gates in a Debian 13 root, and
#    the same in a Debian testing root (scripts/suite_in_root.sh).
# Parts that share nothing run at once, in lanes; a part that needs
# another's package runs after it in its lane. Each part has a PID and a
# mount namespace of its own, so no lane's pgrep sees another's Orca.
# Each part's log is shown as it ends; a summary ends the run, one line a
# part, in the order above.
# A part whose input an earlier part failed to make is left out. The
# Windows part is left out only where this release's archive has no Wine.
# Builds go through ccache, a cache per release kept beside the roots.
# docs/testing.md tells what each part proves.
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc)
# Each lane's tests share the machine with the other lanes': a third of the
# cores each, at least two. Orca's words and GTK's layout keep to their
# order only on a machine that is not overloaded many times over.
: "${CTEST_PARALLEL_LEVEL:=$((jobs / 3 > 2 ? jobs / 3 : 2))}"
export CTEST_PARALLEL_LEVEL

# --in-part COMMAND...: one part's own work, run by part() below as the
# first process of the part's PID namespace. Every ctest fails when it
# finds no tests, and writes a JUnit report.
if [ "${1:-}" = --in-part ]; then
    shift
    # Orca's debug logs of the Orca tests go beside the report, as REPORT.orca*.log.
    # shellcheck source=scripts/orca_logs.sh
    . ./scripts/orca_logs.sh
    run_ctest() {
        status=0
        ctest --test-dir "$1" --no-tests=error --output-junit "$REPORT.xml" --output-on-failure ||
            status=$?
        keep_orca_logs "$1" "$REPORT."
        return "$status"
    }
    status=0
    case $1 in
        plain) ./scripts/build.sh && run_ctest build || status=$? ;;
        sanitized)
            cmake -S . -B build-asan -DCMAKE_CXX_COMPILER=clang++ -DBRIMFOLD_SANITIZE=ON \
                -DBRIMFOLD_FUZZ=ON -DBRIMFOLD_TESTS=ON -DBRIMFOLD_BENCH=OFF -DBRIMFOLD_WERROR=ON &&
                cmake --build build-asan -j"$jobs" && run_ctest build-asan || status=$? ;;
        windows) ./scripts/build_windows.sh && run_ctest build-windows || status=$? ;;
        *)
            script=$1
            shift
            "./scripts/$script" "$@" || status=$? ;;
    esac
    exit "$status"
fi

# One run at a time uses the cache and its roots: a second says so and
# waits (scripts/roots.sh).
# shellcheck source=scripts/roots.sh
. ./scripts/roots.sh
use_cache
./scripts/deps.sh run display test 8>&-
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
version=$(. /etc/os-release && echo "${VERSION_ID:-}")
here=$(. /etc/os-release && echo "Debian ${VERSION_ID:-testing}")

# A Debian release still in the making (no VERSION_ID) may lack Wine for a
# while. Anything else missing, or a failed look-up, fails the command.
no_wine=""
if [ -z "$version" ]; then
    status=0
    check=$(./scripts/deps.sh --check windows) || status=$?
    if [ "$status" -eq 1 ] && [ -z "$(echo "${check#*has no}" | tr ' ' '\n' | grep -v -e '^wine$' -e '^wine64$' -e '^$')" ]; then
        no_wine="no Wine in this release's archive"
    elif [ "$status" -ne 0 ]; then
        echo "$check"
        exit 1
    fi
fi
[ -n "$no_wine" ] || ./scripts/deps.sh windows
# The roots' tools and GNOME's session, before the lanes that share them
# start.
[ "$release" != bookworm ] || ./scripts/deps.sh chroot
./scripts/deps.sh gnome

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Stopped, the run takes its lanes with it: each lane's namespace ends
# with its first process, a child of the lane's unshare.
lane_pids=""
stop_lanes() {
    for lane_pid in $lane_pids; do
        pkill -KILL -P "$lane_pid"
        kill -KILL "$lane_pid"
    done 2>/dev/null
}
trap 'stop_lanes; exit 130' INT TERM HUP
# Each part's log and its own results, kept for CI: test-results/N-NAME.log
# beside N-NAME.xml (ctest's JUnit report), N-NAME.autopkgtest/ and
# N-NAME.piuparts.log (the gates').
results=$PWD/test-results
rm -rf "$results"
mkdir -p "$results"
# The lanes share the kept roots, each brought up to date once a run.
DAD_AVOV_RUN=$(date +%s)-$$
export DAD_AVOV_RUN
export CCACHE_DIR="$cache/ccache-$release" CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
mkdir -p "$CCACHE_DIR"

# part N COMMAND...: runs part N in a PID namespace of its own, and notes
# its tests and its time. The part writes its results under the prefix
# REPORT, and none of an earlier run's is left there. A report it should
# have left that is missing or unreadable fails it. Nothing here may end
# the lane: a lane that ended early would leave its parts unsummed.
part() {
    number=$1
    shift
    name=$(cat "$scratch/name-$number")
    REPORT=$results/$number-$(echo "$name" | tr -c 'A-Za-z0-9\n' '-' | tr -s '-' | sed 's/-$//')
    export REPORT
    rm -rf "$REPORT".*
    case $1 in gates.sh) kinds="autopkgtest piuparts" ;; *) kinds=junit ;; esac
    start=$(date +%s)
    status=0
    unshare --pid --mount --fork --mount-proc --kill-child \
        ./scripts/test.sh --in-part "$@" >"$REPORT.log" 2>&1 </dev/null 8>&- || status=$?
    seconds=$(($(date +%s) - start))
    # shellcheck disable=SC2086 # a list of kinds
    counted=$(./scripts/count_tests.py "$REPORT" $kinds) || counted="0 1
its reports could not be counted"
    counts=$(echo "$counted" | head -n 1)
    passed=${counts% *}
    failures=${counts#* }
    problems=$(echo "$counted" | tail -n +2 | paste -s -d ';' | sed 's/;/; /g')
    # A part that failed outside its tests still counts as a failure.
    [ "$status" -eq 0 ] || [ "$failures" -gt 0 ] || failures=1
    if [ "$status" -eq 0 ] && [ -z "$problems" ]; then result=passed; else result=FAILED; fi
    echo "$passed $failures $result" > "$scratch/counts-$number"
    printf '  %-30s %-6s %4d passed, %d failed  %dm %02ds%s\n' "$name" "$result" \
        "$passed" "$failures" $((seconds / 60)) $((seconds % 60)) "${problems:+  ($problems)}" \
        > "$scratch/summary-$number"
    shown "$name" cat "$REPORT.log" || true
}

# shown NAME COMMAND...: what COMMAND prints, under the part's name, never
# in the middle of another part's.
shown() {
    name=$1
    shift
    flock "$scratch/screen" sh -c 'printf "\n=== %s ===\n" "$0"; "$@"' "$name" "$@"
}

# left N WHY: part N left out, and why.
left() {
    shown "$(cat "$scratch/name-$1")" echo "left out: $2"
    printf '  %-30s left out: %s\n' "$(cat "$scratch/name-$1")" "$2" > "$scratch/summary-$1"
}

# gates N SUITE DEB-PATTERN: Debian's gates for the package built there,
# or left out when the part that builds it made none in this run.
gates() {
    set -- "$1" "$2" $3
    if [ -n "$(find "$3" -newer "$scratch/began" 2>/dev/null)" ]; then
        part "$1" gates.sh "$2" "$3"
    else
        left "$1" "no package was built"
    fi
}

# lane COMMAND...: runs COMMAND, a part or a list of them, beside the
# other lanes once one of the run's slots is free. However the lane ends,
# its slot is given back.
lanes=0
lane() {
    lanes=$((lanes + 1))
    (
        read -r _ <&7
        trap 'echo >&7' EXIT
        "$@"
    ) &
    lane_pids="$lane_pids $!"
    echo "$*" > "$scratch/lane-$!"
}
# A slot a lane: as many at once as there are cores, and 3 GiB of memory
# for each, but at least 2.
memory=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo)
slots=$(( jobs < memory / 3 ? jobs : memory / 3 ))
[ "$slots" -ge 2 ] || slots=2
mkfifo "$scratch/slots"
exec 7<>"$scratch/slots"
for _ in $(seq "$slots"); do echo >&7; done

# The parts of this run, by number. The summary names each one, and a part
# with no summary line of its own failed: its lane ended before it did.
named() { echo "$2" > "$scratch/name-$1"; }
named 1 "$here: plain build"
named 2 "$here: ASan and UBSan"
named 3 "Windows under Wine"
named 4 "$here: Debian's gates"
if [ "$release" = bookworm ]; then
    named 5 "$here: Build-Depends"
    named 6 "Debian 13 root"
    named 7 "Debian 13: Debian's gates"
    named 8 "Debian testing root"
    named 9 "Debian testing: Debian's gates"
fi

began=$(date +%s)
touch "$scratch/began"
trixie_deb="$(root_of trixie)/work/dad-avov/build/package/dad-avov_*_amd64.deb"
forky_deb="$(root_of forky)/work/dad-avov/build/package/dad-avov_*_amd64.deb"
# The longest lanes first.
lane part 2 sanitized
if [ "$release" = bookworm ]; then
    debian13() {
        part 6 suite_in_root.sh trixie
        gates 7 trixie "$trixie_deb"
    }
    lane debian13
    debian_testing() {
        part 8 suite_in_root.sh forky
        gates 9 forky "$forky_deb"
    }
    lane debian_testing
fi
plain_and_gates() {
    part 1 plain
    gates 4 "$release" "build/package/dad-avov_*_amd64.deb"
}
lane plain_and_gates
if [ -z "$no_wine" ]; then lane part 3 windows; else left 3 "$no_wine"; fi
[ "$release" != bookworm ] || lane part 5 build_depends.sh
# Every lane's own status counts too.
lanes_failed=""
for lane_pid in $lane_pids; do
    lane_status=0
    wait "$lane_pid" || lane_status=$?
    [ "$lane_status" -eq 0 ] ||
        lanes_failed="$lanes_failed, the lane '$(cat "$scratch/lane-$lane_pid")' ended with status $lane_status"
done
seconds=$(($(date +%s) - began))

printf '\n=== Summary ===\n'
total_passed=0
total_failed=0
failed=""
for file in "$scratch"/name-*; do
    number=${file##*-}
    name=$(cat "$file")
    if [ ! -e "$scratch/summary-$number" ]; then
        printf '  %-30s FAILED no result: its lane ended before it\n' "$name"
        total_failed=$((total_failed + 1))
        failed="$failed, $name"
        continue
    fi
    cat "$scratch/summary-$number"
    [ -e "$scratch/counts-$number" ] || continue
    read -r passed failures result < "$scratch/counts-$number"
    total_passed=$((total_passed + passed))
    total_failed=$((total_failed + failures))
    [ "$result" = passed ] || failed="$failed, $name"
done
echo "total: $total_passed passed, $total_failed failed"
echo "time: $((seconds / 60))m $(printf %02d $((seconds % 60)))s, $lanes lanes, $slots at once"
failed="$failed$lanes_failed"
if [ -n "$failed" ]; then
    echo "test: FAILED: ${failed#, }"
    exit 1
fi
echo "test: every part passed"
