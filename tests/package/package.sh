#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Dad Avov authors
# SPDX-License-Identifier: MIT
#
# Builds the Debian package the Debian way, from a copy of the working tree.
# - lintian and hardening-check check it;
# - what it holds and needs is checked;
# - the program starts from its unpacked files (nothing is installed).
# It leaves the .deb in OUTPUT_DIR for Debian's gates (scripts/gates.sh).
#   package.sh SOURCE_DIR X_WINDOW VERSION OUTPUT_DIR
set -eu
source=$1 x_window=$2 version=$3 output=$4
app=com.example.dadavov
lib=$(dirname "$0")/../lib
# shellcheck source=tests/lib/harness.sh
. "$lib/harness.sh"

# The working tree as it is, without build folders or git's own files.
tree=$scratch/dad-avov-$version
mkdir "$tree"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard \
        | xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh \
        | tar --null -T - -cf -) | tar -xf - -C "$tree"
else
    tar -C "$source" --exclude=./build --exclude='./build-*' --exclude=./.git \
        --exclude=./obj-* -cf - . | tar -xf - -C "$tree"
fi

(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc) \
    >"$scratch/build.log" 2>&1 || { tail -n 60 "$scratch/build.log"; fail "dpkg-buildpackage"; }
grep -q 'tests passed' "$scratch/build.log" || fail "the package build ran no tests"

changes=$scratch/dad-avov_${version}_amd64.changes
deb=$scratch/dad-avov_${version}_amd64.deb
[ -f "$changes" ] && [ -f "$deb" ] || fail "no dad-avov_${version}_amd64 .changes and .deb"
lintian --info --display-info --fail-on error,warning "$changes" \
    || fail "lintian found errors or warnings"

contents=$(dpkg-deb -c "$deb")
for file in usr/games/dad-avov usr/share/doc/dad-avov/copyright \
            usr/share/doc/dad-avov/changelog.gz usr/share/man/man6/dad-avov.6.gz \
            usr/share/applications/$app.desktop usr/share/metainfo/$app.metainfo.xml \
            usr/share/icons/hicolor/64x64/apps/$app.png \
            usr/share/icons/hicolor/scalable/apps/$app.svg; do
    echo "$contents" | grep -q "\./$file\$" || fail "package lacks $file"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends" | grep -q 'libwxgtk3\.2-1' || fail "Depends lacks the wxWidgets GTK runtime: $depends"

root=$scratch/unpacked
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$app.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$app.metainfo.xml" \
    || fail "metainfo has no release $version"

program=$root/usr/games/dad-avov
hardening=$(hardening-check "$program" || true)
echo "$hardening"
for feature in "Position Independent Executable" "Stack protected" "Read-only relocations" \
               "Immediate binding"; do
    echo "$hardening" | grep -q "$feature: yes" || fail "$feature is missing"
done
grep -q "Dad Avov $version" "$program" || fail "the program does not carry version $version"

start "$program"
window_of "$pid" "Dad Avov" >/dev/null ||
    fail "the packaged program showed no window: $(cat "$scratch/stderr")"
ends_on "a close request to the packaged program" "$x_window" close "Dad Avov"
cat "$scratch/stderr"
stderr_clean || fail "the packaged program wrote on stderr what no test was told of"
rm -rf "$output"
mkdir -p "$output"
cp "$deb" "$output/"
echo "package: $(basename "$deb") is lintian clean, hardened, holds its files,"
echo "Depends: $depends; it runs and closes cleanly"
