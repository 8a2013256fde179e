#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Start-up of the Windows build under Wine against its same-window floor,
# run by run on one virtual display, and the exe's size. Needs the host
# build (for the start-up driver) and the Windows build:
#   ./scripts/build.sh && ./scripts/build_windows.sh && bench/windows_startup.sh
set -eu
cd "$(dirname "$0")/.."
driver=$PWD/build/bench/startup_driver
windows=$PWD/build-windows
lib=./tests/lib
# shellcheck source=tests/lib/harness.sh
. "$lib/harness.sh"

# The driver starts a program by path alone: one launcher per exe, each
# running it in the Windows build's prefix.
for exe in dad-avov floor_window; do
    path=$windows/dad-avov.exe
    [ "$exe" = dad-avov ] || path=$windows/bench/$exe.exe
    printf '#!/bin/sh\nWINEPREFIX=%s/bench-prefix exec %s/cmake/wine-run.sh %s\n' \
        "$windows" "$PWD" "$path" > "$scratch/$exe"
    chmod +x "$scratch/$exe"
done

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "Under Wine $(wine --version 2>/dev/null)"
# A wineserver kept running through the runs, as on a desktop where Windows
# programs run, so no start pays for starting Wine itself.
./tests/tools/on_xvfb.sh sh -c '
    export WINEPREFIX="$1/bench-prefix"
    "$2/cmake/wine-run.sh" cmd /c exit
    # Windows under a window manager'"'"'s care, as on a desktop: the driver
    # watches for the main window being mapped as a managed one.
    wine reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d Y /f >/dev/null 2>&1
    wineserver -p
    "$3" "$4" "$5/dad-avov" "$5/floor_window"
    status=$?
    wineserver -k
    exit $status
' sh "$windows" "$PWD" "$driver" "${RUNS:-21}" "$scratch"
for file in dad-avov.exe dad-avov-*-setup.exe; do
    echo "Size of $file: $(stat -c %s "$windows"/$file) bytes"
done
