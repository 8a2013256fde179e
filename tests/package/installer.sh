#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# The Windows installer in a fresh Wine prefix:
# - a silent install;
# - the program, its licence, its Start-menu shortcut and its Apps &
#   features entry in place;
# - the installed program started and closed, with exit 0 and nothing on
#   stderr;
# - a silent uninstall that leaves no trace.
#   installer.sh WINE_RUN SETUP.EXE VERSION
set -u
run=$1 setup=$2 version=$3
lib=$(dirname "$0")/../lib
# shellcheck source=tests/lib/harness.sh
. "$lib/harness.sh"
export WINEPREFIX="$scratch/prefix"
at_exit 'wineserver -k 2>/dev/null'

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\DadAvov'
folder="$WINEPREFIX/drive_c/Program Files/Dad Avov"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Dad Avov.lnk"
value() { "$run" reg query "$key" /v "$1" /reg:64 2>/dev/null | tr -d '\r' |
          sed -n "s/^ *$1 *REG_[A-Z]* *//p"; }

"$run" "$setup" /S || fail "the silent install exited $?"
wineserver -w
for file in dad-avov.exe LICENSE.txt uninstall.exe; do
    [ -f "$folder/$file" ] || fail "no $file in Program Files\\Dad Avov"
done
cmp -s "$folder/dad-avov.exe" "$(dirname "$setup")/dad-avov.exe" || fail "the installed exe differs"
[ -f "$shortcut" ] || fail "no Start-menu shortcut named Dad Avov"
[ "$(value DisplayName)" = "Dad Avov" ] || fail "DisplayName is '$(value DisplayName)'"
[ "$(value DisplayVersion)" = "$version" ] || fail "DisplayVersion is '$(value DisplayVersion)'"
[ "$(value Publisher)" = "The Dad Avov authors" ] || fail "Publisher is '$(value Publisher)'"
[ "$(value DisplayIcon)" = 'C:\Program Files\Dad Avov\dad-avov.exe,0' ] ||
    fail "DisplayIcon is '$(value DisplayIcon)'"
[ "$(value UninstallString)" = '"C:\Program Files\Dad Avov\uninstall.exe"' ] ||
    fail "UninstallString is '$(value UninstallString)'"
size=$(value EstimatedSize)
[ -n "$size" ] && [ "$((size))" -gt 0 ] || fail "EstimatedSize is '$size'"

# The installed program, started as the shortcut starts it.
start "$run" 'C:\Program Files\Dad Avov\dad-avov.exe'
appears "Dad Avov" || fail "the installed program showed no window"
"$run" taskkill /IM dad-avov.exe >/dev/null 2>&1
ended "$pid" 30 || fail "the installed program did not end when told to"
pid=
[ "$ended" -eq 0 ] || fail "the installed program exited $ended"
stderr_clean || { cat "$scratch/stderr"; fail "the program wrote on stderr"; }

# The uninstaller runs again from a temporary copy and returns at once;
# wineserver -w waits for that copy.
"$run" 'C:\Program Files\Dad Avov\uninstall.exe' /S || fail "the silent uninstall exited $?"
wineserver -w
[ ! -e "$folder" ] || fail "Program Files\\Dad Avov is still there: $(ls "$folder")"
[ ! -e "$shortcut" ] || fail "the shortcut is still there"
left=$(find "$WINEPREFIX/drive_c" -iname '*dad*avov*' -o -iname '*dadavov*')
[ -z "$left" ] || fail "left behind: $left"
if grep -il 'dad avov\|dadavov\|dad-avov' "$WINEPREFIX"/*.reg; then
    fail "the registry still names the program"
fi
echo "installer: installed, started and closed, uninstalled without a trace"
