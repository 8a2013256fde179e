#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Keeps the docs as a newcomer needs them.
# - The README is short: the two commands in its first 40 lines, at most
#   1,000 words of prose, and a link to every file under docs/.
# - The README and docs/*.md read easily: 18 words a sentence on average,
#   nine in ten of 30 words or fewer, none over 50.
# - Each footprint chart is drawn from the figures beside it.
# - Each path of the tree that a doc names exists, README.md's, docs/'s and
#   tests/README.md's, whose paths may also start in tests/; a * in a path
#   matches at least one file.
#   docs.sh SOURCE_DIR
set -eu
cd "$1"
status=0
# A fault found is said, and the check goes on.
fault() { echo "docs: $*"; status=1; }

for command in ./scripts/run.sh ./scripts/test.sh; do
    head -n 40 README.md | grep -q "^$command" ||
        fault "README.md does not give $command in its first 40 lines"
done
for doc in docs/*.md; do
    grep -q "($doc)" README.md || fault "README.md does not link $doc"
done

echo "README.md:"
tests/source/prose.py --max-words 1000 README.md || status=1
echo "README.md and docs/*.md:"
tests/source/prose.py --max-average 18 --long 30 --max-long-share 0.1 --max 50 \
    README.md docs/*.md || status=1

# A path starts at a folder of the tree, after no other path's character.
# tests/README.md also names paths from its own folder: gui/, lib/.
paths_in() {
    grep -oP "(?<![\\w./~\$-])(\\./)?($1)/[\\w./*@-]*[\\w*/]" "$2" | sed 's#^\./##' | sort -u
}
root_folders='src|tests|scripts|bench|docs|debian|resources|cmake|\.ci|\.reuse|LICENSES'
tests_folders=$(find tests -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | paste -s -d '|')
for doc in README.md docs/*.md tests/README.md; do
    for path in $(paths_in "$root_folders" "$doc"); do
        # shellcheck disable=SC2086 # a * in the path is a pattern
        ls -d $path >/dev/null 2>&1 || fault "$doc names $path, which is not in the tree"
    done
done
for path in $(paths_in "$tests_folders" tests/README.md); do
    # shellcheck disable=SC2086 # a * in the path is a pattern
    ls -d tests/$path >/dev/null 2>&1 || fault "tests/README.md names $path, which is not in tests/"
done

for figures in docs/footprint-*.txt; do
    chart=${figures%.txt}.svg
    title=$(sed -n 's/.*<text x="10" y="20"[^>]*>\(.*\)<\/text>/\1/p' "$chart")
    bench/chart.py "$title" < "$figures" | cmp -s - "$chart" ||
        fault "$chart is not drawn from $figures (bench/chart.py)"
done
exit $status
