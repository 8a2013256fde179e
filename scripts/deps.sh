#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Installs from Debian's packages whatever the build and the tests need and
# this machine lacks, and generates the German locale the tests switch to.
# Run as root; does nothing when everything is there.
set -eu

packages="build-essential cmake pkgconf libwxgtk3.2-dev libgtk-3-dev libx11-dev
  libxtst-dev libgtest-dev xvfb xauth imagemagick xdotool locales
  desktop-file-utils appstream dpkg-dev file valgrind clang libclang-rt-14-dev
  debhelper fakeroot lintian devscripts reuse
  dbus-daemon at-spi2-core python3-pyatspi orca openbox
  g++-mingw-w64-x86-64-posix wine wine64 nsis icoutils"

missing=""
for package in $packages; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing="$missing $package"
done

if [ -n "$missing" ]; then
    [ "$(id -u)" -eq 0 ] || { echo "deps: run as root to install:$missing" >&2; exit 1; }
    echo "deps: installing$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    # shellcheck disable=SC2086
    apt-get install -y -q $missing
fi

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    [ "$(id -u)" -eq 0 ] || { echo "deps: run as root to generate de_DE.UTF-8" >&2; exit 1; }
    echo "deps: generating the de_DE.UTF-8 locale"
    localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
