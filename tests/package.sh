#!/bin/sh
# Installs into a scratch folder and validates the desktop files, builds the
# Debian package, checks what it holds and needs, and starts the program
# from its unpacked contents (never installed on this machine).
#   package.sh BUILD_DIR XWIN VERSION
set -eu
build=$1 xwin=$2 version=$3
app=com.example.dadavov
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
desktop-file-validate "$scratch/root/usr/share/applications/$app.desktop"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/$app.metainfo.xml"
grep -q "<release version=\"$version\"" "$scratch/root/usr/share/metainfo/$app.metainfo.xml" \
    || fail "metainfo has no release $version"

(cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/*.deb)
contents=$(dpkg-deb -c "$deb")
for file in usr/bin/dad-avov usr/share/applications/$app.desktop \
            usr/share/metainfo/$app.metainfo.xml usr/share/icons/hicolor/64x64/apps/$app.png; do
    echo "$contents" | grep -q "\./$file\$" || fail "package lacks $file"
done
[ "$(dpkg-deb -f "$deb" Package)" = dad-avov ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends" | grep -q 'libwxgtk3\.2-1' || fail "Depends lacks the wxWidgets GTK runtime: $depends"

dpkg-deb -x "$deb" "$scratch/unpacked"
program=$scratch/unpacked/usr/bin/dad-avov
grep -q "Dad Avov $version" "$program" || fail "the program does not carry version $version"
"$program" 2>"$scratch/stderr" &
pid=$!
"$xwin" wait "Dad Avov" 30 || { kill "$pid"; fail "the packaged program showed no window"; }
"$xwin" close "Dad Avov"
wait "$pid" || fail "the packaged program exited with status $?"
[ -s "$scratch/stderr" ] && { cat "$scratch/stderr"; fail "the packaged program wrote on stderr"; }
echo "package: $(basename "$deb") holds its files, Depends: $depends, runs and closes cleanly"
