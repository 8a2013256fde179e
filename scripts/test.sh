#!/bin/sh
# Installs what is missing, builds, and runs every test (the GUI tests on
# virtual displays of their own).
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
