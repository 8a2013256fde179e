#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Runs a command beside an X settings manager, as a desktop has one. The
# test can then change the text scaling while its windows are open:
# - it writes Xft/DPI to $BRIMFOLD_XSETTINGS;
# - it sends SIGHUP to the manager, $BRIMFOLD_XSETTINGSD;
# - the manager says "Loaded" in $BRIMFOLD_XSETTINGS_LOG once it has read
#   them.
# It fails on any line on the command's stderr that no test was told of
# (tests/lib/stderr_filter.py).
#   xsettings_run.sh COMMAND...      (on an X display)
set -u
lib=$(dirname "$0")/../lib
# shellcheck source=tests/lib/harness.sh
. "$lib/harness.sh"
at_exit '[ -n "${manager:-}" ] && kill "$manager" 2>/dev/null'

echo "Xft/DPI 98304" > "$scratch/settings" # 96 DPI
xsettingsd -c "$scratch/settings" 2>"$scratch/manager.log" &
manager=$!
# A SIGHUP before it is set up would end it.
for _ in $(seq 100); do
    grep -q "Took ownership" "$scratch/manager.log" && break
    sleep 0.1
done
grep -q "Took ownership" "$scratch/manager.log" ||
    fail "xsettingsd did not start: $(cat "$scratch/manager.log")"

BRIMFOLD_XSETTINGS=$scratch/settings BRIMFOLD_XSETTINGSD=$manager \
    BRIMFOLD_XSETTINGS_LOG=$scratch/manager.log "$@" 2>"$scratch/stderr"
status=$?
cat "$scratch/stderr"
stderr_clean "$scratch/stderr" 1 || status=1
exit "$status"
