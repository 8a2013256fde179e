#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# What the Windows exe is made of:
# - 64-bit code, and only Windows' own DLLs;
# - the icon resource the frame loads by name (64 x 64, 32 bits);
# - the version resource;
# - the manifest (amd64, common controls 6).
#   exe.sh OBJDUMP DAD_AVOV.EXE VERSION
set -eu
objdump=$1 exe=$2 version=$3
lib=$(dirname "$0")/../lib
# shellcheck source=tests/lib/harness.sh
. "$lib/harness.sh"

"$objdump" -p "$exe" > "$scratch/headers"
grep -q '^Magic.*20b' "$scratch/headers" || fail "not a 64-bit (PE32+) image"
dlls=$(sed -n 's/^\tDLL Name: //p' "$scratch/headers" | tr 'A-Z' 'a-z' | sort -u)
system="advapi32.dll comctl32.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll
  ole32.dll oleaut32.dll rpcrt4.dll shell32.dll shlwapi.dll user32.dll uuid.dll uxtheme.dll
  version.dll winmm.dll winspool.drv ws2_32.dll oleacc.dll"
for dll in $dlls; do
    case " $(echo $system) " in
        *" $dll "*) ;;
        *) fail "needs $dll, which is not part of Windows" ;;
    esac
done
echo "DLLs: $(echo $dlls)"

wrestool -x -t 14 -n VODOVIVARER -o "$scratch/icon.ico" "$exe" 2>/dev/null ||
    fail "no icon group named VODOVIVARER"
# The 64 x 64 image the frame shows, and the sizes Windows picks at 100 to
# 200 % and in Explorer.
for size in 16 20 24 32 40 48 64 256; do
    icotool -l "$scratch/icon.ico" | grep -q -- "--width=$size --height=$size --bit-depth=32" ||
        fail "VODOVIVARER lacks $size x $size at 32 bits: $(icotool -l "$scratch/icon.ico")"
done

wrestool -x --raw -t 16 "$exe" > "$scratch/version" 2>/dev/null || fail "no version resource"
text=$(iconv -f UTF-16LE -t UTF-8 "$scratch/version" 2>/dev/null | tr -c '[:print:]' ' ')
for expected in "ProductName Dad Avov" "ProductVersion $version" "FileVersion $version" \
                "LegalCopyright Copyright (c) 2026 The Dad Avov authors"; do
    echo "$text" | tr -s ' ' | grep -qF "$expected" || fail "version resource lacks '$expected'"
done

wrestool -x --raw -t 24 "$exe" > "$scratch/manifest" 2>/dev/null || fail "no manifest"
tr -s ' \n' ' ' < "$scratch/manifest" > "$scratch/manifest.line"
grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' "$scratch/manifest.line" ||
    fail "the manifest asks for no common controls 6"
grep -q 'name="DadAvov.Calculator" version="[0-9.]*" processorArchitecture="amd64"' \
    "$scratch/manifest.line" || fail "the manifest does not name the program amd64"
grep -q '<dpiAwareness[^>]*>PerMonitorV2</dpiAwareness>' "$scratch/manifest.line" &&
    grep -q '<dpiAware[^>]*>true/pm</dpiAware>' "$scratch/manifest.line" ||
    fail "the manifest declares no per-monitor (v2) DPI awareness"
echo "exe: 64-bit, system DLLs only, VODOVIVARER 16 to 256 px with 64x64x32, version $version, amd64 per-monitor-DPI manifest"
