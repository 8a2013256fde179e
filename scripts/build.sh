#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Configures and builds into build/ with the tests and the benchmarks
# (warnings are errors here).
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DBRIMFOLD_WERROR=ON -DBRIMFOLD_TESTS=ON -DBRIMFOLD_BENCH=ON "$@"
cmake --build build -j"$(nproc)"
