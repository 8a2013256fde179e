#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Installs what is missing, builds, and runs every test (the GUI tests on
# virtual displays of their own): first the plain build with the package
# and valgrind checks, then the same suite built with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, with the fuzzer; then the
# Windows build, its installer and its suite under Wine, where this
# release's archive has Wine (Debian testing may not). On Debian 12 the
# plain build's suite runs once more in a Debian 13 root and in a Debian
# testing root (scripts/debian.sh), so every release is proven on every
# run. The package that Debian 12 and 13 built then passes Debian's gates,
# autopkgtest and piuparts (scripts/gates.sh), as does this release's.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh run display test
# A Debian release still in the making (no VERSION_ID) may lack Wine for a
# while; a stable release must have it.
windows=true
if [ -z "$(. /etc/os-release && echo "${VERSION_ID:-}")" ]; then
    ./scripts/deps.sh --check windows || windows=false
fi
! $windows || ./scripts/deps.sh windows
jobs=$(nproc)

./scripts/build.sh
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_CXX_COMPILER=clang++ -DBRIMFOLD_SANITIZE=ON \
    -DBRIMFOLD_FUZZ=ON -DBRIMFOLD_BENCH=OFF -DBRIMFOLD_WERROR=ON
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"

if $windows; then
    ./scripts/windows.sh
    ctest --test-dir build-windows --output-on-failure -j"$jobs"
else
    echo "test: the Windows build and its suite are left out: no Wine here"
fi

release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
./scripts/gates.sh "$release" build/package/dad-avov_*_amd64.deb
if [ "$release" = bookworm ]; then
    ./scripts/debian.sh trixie
    ./scripts/gates.sh trixie \
        "${XDG_CACHE_HOME:-$HOME/.cache}"/dad-avov/debian13/work/dad-avov/build/package/dad-avov_*_amd64.deb
    ./scripts/debian.sh forky
fi
