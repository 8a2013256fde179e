#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Proves the program on Debian 13 from a Debian 12 machine: builds the
# plain build and runs its GTK suite (Orca and AT-SPI included) in a Debian
# 13 root. The root is made once with debootstrap from the archive that
# this machine's apt sources name, kept in the cache beside wxMSW, and
# brought up to date with apt on every run. Run as root.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh chroot

suite=trixie
cache=${XDG_CACHE_HOME:-$HOME/.cache}/dad-avov
root=$cache/debian13

# The URI of this machine's Debian entry for a suite, from either format
# of apt's sources.
source_uri() {
    {
        cat /etc/apt/sources.list.d/*.sources 2>/dev/null || true
        echo
        sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) \([^ ]*\) .*/URIs: \2\nSuites: \3\n/p' \
            /etc/apt/sources.list 2>/dev/null || true
    } | awk -v suite="$1" '
        /^URIs:/ { uri = $2 }
        /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) found = uri }
        /^$/ { uri = "" }
        END { if (found) print found; else exit 1 }'
}
host=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(source_uri "$host") ||
    { echo "debian13: no Debian entry for $host in the apt sources" >&2; exit 1; }
security=$(source_uri "$host-security" || true)

if [ ! -e "$root/.made" ]; then
    rm -rf "$root"
    mkdir -p "$cache"
    echo "debian13: making a Debian 13 root (once per machine)" >&2
    debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        { tail -n 20 "$cache/debootstrap.log" >&2; exit 1; }
    touch "$root/.made"
fi
{
    echo "deb $mirror $suite main"
    echo "deb $mirror $suite-updates main"
    [ -z "$security" ] || echo "deb $security $suite-security main"
} > "$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"

mounted=""
unmount() {
    # What a run leaves behind in the root (a session bus, say) ends first.
    real=$(readlink -f "$root")
    for process in /proc/[0-9]*; do
        [ "$(readlink "$process/root" 2>/dev/null)" = "$real" ] &&
            kill -9 "${process#/proc/}" 2>/dev/null
    done
    for point in $mounted; do
        umount -R "$point" 2>/dev/null || umount -lR "$point" || true
    done
}
trap unmount EXIT
trap 'exit 130' INT TERM HUP
for point in proc sys dev; do
    mounted="$root/$point $mounted"
    case $point in
        proc) mount -t proc proc "$root/proc" ;;
        sys) mount -t sysfs sys "$root/sys" ;;
        dev) mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev" ;;
    esac
done

# The tree as it stands, untracked files included, with no build of the host.
work=$root/work/dad-avov
rm -rf "$work"
mkdir -p "$work"
git ls-files -z --cached --others --exclude-standard |
    tar --null -T - -cf - | tar -xf - -C "$work"
# A checkout there too, as the suite's licence check reads what git tracks.
git -C "$work" init -q
git -C "$work" add -A

chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    LANG=C.UTF-8 CI="${CI:-}" /bin/sh -c '
    set -eu
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >/dev/null
    apt-get dist-upgrade -y -q >/dev/null
    cd /work/dad-avov
    ./scripts/deps.sh run display test
    ./scripts/build.sh
    ctest --test-dir build --output-on-failure -j"$(nproc)"
'
