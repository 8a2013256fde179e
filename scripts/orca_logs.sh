# SPDX-FileCopyrightText: 2027 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# shellcheck shell=sh

# Orca's debug logs, which the Orca tests leave in their build folder: one
# for each test, and the native window's beside it with ".native" added.
# This file is sourced, not run.

# keep_orca_logs BUILD PREFIX: each log in BUILD copied to PREFIX followed
# by its name.
keep_orca_logs() {
    for log in "$1"/orca*.log "$1"/orca*.log.native; do
        [ ! -e "$log" ] || cp "$log" "$2$(basename "$log")"
    done
}

# forget_orca_logs BUILD: the last run's logs gone, so none is kept for
# the next run's.
forget_orca_logs() { rm -f "$1"/orca*.log "$1"/orca*.log.native; }
