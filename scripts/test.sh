#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Installs what is missing, builds, and runs every test (the GUI tests on
# virtual displays of their own): first the plain build with the package
# and valgrind checks, then the same suite built with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, with the fuzzer; then the
# Windows build, its installer and its suite under Wine. On Debian 12 the
# plain build's suite runs once more in a Debian 13 root (scripts/debian13.sh),
# so both releases are proven on every run. The package each release built
# then passes Debian's gates, autopkgtest and piuparts (scripts/gates.sh).
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh run display test windows
jobs=$(nproc)

./scripts/build.sh
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_CXX_COMPILER=clang++ -DBRIMFOLD_SANITIZE=ON \
    -DBRIMFOLD_FUZZ=ON -DBRIMFOLD_BENCH=OFF -DBRIMFOLD_WERROR=ON
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"

./scripts/windows.sh
ctest --test-dir build-windows --output-on-failure -j"$jobs"

release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
./scripts/gates.sh "$release" build/package/dad-avov_*_amd64.deb
if [ "$release" = bookworm ]; then
    ./scripts/debian13.sh
    ./scripts/gates.sh trixie \
        "${XDG_CACHE_HOME:-$HOME/.cache}"/dad-avov/debian13/work/dad-avov/build/package/dad-avov_*_amd64.deb
fi
