# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# shellcheck shell=sh

# Debian roots kept in the cache beside wxMSW, shared by the scripts that
# run in them. This file is sourced, not run. Each root is made once with
# mmdebstrap, from the archive that this machine's apt sources name. A run
# mounts /proc, /sys and /dev in it, and every exit unmounts them. Run as
# root.

cache=${XDG_CACHE_HOME:-$HOME/.cache}/dad-avov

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
    { echo "roots: no Debian entry for $host in the apt sources" >&2; exit 1; }
security=$(source_uri "$host-security" || true)

# root_of SUITE: where the kept root of a release lives.
root_of() {
    case $1 in
        bookworm) echo "$cache/debian12" ;;
        trixie) echo "$cache/debian13" ;;
        forky) echo "$cache/debian-testing" ;;
        *) echo "roots: no root kept for '$1'" >&2; exit 2 ;;
    esac
}

# root_packages SUITE: what a kept root holds beyond a minimal one. Debian
# 12's is the gates' and the Build-Depends part's, and stays minimal; the
# others run the suite.
root_packages() {
    [ "$1" = "$host" ] || { ./scripts/deps.sh --list run display test gnome; echo eatmydata; }
}

# use_cache: this run alone uses the cache, its roots included. A second
# run says so and waits for the first to end. The lock is held by the
# run's first script on fd 8 and named in the environment, so the scripts
# it runs know it is theirs.
use_cache() {
    [ "${DAD_AVOV_CACHE_HELD:-}" != "$cache" ] || return 0
    mkdir -p "$cache"
    exec 8>"$cache/run.lock"
    if ! flock -n 8; then
        echo "roots: another run uses $cache; this one waits for it to end" >&2
        flock 8
    fi
    DAD_AVOV_CACHE_HELD=$cache
    export DAD_AVOV_CACHE_HELD
}

# keep_root SUITE ROOT [shared]: makes the root once with mmdebstrap, the
# packages of its purpose included, and brings it up to date: its apt
# sources, its resolver and its packages. dpkg writes without syncing in
# every root. A root is brought up to date once a run ($DAD_AVOV_RUN, or
# every call when it is unset). The caller then holds the root's lock on
# fd 9 until it exits: alone, to write in the root, or with "shared"
# beside other readers, to use it as an overlay's lower layer, which no
# writer may change meanwhile.
keep_root() {
    suite=$1 kept=$2
    use_cache
    exec 9>"$kept.lock"
    flock -s 9
    run=${DAD_AVOV_RUN:-}
    if [ -e "$kept/.made" ] && [ -n "$run" ] && [ "$(cat "$kept/.updated" 2>/dev/null)" = "$run" ]; then
        [ "${3:-}" = shared ] || flock 9
        return 0
    fi
    # Alone to change it: the shared lock is let go first, then taken alone,
    # so two that both change their minds never wait on each other.
    flock 9
    if [ ! -e "$kept/.made" ]; then
        rm -rf "$kept"
        echo "roots: making a Debian $suite root in $kept (once per machine)" >&2
        # shellcheck disable=SC2046 # a list of package names
        make_root "$suite" "$kept" $(root_packages "$suite") >"$cache/mmdebstrap-$suite.log" 2>&1 ||
            { tail -n 20 "$cache/mmdebstrap-$suite.log" >&2; exit 1; }
        touch "$kept/.made"
    fi
    if [ -z "$run" ] || [ "$(cat "$kept/.updated" 2>/dev/null)" != "$run" ]; then
        sources "$suite" > "$kept/etc/apt/sources.list"
        cp /etc/resolv.conf "$kept/etc/resolv.conf"
        check_valid_until "$suite" "$kept"
        # shellcheck disable=SC2046 # a list of package names
        chroot "$kept" /usr/bin/env DEBIAN_FRONTEND=noninteractive sh -c '
            apt-get dist-upgrade -y -q && { [ $# -eq 0 ] || apt-get install -y -q "$@"; }' \
            sh $(root_packages "$suite") >>"$cache/update-$suite.log" 2>&1 ||
            { tail -n 20 "$cache/update-$suite.log" >&2; exit 1; }
        echo "$run" > "$kept/.updated"
    fi
    [ "${3:-}" != shared ] || flock -s 9
}

# make_root SUITE TARGET [PACKAGE...]: a minimal root, or a tarball where
# TARGET ends in .tgz, of SUITE with the packages, made with dpkg under
# eatmydata. Packages asked for come with their Recommends, as apt
# installs them by default. Where the archive is a snapshot whose Release has expired,
# Valid-Until is not checked while the root is made; apt's own settings
# in a root are Debian's, and check_valid_until keeps them.
make_root() {
    suite=$1 target=$2
    shift 2
    include=$(echo "$@" | tr ' ' ,)
    set -- --variant=minbase --hook-dir=/usr/share/mmdebstrap/hooks/eatmydata \
        --dpkgopt=force-unsafe-io \
        ${include:+--aptopt='APT::Install-Recommends "true"' --include="$include"} \
        "$suite" "$target" -
    # The root's apt sources are those every kept root has (sources).
    made=$(sources "$suite" | mmdebstrap "$@" 2>&1) ||
        { echo "$made" | grep -q 'is expired' &&
            rm -rf "$target" &&
            sources "$suite" |
            mmdebstrap --aptopt='Acquire::Check-Valid-Until "false"' "$@"; } ||
        { echo "$made"; return 1; }
    echo "$made"
    [ ! -d "$target" ] || rm -f "$target/etc/apt/apt.conf.d/99mmdebstrap"
}

# sources SUITE: the apt sources of a root of SUITE.
sources() {
    echo "deb $mirror $1 main"
    echo "deb $mirror $1-updates main"
    [ -z "$security" ] || echo "deb $security $1-security main"
}

# check_valid_until SUITE ROOT: apt keeps its Valid-Until check, which
# guards against replayed old indexes. Only where the archive is a snapshot
# whose Release has expired is it turned off, in that root alone.
check_valid_until() {
    conf=$2/etc/apt/apt.conf.d/99snapshot
    rm -f "$conf"
    chroot "$2" apt-get update -q >"$cache/update-$1.log" 2>&1 && return 0
    if grep -q -e 'is expired' -e 'is no longer valid' "$cache/update-$1.log"; then
        echo "roots: the archive's $1 Release has expired (a snapshot): apt's Valid-Until check is off in its root" >&2
        echo 'Acquire::Check-Valid-Until "false";' > "$conf"
        chroot "$2" apt-get update -q >"$cache/update-$1.log" 2>&1 && return 0
    fi
    tail -n 20 "$cache/update-$1.log" >&2
    exit 1
}

# valid_until_checked ROOT: whether apt checks Valid-Until in ROOT.
valid_until_checked() { [ ! -e "$1/etc/apt/apt.conf.d/99snapshot" ]; }

mounted=""
roots=""
unmount_roots() {
    # What a run leaves behind in a root (a session bus, say) ends first.
    for root in $roots; do
        for process in /proc/[0-9]*; do
            # shellcheck disable=SC3013 # dash's test, Debian's sh, has -ef
            [ "$process/root" -ef "$root" ] && kill -9 "${process#/proc/}" 2>/dev/null
        done
    done
    for point in $mounted; do
        umount -R "$point" 2>/dev/null || umount -lR "$point" || true
    done
    mounted=""
}

# mount_root ROOT: /proc, /sys and /dev for a run in it.
mount_root() {
    roots="$1 $roots"
    for point in proc sys dev; do
        mounted="$1/$point $mounted"
        case $point in
            proc) mount -t proc proc "$1/proc" ;;
            sys) mount -t sysfs sys "$1/sys" ;;
            dev) mount --rbind /dev "$1/dev" && mount --make-rslave "$1/dev" ;;
        esac
    done
}

