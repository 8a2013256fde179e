#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Configures and builds into build/ (warnings are errors here).
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DBRIMFOLD_WERROR=ON "$@"
cmake --build build -j"$(nproc)"
