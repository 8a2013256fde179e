#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Installs what is missing, builds, and runs every test, part by part.
# Each part announces itself; a summary ends the run, one line a part.
# The parts, in order:
# - the plain build's suite on this machine;
# - the same suite built with clang under the sanitizers, with the fuzzer;
# - the Windows build and its suite under Wine;
# - Debian's gates for the package this release built;
# - on Debian 12, the plain CMake build and the package in a root with
#   only Build-Depends (scripts/build_depends.sh);
# - on Debian 12, the suite and the gates in a Debian 13 root, and the
#   suite in a Debian testing root (scripts/debian.sh).
# A part whose input an earlier part failed to make is left out. The
# Windows part is left out only where this release's archive has no Wine.
# docs/testing.md tells what each part proves.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh run display test
jobs=$(nproc)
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

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
summary=$scratch/summary
failed=""
total_passed=0
total_failed=0
# Each part's log and its own results, kept for CI: test-results/N-NAME.log
# beside N-NAME.xml (ctest's JUnit report), N-NAME.autopkgtest/ and
# N-NAME.piuparts.log (the gates').
results=$PWD/test-results
rm -rf "$results"
mkdir -p "$results"
parts=0

# part NAME COMMAND...: runs one part, and notes its tests and its time.
# The part writes its results under the prefix REPORT.
part() {
    name=$1
    shift
    parts=$((parts + 1))
    REPORT=$results/$parts-$(echo "$name" | tr -c 'A-Za-z0-9\n' '-' | tr -s '-' | sed 's/-$//')
    export REPORT
    printf '\n=== %s ===\n' "$name"
    start=$(date +%s)
    { status=0; "$@" 2>&1 || status=$?; echo "$status" > "$scratch/status"; } |
        tee "$REPORT.log"
    status=$(cat "$scratch/status")
    seconds=$(($(date +%s) - start))
    counts=$(count_tests "$REPORT")
    passed=${counts% *}
    failures=${counts#* }
    # A part that failed outside its tests still counts as a failure.
    [ "$status" -eq 0 ] || [ "$failures" -gt 0 ] || failures=1
    total_passed=$((total_passed + passed))
    total_failed=$((total_failed + failures))
    if [ "$status" -eq 0 ]; then result=passed; else result=FAILED; failed="$failed, $name"; fi
    printf '  %-26s %-6s %4d passed, %d failed  %dm %02ds\n' "$name" "$result" \
        "$passed" "$failures" $((seconds / 60)) $((seconds % 60)) >> "$summary"
    return 0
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

# left NAME WHY: a part left out, and why.
left() {
    printf '\n=== %s ===\nleft out: %s\n' "$1" "$2"
    printf '  %-26s left out: %s\n' "$1" "$2" >> "$summary"
}

# A part runs where set -e does not hold, so each chains its steps.
# Every ctest fails when it finds no tests, and writes a JUnit report.
run_ctest() {
    ctest --test-dir "$1" --no-tests=error --output-junit "$REPORT.xml" --output-on-failure \
        -j"$jobs"
}
plain() {
    ./scripts/build.sh && run_ctest build
}
sanitized() {
    cmake -S . -B build-asan -DCMAKE_CXX_COMPILER=clang++ -DBRIMFOLD_SANITIZE=ON \
        -DBRIMFOLD_FUZZ=ON -DBRIMFOLD_TESTS=ON -DBRIMFOLD_BENCH=OFF -DBRIMFOLD_WERROR=ON &&
        cmake --build build-asan -j"$jobs" && run_ctest build-asan
}
windows() {
    ./scripts/windows.sh && run_ctest build-windows
}
# gates NAME SUITE DEB-PATTERN: Debian's gates for the package built there,
# or left out when the part that builds it made none.
gates() {
    set -- "$1" "$2" $3
    if [ -e "$3" ]; then part "$1" ./scripts/gates.sh "$2" "$3"; else left "$1" "no package was built"; fi
}

rm -f build/package/dad-avov_*_amd64.deb
part "$here: plain build" plain
part "$here: ASan and UBSan" sanitized
if [ -z "$no_wine" ]; then part "Windows under Wine" windows; else left "Windows under Wine" "$no_wine"; fi
gates "$here: Debian's gates" "$release" "build/package/dad-avov_*_amd64.deb"
if [ "$release" = bookworm ]; then
    part "$here: Build-Depends" ./scripts/build_depends.sh
    # shellcheck source=scripts/roots.sh
    . ./scripts/roots.sh
    trixie_deb="$(root_of trixie)/work/dad-avov/build/package/dad-avov_*_amd64.deb"
    rm -f $trixie_deb
    part "Debian 13 root" ./scripts/debian.sh trixie
    gates "Debian 13: Debian's gates" trixie "$trixie_deb"
    part "Debian testing root" ./scripts/debian.sh forky
fi

printf '\n=== Summary ===\n'
cat "$summary"
echo "total: $total_passed passed, $total_failed failed"
if [ -n "$failed" ]; then
    echo "test: FAILED: ${failed#, }"
    exit 1
fi
echo "test: every part passed"
