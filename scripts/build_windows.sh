#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Builds the program for 64-bit Windows into build-windows/: dad-avov.exe
# (static: it needs only Windows' own DLLs), the installer
# dad-avov-VERSION-setup.exe, the portable dad-avov-VERSION-win64.zip and
# SHA256SUMS for the three. The same source gives the same bytes.
# wxMSW comes from Debian's wxWidgets source, built once per machine
# (scripts/wxmsw.sh). Extra arguments go to CMake's configure step.
#
# With DAD_AVOV_SIGN_PFX naming a PKCS#12 certificate and its password in
# DAD_AVOV_SIGN_PASSWORD, the exe, the uninstaller and the installer are
# signed (Authenticode, SHA-256), time-stamped by the server in
# DAD_AVOV_SIGN_TIMESTAMP_URL if given.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh run display windows

sign=OFF
if [ -n "${DAD_AVOV_SIGN_PFX:-}" ]; then
    export DAD_AVOV_SIGN_PASSWORD="${DAD_AVOV_SIGN_PASSWORD:-}"
    # Refused here, before anything is built or signed.
    if ! openssl pkcs12 -in "$DAD_AVOV_SIGN_PFX" -passin env:DAD_AVOV_SIGN_PASSWORD \
            -noout 2>/dev/null &&
       ! openssl pkcs12 -legacy -in "$DAD_AVOV_SIGN_PFX" -passin env:DAD_AVOV_SIGN_PASSWORD \
            -noout 2>/dev/null; then
        echo "windows: cannot open the certificate '$DAD_AVOV_SIGN_PFX' with the password" \
             "in DAD_AVOV_SIGN_PASSWORD: the password is wrong, or the file is missing," \
             "unreadable or not PKCS#12. Nothing was built or signed." >&2
        exit 1
    fi
    sign=ON
fi

wx_config=$(./scripts/wxmsw.sh)
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DwxWidgets_CONFIG_EXECUTABLE="$wx_config" -DCMAKE_BUILD_TYPE=Release \
    -DBRIMFOLD_WERROR=ON -DBRIMFOLD_TESTS=ON -DBRIMFOLD_BENCH=ON -DBRIMFOLD_SIGN=$sign "$@"
# Checksums only for files this build finished.
rm -f build-windows/SHA256SUMS
cmake --build build-windows -j"$(nproc)"
cat build-windows/SHA256SUMS
