#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Runs a Windows program under Wine in the build's own prefix, which it
# makes on first use: no Mono or Gecko prompts, no menu entries written into
# the host's home, no Wine debug chatter.
#   wine-run.sh PROGRAM.exe [ARGS...]
set -eu
: "${WINEPREFIX:=$PWD/wine-prefix}"
export WINEPREFIX
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
export WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1
    # Windows of their own, not left to a window manager: with none on the
    # virtual displays, Wine waits two seconds for one on every close.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    # Until the services it started are gone, every launch waits for them.
    wineserver -w
fi
exec wine "$@"
