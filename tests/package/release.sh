#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# The Windows release as a packager checks it and a publisher signs it:
# - SHA256SUMS checks this build's exe, installer and zip;
# - the same source built again by scripts/build_windows.sh, later and from a
#   folder of another name and length, gives the same bytes;
# - a certificate that cannot be opened stops the build and signs nothing;
# - with a throwaway self-signed certificate, the exe, the installer and
#   the uninstaller it installs verify against it, and the exe without its
#   signature is the unsigned exe again.
#   release.sh SOURCE_DIR BUILD_DIR WINE_RUN VERSION
set -u
source=$1 build=$2 run=$3 version=$4
lib=$(dirname "$0")/../lib
# shellcheck source=tests/lib/harness.sh
. "$lib/harness.sh"
export WINEPREFIX="$scratch/prefix"
at_exit 'wineserver -k 2>/dev/null'
files="dad-avov.exe dad-avov-$version-setup.exe dad-avov-$version-win64.zip"

(cd "$build" && sha256sum -c --strict SHA256SUMS) || fail "this build's SHA256SUMS does not check"
[ "$(wc -l < "$build/SHA256SUMS")" -eq 3 ] || fail "SHA256SUMS lists $(wc -l < "$build/SHA256SUMS") files"

# The working tree as it is (with its history, which gives the release
# time), without the builds in it; built without the tests.
copy="$scratch/a-folder-of-another-name/dad-avov"
mkdir -p "$copy"
tar -C "$source" --exclude='./build*' -cf - . | tar -C "$copy" -xf -
# A build through ccache compiles with the paths under its base folder made
# relative: the rebuild compiles so too, each file anew, never from the cache.
launcher=$(sed -n 's/^CMAKE_CXX_COMPILER_LAUNCHER:[A-Z]*=//p' "$build/CMakeCache.txt")
rebuild() {
    CMAKE_C_COMPILER_LAUNCHER=$launcher CMAKE_CXX_COMPILER_LAUNCHER=$launcher \
        CCACHE_BASEDIR=$copy CCACHE_RECACHE=1 \
        "$copy/scripts/build_windows.sh" -DBRIMFOLD_TESTS=OFF -DBRIMFOLD_BENCH=OFF >"$scratch/log" 2>&1
}
rebuild || { tail -n 30 "$scratch/log"; fail "the rebuild failed"; }
for file in $files SHA256SUMS; do
    cmp "$build/$file" "$copy/build-windows/$file" || fail "$file differs in a rebuild"
done
echo "release: rebuilt from another folder, the same bytes: $(echo $files)"
cp "$copy/build-windows/dad-avov.exe" "$scratch/unsigned.exe"

# A throwaway certificate, as a publisher's would be given.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Dad Avov test publisher" \
    -keyout "$scratch/key.pem" -out "$scratch/cert.pem" 2>/dev/null || fail "openssl req"
openssl pkcs12 -export -inkey "$scratch/key.pem" -in "$scratch/cert.pem" \
    -passout pass:right-password -out "$scratch/cert.pfx" || fail "openssl pkcs12"

for refused in "$scratch/cert.pfx:wrong-password" "$scratch/missing.pfx:right-password"; do
    export DAD_AVOV_SIGN_PFX="${refused%%:*}" DAD_AVOV_SIGN_PASSWORD="${refused#*:}"
    if rebuild; then fail "signing with $refused was not refused"; fi
    grep -q "cannot open the certificate" "$scratch/log" || { cat "$scratch/log"; fail "no clear message"; }
    cmp -s "$scratch/unsigned.exe" "$copy/build-windows/dad-avov.exe" ||
        fail "a refused signing changed the exe"
done
echo "release: a wrong password and a missing certificate are refused, nothing signed"

export DAD_AVOV_SIGN_PFX="$scratch/cert.pfx" DAD_AVOV_SIGN_PASSWORD=right-password
rebuild || { tail -n 30 "$scratch/log"; fail "the signed build failed"; }
verify() {
    osslsigncode verify -CAfile "$scratch/cert.pem" -in "$1" >"$scratch/verify" 2>&1 ||
        { cat "$scratch/verify"; fail "$2 does not verify against the certificate"; }
}
verify "$copy/build-windows/dad-avov.exe" "the exe"
verify "$copy/build-windows/dad-avov-$version-setup.exe" "the installer"
(cd "$copy/build-windows" && sha256sum -c --quiet SHA256SUMS) || fail "the signed build's SHA256SUMS"
osslsigncode remove-signature -in "$copy/build-windows/dad-avov.exe" -out "$scratch/stripped.exe" \
    >/dev/null || fail "remove-signature"
cmp "$scratch/stripped.exe" "$scratch/unsigned.exe" || fail "the exe without its signature differs"
echo "release: exe and installer signed; the exe without its signature is the unsigned exe"

"$run" "$copy/build-windows/dad-avov-$version-setup.exe" /S || fail "the silent install exited $?"
wineserver -w
folder="$WINEPREFIX/drive_c/Program Files/Dad Avov"
verify "$folder/uninstall.exe" "the installed uninstaller"
verify "$folder/dad-avov.exe" "the installed exe"
echo "release: the installed uninstaller and exe verify"
