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
# 6-8. on Debian 12, the suite and the gates in a Debian 13 root, and the
#    suite in a Debian testing root (scripts/suite_in_root.sh).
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
    run_ctest() {
        ctest --test-dir "$1" --no-tests=error --output-junit "$REPORT.xml" --output-on-failure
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

./scripts/deps.sh run display test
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
# The roots' tools, before the lanes that share them start.
[ "$release" != bookworm ] || ./scripts/deps.sh chroot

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
# shellcheck source=scripts/roots.sh
. ./scripts/roots.sh
# The lanes share the kept roots, each brought up to date once a run.
DAD_AVOV_RUN=$(date +%s)-$$
export DAD_AVOV_RUN
export CCACHE_DIR="$cache/ccache-$release" CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
mkdir -p "$CCACHE_DIR"

# part N NAME COMMAND...: runs part N in a PID namespace of its own, and
# notes its tests and its time. The part writes its results under the
# prefix REPORT.
part() {
    number=$1 name=$2
    shift 2
    REPORT=$results/$number-$(echo "$name" | tr -c 'A-Za-z0-9\n' '-' | tr -s '-' | sed 's/-$//')
    export REPORT
    start=$(date +%s)
    status=0
    unshare --pid --mount --fork --mount-proc --kill-child \
        ./scripts/test.sh --in-part "$@" >"$REPORT.log" 2>&1 </dev/null || status=$?
    seconds=$(($(date +%s) - start))
    counts=$(count_tests "$REPORT")
    passed=${counts% *}
    failures=${counts#* }
    # A part that failed outside its tests still counts as a failure.
    [ "$status" -eq 0 ] || [ "$failures" -gt 0 ] || failures=1
    if [ "$status" -eq 0 ]; then result=passed; else result=FAILED; fi
    echo "$passed $failures $result" > "$scratch/counts-$number"
    printf '  %-26s %-6s %4d passed, %d failed  %dm %02ds\n' "$name" "$result" \
        "$passed" "$failures" $((seconds / 60)) $((seconds % 60)) > "$scratch/summary-$number"
    shown "$name" cat "$REPORT.log"
    return 0
}

# shown NAME COMMAND...: what COMMAND prints, under the part's name, never
# in the middle of another part's.
shown() {
    name=$1
    shift
    flock "$scratch/screen" sh -c 'printf "\n=== %s ===\n" "$0"; "$@"' "$name" "$@"
}

# The tests a part ran, from its results: ctest's JUnit report (a test
# ctest could not start counts as failed, one it was told to skip not at
# all), autopkgtest's summary and piuparts' verdict. Prints "PASSED FAILED".
count_tests() {
    python3 - "$1" <<'PY'
import os, sys
import xml.etree.ElementTree as ET
prefix = sys.argv[1]
passed = failed = 0
if os.path.exists(prefix + ".xml"):
    for case in ET.parse(prefix + ".xml").getroot().iter("testcase"):
        status = case.get("status")
        skipped = case.find("skipped")
        told = skipped is not None and skipped.get("message", "").startswith("SKIP_")
        if status == "run":
            passed += 1
        elif status == "fail" or (status == "notrun" and not told):
            failed += 1
summary = os.path.join(prefix + ".autopkgtest", "summary")
if os.path.exists(summary):
    for line in open(summary):
        verdict = line.split()[1:2]
        if verdict == ["PASS"]:
            passed += 1
        elif verdict and verdict != ["SKIP"]:
            failed += 1
if os.path.exists(prefix + ".piuparts.log"):
    if "PASS: All tests." in open(prefix + ".piuparts.log", errors="replace").read():
        passed += 1
    else:
        failed += 1
print(passed, failed)
PY
}

# left N NAME WHY: part N left out, and why.
left() {
    shown "$2" echo "left out: $3"
    printf '  %-26s left out: %s\n' "$2" "$3" > "$scratch/summary-$1"
}

# gates N NAME SUITE DEB-PATTERN: Debian's gates for the package built
# there, or left out when the part that builds it made none.
gates() {
    set -- "$1" "$2" "$3" $4
    if [ -e "$4" ]; then part "$1" "$2" gates.sh "$3" "$4"; else left "$1" "$2" "no package was built"; fi
}

# lane COMMAND...: runs COMMAND, a part or a list of them, beside the
# other lanes once one of the run's slots is free.
lanes=0
lane() {
    lanes=$((lanes + 1))
    (
        read -r _ <&7
        "$@"
        echo >&7
    ) &
    lane_pids="$lane_pids $!"
}
# A slot a lane: as many at once as there are cores, and 3 GiB of memory
# for each, but at least 2.
memory=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo)
slots=$(( jobs < memory / 3 ? jobs : memory / 3 ))
[ "$slots" -ge 2 ] || slots=2
mkfifo "$scratch/slots"
exec 7<>"$scratch/slots"
for _ in $(seq "$slots"); do echo >&7; done

began=$(date +%s)
rm -f build/package/dad-avov_*_amd64.deb
if [ "$release" = bookworm ]; then
    trixie_deb="$(root_of trixie)/work/dad-avov/build/package/dad-avov_*_amd64.deb"
    # shellcheck disable=SC2086 # a pattern
    rm -f $trixie_deb
fi
# The longest lanes first.
lane part 2 "$here: ASan and UBSan" sanitized
if [ "$release" = bookworm ]; then
    debian13() {
        part 6 "Debian 13 root" suite_in_root.sh trixie
        gates 7 "Debian 13: Debian's gates" trixie "$trixie_deb"
    }
    lane debian13
    lane part 8 "Debian testing root" suite_in_root.sh forky
fi
plain_and_gates() {
    part 1 "$here: plain build" plain
    gates 4 "$here: Debian's gates" "$release" "build/package/dad-avov_*_amd64.deb"
}
lane plain_and_gates
if [ -z "$no_wine" ]; then lane part 3 "Windows under Wine" windows; else left 3 "Windows under Wine" "$no_wine"; fi
[ "$release" != bookworm ] || lane part 5 "$here: Build-Depends" build_depends.sh
wait
seconds=$(($(date +%s) - began))

printf '\n=== Summary ===\n'
total_passed=0
total_failed=0
failed=""
for number in $(seq 8); do
    file=$scratch/summary-$number
    [ -e "$file" ] || continue
    cat "$file"
    [ -e "$scratch/counts-$number" ] || continue
    read -r passed failures result < "$scratch/counts-$number"
    total_passed=$((total_passed + passed))
    total_failed=$((total_failed + failures))
    [ "$result" = passed ] || failed="$failed, $(sed 's/^  //; s/  *\(passed\|FAILED\) .*//' "$file")"
done
echo "total: $total_passed passed, $total_failed failed"
echo "time: $((seconds / 60))m $(printf %02d $((seconds % 60)))s, $lanes lanes, $slots at once"
if [ -n "$failed" ]; then
    echo "test: FAILED: ${failed#, }"
    exit 1
fi
echo "test: every part passed"