# in_root ROOT COMMAND...: runs COMMAND in the mounted ROOT as a container
# runs it, not as a chroot: ROOT is the root of a mount namespace of its
# own, so a sandbox in it can make namespaces (GTK's image loaders run in
# bubblewrap, which a chroot refuses).
in_root() {
    unshare --mount --propagation private --fork /bin/sh -c '
        set -e
        mount --rbind "$1" "$1"
        cd "$1"
        mkdir -p .host
        pivot_root . .host
        shift
        exec chroot . /bin/sh -c "umount -l /.host && exec \"\$@\"" \
            sh "$@"' sh "$@"
}

# copy_tree DEST: the tree as it stands, untracked files included, with no
# build of the host. Each file is given the time of the copy, not its own:
# a build kept beside it, made from another checkout, may be newer than the
# files, and make would then build nothing of them.
copy_tree() {
    mkdir -p "$1"
    git ls-files -z --cached --others --exclude-standard |
        tar --null -T - -cf - | tar -xmf - -C "$1"
}

# throwaway SUITE NAME: the kept root of SUITE ($root) as a throwaway
# overlay at $throwaway, mounted for a run. apt's downloads are kept
# between runs, outside it, a folder for each NAME: lanes at once would
# otherwise wait on one folder's lock. $scratch, which holds all that the run
# changes, goes at the exit.
throwaway() {
    root=$(root_of "$1")
    keep_root "$1" "$root" shared
    scratch=$(mktemp -d "$cache/$2.XXXXXX")
    trap 'unmount_roots; rm -rf "$scratch"' EXIT
    trap 'exit 130' INT TERM HUP
    throwaway_root "$root" "$scratch/root"
    mount_root "$throwaway"
    mkdir -p "$cache/apt-$1-$2"
    mount --bind "$cache/apt-$1-$2" "$throwaway/var/cache/apt/archives"
    mounted="$throwaway/var/cache/apt/archives $mounted"
}

# throwaway_root ROOT SCRATCH: ROOT as it is at $throwaway, every change
# made there kept in SCRATCH and gone with it.
throwaway_root() {
    throwaway=$2/merged
    mkdir -p "$2/upper" "$2/work" "$throwaway"
    mount -t overlay overlay -o "lowerdir=$1,upperdir=$2/upper,workdir=$2/work" "$throwaway"
    mounted="$throwaway $mounted"
}
