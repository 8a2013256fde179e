#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Builds the program for 64-bit Windows into build-windows/: dad-avov.exe
# (static: it needs only Windows' own DLLs), the installer
# dad-avov-VERSION-setup.exe and the portable dad-avov-VERSION-win64.zip.
# wxMSW comes from Debian's wxWidgets source, built once per machine
# (scripts/wxmsw.sh). Extra arguments go to CMake's configure step.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh
wx_config=$(./scripts/wxmsw.sh)
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DwxWidgets_CONFIG_EXECUTABLE="$wx_config" -DCMAKE_BUILD_TYPE=Release \
    -DBRIMFOLD_WERROR=ON "$@"
cmake --build build-windows -j"$(nproc)"
ls -l build-windows/dad-avov.exe build-windows/dad-avov-*-setup.exe build-windows/dad-avov-*-win64.zip
