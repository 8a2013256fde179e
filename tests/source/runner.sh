#!/bin/sh

# SPDX-FileCopyrightText: 2027 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# The whole test command counts only what it saw, and runs alone:
# - a part's reports are counted when whole; one missing or cut short
#   fails the part and says why (scripts/count_tests.py);
# - a second run started while a first holds the cache says so and waits,
#   before it installs, builds or touches a root.
#   runner.sh SOURCE_DIR
set -u
source=$1
lib=$(dirname "$0")/../lib
# shellcheck source=tests/lib/harness.sh
. "$lib/harness.sh"
count=$source/scripts/count_tests.py

# Two tests that ran, one that failed, one ctest could not start and one
# it was told to skip.
cat > "$scratch/whole.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="Linux" tests="5" failures="1">
  <testcase name="model" status="run"/>
  <testcase name="gui_help" status="run"/>
  <testcase name="orca" status="fail"><failure message="Failed"/></testcase>
  <testcase name="atspi" status="notrun"><skipped message="Could not find executable"/></testcase>
  <testcase name="exe" status="notrun"><skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/></testcase>
</testsuite>
XML
head -c 150 "$scratch/whole.xml" > "$scratch/cut.xml"
mkdir -p "$scratch/gates.autopkgtest"
printf 'calculator-x11       PASS\nclose-window         PASS\n' > "$scratch/gates.autopkgtest/summary"

fail=0
# counted PREFIX KINDS WANTED: count_tests.py prints WANTED for PREFIX,
# the parser's own words aside.
counted() {
    # shellcheck disable=SC2086 # a list of kinds
    got=$("$count" "$scratch/$1" $2 2>&1 | sed 's/ (.*)$//')
    if [ "$got" != "$3" ]; then
        printf 'FAIL: %s (%s): counted\n%s\n  not\n%s\n' "$1" "$2" "$got" "$3"
        fail=1
    fi
}
counted whole junit "2 2"
counted cut junit "0 1
its junit report is unreadable"
counted none junit "0 1
no junit report"
counted gates "autopkgtest piuparts" "2 1
no piuparts report"

# A first run's hold on a cache of the test's own, then a second run from a
# copy of the scripts, so nothing it might do reaches this checkout.
cache=$scratch/cache/dad-avov
mkdir -p "$cache" "$scratch/tree"
cp -r "$source/scripts" "$scratch/tree/"
mkfifo "$scratch/hold"
flock "$cache/run.lock" sh -c 'echo held; read -r _ < "$0"' "$scratch/hold" > "$scratch/first" &
# shellcheck disable=SC2034 # read by the at_exit command below
first=$!
at_exit '[ -n "${first:-}" ] && { echo > "$scratch/hold"; wait "$first"; }'
for _ in $(seq 100); do [ -s "$scratch/first" ] && break; sleep 0.1; done
[ -s "$scratch/first" ] || fail "the first run's lock was not taken"
XDG_CACHE_HOME=$scratch/cache "$scratch/tree/scripts/test.sh" > "$scratch/second" 2>&1 &
second=$!
at_exit '[ -n "${second:-}" ] && { pkill -P "$second"; kill "$second"; } 2>/dev/null'
waits="another run uses $cache; this one waits for it to end"
for _ in $(seq 100); do
    grep -q -F "$waits" "$scratch/second" && break
    alive "$second" || break
    sleep 0.1
done
if ! grep -q -F "$waits" "$scratch/second" || ! alive "$second"; then
    echo "FAIL: the second run did not say it waits:"
    cat "$scratch/second"
    fail=1
fi
# It waits before anything else: it printed that alone, and the cache
# holds the lock alone.
if [ "$(wc -l < "$scratch/second")" -ne 1 ] || [ "$(ls -A "$cache")" != run.lock ]; then
    echo "FAIL: the second run went on while it waited: it printed"
    cat "$scratch/second"
    echo "  and the cache holds: $(ls -A "$cache")"
    fail=1
fi
[ "$fail" -eq 0 ] && echo "runner: reports counted only when whole; a second run waits for the first"
exit "$fail"
