#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Installs from Debian's packages what a purpose needs and this machine
# lacks. Run it as root; it does nothing when everything is there.
# - With --list it only prints the packages.
# - With --check it installs nothing. It tells whether Debian's archive for
#   this release has all the packages. It exits 1 and names those it lacks,
#   or 2 when the archive cannot be asked.
#   deps.sh [--list|--check] PURPOSE...
#
# The purposes:
#   run      build and run the program
#   display  the virtual display and screenshot of a run with no display
#   test     the tests on GTK, the package, its Debian gates and the benchmarks
#   windows  the Windows build, its installer, signing and its tests
#   chroot   the Debian roots that the tests also run in (scripts/roots.sh)
#   gnome    GNOME's Wayland session for the tests (mutter with Xwayland)
#
# debian/control's Build-Depends must stay within run and test. The suite
# checks it (tests/source/deps.sh).
set -eu

mode=install
case ${1:-} in
    --list | --check)
        mode=${1#--}
        shift ;;
esac
[ $# -gt 0 ] || { echo "usage: deps.sh [--list|--check] run|display|test|windows|chroot|gnome..." >&2; exit 2; }

packages=""
locale=false
for purpose in "$@"; do
    case $purpose in
        run) packages="$packages build-essential cmake pkgconf libwxgtk3.2-dev libgtk-3-dev" ;;
        display) packages="$packages xvfb xdotool imagemagick" ;;
        test)
            packages="$packages libx11-dev libxtst-dev libgtest-dev locales
              desktop-file-utils appstream dpkg-dev file valgrind clang libclang-rt-dev
              debhelper fakeroot lintian devscripts reuse shellcheck
              dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3-gi orca openbox xsettingsd
              gir1.2-gtk-3.0 x11-utils ccache
              sway grim libglib2.0-bin gsettings-desktop-schemas autopkgtest"
            locale=true ;;
        windows)
            packages="$packages g++-mingw-w64-x86-64-posix wine wine64 nsis icoutils
              libgtest-dev dpkg-dev strip-nondeterminism osslsigncode openssl" ;;
        chroot) packages="$packages mmdebstrap eatmydata" ;;
        gnome) packages="$packages mutter xwayland x11-xkb-utils pipewire wireplumber gstreamer1.0-pipewire gir1.2-gst-plugins-base-1.0" ;;
        *) echo "deps: unknown purpose '$purpose'" >&2; exit 2 ;;
    esac
done
# shellcheck disable=SC2086
packages=$(printf '%s\n' $packages | sort -u)

if [ "$mode" = list ]; then
    printf '%s\n' "$packages"
    exit 0
fi

installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]; }

# The packages that apt can install neither now nor from its lists.
uninstallable() {
    for package in $packages; do
        installed "$package" ||
            apt-cache policy "$package" 2>/dev/null | grep -q 'Candidate: [^(]' || echo "$package"
    done
}
if [ "$mode" = check ]; then
    none=$(uninstallable)
    # Lists never fetched know no package at all.
    if [ -n "$none" ]; then
        apt-get update -q >/dev/null ||
            { echo "deps: apt-get update failed: the archive was not asked" >&2; exit 2; }
        none=$(uninstallable)
    fi
    [ -z "$none" ] && exit 0
    echo "deps: Debian's archive for this release has no" $none
    exit 1
fi

missing=""
for package in $packages; do
    installed "$package" || missing="$missing $package"
done

if [ -n "$missing" ]; then
    [ "$(id -u)" -eq 0 ] || { echo "deps: run as root to install:$missing" >&2; exit 1; }
    echo "deps: installing$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    # shellcheck disable=SC2086
    apt-get install -y -q $missing
fi

if $locale && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    [ "$(id -u)" -eq 0 ] || { echo "deps: run as root to generate de_DE.UTF-8" >&2; exit 1; }
    echo "deps: generating the de_DE.UTF-8 locale"
    localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
