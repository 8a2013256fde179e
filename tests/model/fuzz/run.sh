#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Fuzzes for a bounded time from the seed corpus, and keeps what it finds
# in a scratch folder. Any crash or failed check fails the run. The input
# that caused it is left as fuzz-finding-* in the working folder.
#   run.sh FUZZER SEED_CORPUS SECONDS
set -eu
fuzzer=$1 seeds=$2 seconds=$3
lib=$(dirname "$0")/../../lib
# shellcheck source=tests/lib/harness.sh
. "$lib/harness.sh"
mkdir "$scratch/corpus"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$PWD/fuzz-finding-" "$scratch/corpus" "$seeds"
