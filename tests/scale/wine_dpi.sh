#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Runs a Windows program under Wine with the display at DPI dots per inch
# (LogPixels, which Wine reads as its server starts), in the prefix that
# WINEPREFIX names, made on first use.
#   wine_dpi.sh DPI WINE_RUN PROGRAM [ARGS...]
set -eu
dpi=$1 run=$2
shift 2
"$run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
wineserver -k 2>/dev/null || true
wineserver -w
exec "$run" "$@"
