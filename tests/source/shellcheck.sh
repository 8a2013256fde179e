#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Every shell script git tracks is lint-clean at shellcheck's warning
# level, and so is each file it sources (-x). A script is a file whose
# first line runs sh or bash, or that says "shellcheck shell=sh". The
# source directives name their files from the source tree's top.
#   tests/source/shellcheck.sh SOURCE_DIR
set -eu
cd "$1"
scripts=$(git ls-files | while read -r file; do
    [ -f "$file" ] || continue
    if head -n 1 "$file" | grep -qE '^#!(/usr)?/bin/(env )?(ba)?sh' ||
            grep -qx '# shellcheck shell=sh' "$file"; then
        echo "$file"
    fi
done)
[ -n "$scripts" ] || { echo "shellcheck: no shell script found" >&2; exit 1; }
echo "shellcheck: $(echo "$scripts" | wc -l) scripts"
# shellcheck disable=SC2086 # one argument a path; none has a space
shellcheck -x -S warning $scripts
echo "shellcheck: no warning or error"
