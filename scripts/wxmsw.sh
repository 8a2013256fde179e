#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Builds a static wxMSW for 64-bit Windows from Debian's own wxWidgets source
# (the release the GTK build uses), once per machine. The result is cached,
# keyed by the wxWidgets version, the compiler and the configure flags.
# Prints the path of the cached wx-config.
set -eu

host=x86_64-w64-mingw32
cc=$host-gcc-posix
cxx=$host-g++-posix
version=$(dpkg-query -W -f='${Version}' libwxgtk3.2-dev)

# Only what the program, its tests and its benchmarks use. The text entry
# needs OLE (and so data objects); accessibility would too, but Windows reads
# the native controls itself. The bundled image libraries are not in Debian's
# source and the icon is a resource, so none is built.
features="--disable-all-features --enable-controls --enable-menus --enable-menubar
  --enable-statusbar --enable-listctrl --enable-imaglist --enable-textctrl
  --enable-radiobtn --enable-statbox --enable-stattext --enable-button
  --enable-hyperlink --enable-validators --enable-accel --enable-tooltips
  --enable-timer --enable-stopwatch --enable-display --enable-uiactionsim
  --enable-file --enable-ffile --enable-filesystem --enable-log --enable-longlong
  --enable-datetime --enable-streams --enable-variant --enable-regkey
  --enable-dynlib --enable-dynamicloader --enable-threads --enable-intl
  --enable-image --enable-ico_cur --enable-msgdlg --enable-ole --enable-dataobj
  --disable-accessibility --enable-uxtheme --enable-wxdib --enable-ownerdrawn
  --enable-stdpaths --without-libpng --without-libjpeg --without-libtiff
  --without-zlib --without-expat --without-regex --without-liblzma
  --without-nanosvg --without-opengl --disable-svg"
flags="--host=$host --build=$(dpkg-architecture -qDEB_BUILD_GNU_TYPE) --with-msw
  --disable-shared --enable-monolithic --disable-tests $features"

# The recipe's own steps count too: a change to them is a new library.
recipe="no-install-prefix source-date-epoch"
key=$(printf '%s\n' "$version" "$($cxx --version | head -n 1)" $flags $recipe | sha256sum |
      cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/dad-avov
prefix=$cache/wxmsw-$key
if [ -x "$prefix/bin/wx-config" ]; then
    echo "$prefix/bin/wx-config"
    exit 0
fi

mkdir -p "$cache"
work=$(mktemp -d "$cache/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

# Debian's source of the installed version, through a sources list of our
# own made from the machine's Debian entry: the machine's apt setup stays.
mkdir -p parts lists/partial cache/archives/partial
for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] && sed 's/^Types:.*/Types: deb-src/' "$file" > "parts/$(basename "$file")"
done
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > parts/main.list
fi
cat > apt.conf <<CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$work/parts";
Dir::State::Lists "$work/lists";
Dir::Cache "$work/cache";
CONF
export APT_CONFIG="$work/apt.conf"
echo "wxmsw: fetching Debian's wxWidgets $version source" >&2
apt-get update -q >&2
# apt-get source checks the files against the signed index, dpkg-source
# against the .dsc.
apt-get source -q --download-only "wxwidgets3.2=$version" >&2
dpkg-source -x wxwidgets3.2_*.dsc wx >&2
unset APT_CONFIG

# wx compiles __DATE__ and __TIME__ in; the compiler takes them from here:
# the source's own release time.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l wx/debian/changelog -S Timestamp)
export SOURCE_DATE_EPOCH

echo "wxmsw: building a static wxMSW (about ten minutes, once)" >&2
mkdir build && cd build
# shellcheck disable=SC2086
../wx/configure --prefix="$prefix" CC="$cc" CXX="$cxx" \
    CXXFLAGS="-O2" CFLAGS="-O2" $flags >configure.log 2>&1 ||
    { tail -n 40 configure.log >&2; exit 1; }
# wx compiles its install folder in for wxGetInstallPrefix(), which a
# Windows program does not use; left empty, the library and every exe are
# the same bytes whatever folder holds the cache.
sed -i 's|^#define wxINSTALL_PREFIX .*|#define wxINSTALL_PREFIX ""|' lib/wx/include/*/wx/setup.h
grep -q '^#define wxINSTALL_PREFIX ""$' lib/wx/include/*/wx/setup.h ||
    { echo "wxmsw: cannot find wxINSTALL_PREFIX in setup.h" >&2; exit 1; }
make -j"$(nproc)" >make.log 2>&1 || { tail -n 40 make.log >&2; exit 1; }
make install >install.log 2>&1 || { tail -n 40 install.log >&2; exit 1; }
echo "$prefix/bin/wx-config"
