#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

"""Puts faults into src/ one at a time, as a careless change would make
them, and runs the tests that should catch each. For developers, not CI.

Each fault is a line of tests/mutants.tsv: the file, the text to replace,
its replacement and a ctest name pattern, tab-separated. A fault whose
tests all pass is reported as surviving. The source is put back after
each fault, also on Ctrl+C. Run it from the checkout after
./scripts/build.sh:
    mutants.py [PATTERN]     only the faults whose text contains PATTERN
"""

import os
import subprocess
import sys

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(SOURCE, "build")


def unescape(text):
    return text.replace("\\t", "\t").replace("\\n", "\n")


def faults(wanted):
    for number, line in enumerate(open(os.path.join(SOURCE, "tests", "mutants.tsv")), 1):
        if not line.strip() or line.startswith("#"):
            continue
        path, old, new, tests = line.rstrip("\n").split("\t")
        if wanted in line:
            yield number, path, unescape(old), unescape(new), tests


def run(number, path, old, new, tests):
    """'caught', 'survived', or why the fault could not be tried."""
    file = os.path.join(SOURCE, path)
    text = open(file).read()
    if text.count(old) != 1:
        return f"not tried: line {number}'s text is in {path} {text.count(old)} times"
    try:
        open(file, "w").write(text.replace(old, new))
        built = subprocess.run(["cmake", "--build", BUILD, f"-j{os.cpu_count()}"],
                               capture_output=True)
        if built.returncode != 0:
            return "does not build"
        tested = subprocess.run(["ctest", "--test-dir", BUILD, "--no-tests=error", "-R", tests,
                                 f"-j{os.cpu_count()}"], capture_output=True, text=True)
        # ctest ends with "<TAB> 17 - name (Failed)" for each test that failed.
        failed = [line.split(" - ", 1)[1].rsplit(" (", 1)[0]
                  for line in tested.stdout.splitlines()
                  if line.startswith("\t") and " - " in line]
        return "caught by " + ", ".join(failed) if tested.returncode else "survived"
    finally:
        open(file, "w").write(text)


def main():
    wanted = sys.argv[1] if len(sys.argv) > 1 else ""
    survived = 0
    for number, path, old, new, tests in faults(wanted):
        result = run(number, path, old, new, tests)
        survived += result != "does not build" and not result.startswith("caught")
        print(f"{number:3}  {path}: {old.strip()!r} -> {new.strip()!r}: {result}", flush=True)
    subprocess.run(["cmake", "--build", BUILD, f"-j{os.cpu_count()}"], capture_output=True)
    sys.exit(1 if survived else 0)


main()
