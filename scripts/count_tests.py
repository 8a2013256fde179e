#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2027 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

"""The tests a part of scripts/test.sh ran, from the reports it wrote.

    count_tests.py PREFIX KIND...

Each KIND names a report the part must have left under PREFIX:
- junit: ctest's JUnit report, PREFIX.xml. A test ctest could not start
  counts as failed; one it was told to skip, not at all.
- autopkgtest: autopkgtest's summary, PREFIX.autopkgtest/summary.
- piuparts: piuparts' log and its verdict, PREFIX.piuparts.log.

Prints "PASSED FAILED" on its first line. A report that is missing, cut
short or unreadable counts as one failed test, and a line after the
counts says which: a part is never passed on what was not seen.

    count_tests.py --each JUNIT...

Prints each test of the JUnit reports (the runs of scripts/stress.sh) on a
line: its passes, its failures, its name. A report that is missing or
unreadable counts as a failure of the run as a whole.
"""

import os
import sys
import xml.etree.ElementTree as ET


def verdicts(path):
    """Each test of a JUnit report that ran or should have: its name, and
    whether it passed. A test told to skip is left out."""
    for case in ET.parse(path).getroot().iter("testcase"):
        status = case.get("status")
        skipped = case.find("skipped")
        told = skipped is not None and skipped.get("message", "").startswith("SKIP_")
        if status == "run":
            yield case.get("name"), True
        elif status == "fail" or (status == "notrun" and not told):
            yield case.get("name"), False


def junit(prefix):
    passed = failed = 0
    for _, verdict in verdicts(prefix + ".xml"):
        passed += verdict
        failed += not verdict
    return passed, failed


def each(paths):
    tally = {}
    for path in paths:
        try:
            for name, verdict in verdicts(path):
                tally.setdefault(name, [0, 0])[0 if verdict else 1] += 1
        except (ET.ParseError, OSError) as error:
            tally.setdefault("(the run's report)", [0, 0])[1] += 1
            print(f"{path}: unreadable ({error})", file=sys.stderr)
    for name in sorted(tally):
        print(f"{tally[name][0]:6d} {tally[name][1]:6d}  {name}")


def autopkgtest(prefix):
    passed = failed = 0
    with open(os.path.join(prefix + ".autopkgtest", "summary")) as summary:
        for line in summary:
            verdict = line.split()[1:2]
            if verdict == ["PASS"]:
                passed += 1
            elif verdict and verdict != ["SKIP"]:
                failed += 1
    return passed, failed


def piuparts(prefix):
    with open(prefix + ".piuparts.log", errors="replace") as log:
        return (1, 0) if "PASS: All tests." in log.read() else (0, 1)


READERS = {"junit": junit, "autopkgtest": autopkgtest, "piuparts": piuparts}


def main():
    if sys.argv[1:2] == ["--each"]:
        each(sys.argv[2:])
        return
    if len(sys.argv) < 3 or any(kind not in READERS for kind in sys.argv[2:]):
        sys.exit("usage: count_tests.py PREFIX junit|autopkgtest|piuparts...")
    prefix = sys.argv[1]
    passed = failed = 0
    problems = []
    for kind in sys.argv[2:]:
        try:
            counted = READERS[kind](prefix)
        except FileNotFoundError:
            problems.append(f"no {kind} report")
            counted = (0, 1)
        except (ET.ParseError, OSError, UnicodeDecodeError) as error:
            problems.append(f"its {kind} report is unreadable ({error})")
            counted = (0, 1)
        passed += counted[0]
        failed += counted[1]
    print(passed, failed)
    for problem in problems:
        print(problem)


main()
