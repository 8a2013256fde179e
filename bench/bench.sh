#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Runs the benchmarks on the current X display and prints their figures.
#   bench.sh STARTUP_DRIVER DAD_AVOV FLOOR_WINDOW FLOOR_EMPTY RECALC_BENCH
set -eu
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
"$1" "${RUNS:-21}" "$2" "$3" "$4"
"$5"
