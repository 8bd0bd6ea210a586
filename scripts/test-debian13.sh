#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian 13 (trixie) step of test.sh: in a minbase chroot of Debian 13
# made with debootstrap, scripts/install-deps.sh test installs what the tests
# need, "./test.sh release" builds with Debian 13's GCC and runs every test
# of the release build, the package's check included, and
# tests/packaging/check_removal.sh installs the package beside a
# "cmake --install" as the README shows and removes the latter.
#
# What can be kept is kept between runs on one machine, under
# $MILLET_CI_CACHE (default /var/cache/millet-ci): the packages debootstrap
# and apt downloaded, and the chroot with the packages installed, made again
# when install-deps.sh changes or after a week (for Debian's updates). Each
# run works in an overlay of its own above that chroot, with a mount
# namespace of its own that takes its mounts away with it, so that runs at
# the same time on one machine do not meet; the cache is made under a lock.
# Needs root (through sudo when there is), and Debian's mirror
# ($MILLET_DEBIAN_MIRROR, default http://deb.debian.org/debian) only while
# the chroot is made.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
suite=trixie
mirror=${MILLET_DEBIAN_MIRROR:-http://deb.debian.org/debian}
cache=${MILLET_CI_CACHE:-/var/cache/millet-ci}
max_age_minutes=$((7 * 24 * 60))

die() {
    echo "error: Debian 13 step: $*" >&2
    exit 1
}

if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null \
        || die "needs root for debootstrap, chroot and mounts; run test.sh as root, or skip this step on a local run with MILLET_SKIP_DEBIAN13=1"
    exec sudo --preserve-env=MILLET_DEBIAN_MIRROR,MILLET_CI_CACHE "$0" "$@"
fi
for command in debootstrap unshare chroot flock mount mountpoint findmnt tar; do
    command -v "$command" >/dev/null || die "$command not found (scripts/install-deps.sh test installs debootstrap)"
done

start=$SECONDS
arch=$(dpkg --print-architecture)
key=$(cat "$src/scripts/install-deps.sh" | sha256sum | cut -c1-16)
name=$suite-$arch-$key
mkdir -p "$cache"/{roots,runs,debs/$suite-$arch,apt/$suite-$arch/partial}
exec {cache_lock}>"$cache/lock"

# Every mount of this step is made in a mount namespace of its own, so that
# none of them reaches the machine's. unshare keeps them from propagating
# back by making everything private from "/" down, which needs "/" to be a
# mount point; in a plain chroot (a folder holding another system) it is
# not, and unshare fails with "cannot change root filesystem propagation".
# There the cache is made a mount point of its own instead, bound onto
# itself once and made private, and the namespaces keep that propagation:
# every mount of the step is below the cache, so none reaches the machine's
# either. The bind stays, for later runs; it is no more than the folder.
propagation=private
if ! why=$(unshare --mount --propagation private true 2>&1); then
    if mountpoint -q "$cache" || mount --bind "$cache" "$cache" 2>/dev/null; then
        mount --make-private "$cache" 2>/dev/null || true
    fi
    propagation=unchanged
    if ! [ "$(findmnt -n -o PROPAGATION --target "$cache" 2>/dev/null)" = private ] \
            || ! why2=$(unshare --mount --propagation unchanged true 2>&1); then
        die "cannot make a mount namespace of its own: ${why2:-$why} (in a chroot, bind its root folder onto itself from outside first: mount --bind DIR DIR; in a container, give it CAP_SYS_ADMIN; or skip this step with MILLET_SKIP_DEBIAN13=1)"
    fi
fi

# mounts_for ROOT: the kernel's file systems in ROOT, in the current mount
# namespace (which the caller made its own).
mounts_for() {
    mount -t proc proc "$1/proc"
    mount -t sysfs sysfs "$1/sys"
    mount --rbind /dev "$1/dev"
    mount -t tmpfs tmpfs "$1/tmp"
}
export -f mounts_for

# The newest ready chroot for this install-deps.sh, when younger than a week.
ready_root() {
    find "$cache/roots" -maxdepth 1 -name "$name-*.ready" -mmin -"$max_age_minutes" -printf '%f\n' \
        | sort | tail -n 1 | sed 's/\.ready$//'
}

make_root() {
    local root=$cache/roots/$name-$(date -u +%Y%m%d%H%M%S) log
    log=$root.log
    # The mirror first, so that an unreachable one is one message.
    if ! /usr/lib/apt/apt-helper download-file "$mirror/dists/$suite/InRelease" "$cache/InRelease.probe" >"$log" 2>&1; then
        local why
        why=$(grep -m 1 -E '^ +[^ ]' "$log" | sed 's/^ *//')
        die "cannot reach Debian's mirror $mirror: ${why:-$(tail -n 1 "$log")} (the chroot is made once per machine and then kept in $cache)"
    fi
    rm -f "$cache/InRelease.probe"
    echo "Debian 13: making the chroot $root (log: $log)"
    # In a mount namespace of its own, as all that follows: what debootstrap
    # mounts in the chroot goes away with it, even when it fails.
    unshare --mount --propagation "$propagation" debootstrap --variant=minbase --arch="$arch" \
        --cache-dir="$cache/debs/$suite-$arch" "$suite" "$root" "$mirror" >>"$log" 2>&1 \
        || { tail -n 20 "$log" >&2; rm -rf "$root"; die "debootstrap failed (log: $log)"; }
    # No services start inside; apt keeps what it downloads, in the cache.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod +x "$root/usr/sbin/policy-rc.d"
    cp "$src/scripts/install-deps.sh" "$root/root/install-deps.sh"
    if ! unshare --mount --propagation "$propagation" bash -c '
            set -e
            mounts_for "$1"
            mount --bind "$2" "$1/var/cache/apt/archives"
            chroot "$1" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
                /root/install-deps.sh test' bash "$root" "$cache/apt/$suite-$arch" >>"$log" 2>&1; then
        tail -n 20 "$log" >&2
        rm -rf "$root"
        die "scripts/install-deps.sh test failed in the chroot (log: $log)"
    fi
    rm "$root/root/install-deps.sh"
    touch "$root.ready"
}

# Under the lock: the chroot to use, made when there is none, and a shared
# hold on it, so that no other run removes it while this one runs. Chroots
# older than a week or beyond the three newest (other versions of
# install-deps.sh, as other branches have) are removed once no run holds
# them.
flock "$cache_lock"
root=$(ready_root)
if [ -z "$root" ]; then
    make_root
    root=$(ready_root)
fi
exec {root_lock}>"$cache/roots/$root.lock"
flock -s "$root_lock"
kept=$( (find "$cache/roots" -maxdepth 1 -name "$suite-$arch-*.ready" -mmin -"$max_age_minutes" -printf '%T@ %f\n' \
    | sort -rn | head -n 3 | cut -d' ' -f2 | sed 's/\.ready$//') )
for old in "$cache"/roots/*.lock; do
    base=${old%.lock}
    grep -qxF "${base##*/}" <<<"$kept" && continue
    (
        flock -xn 9 || exit 0
        rm -rf "$base" "$base.ready" "$base.log" "$old"
    ) 9>>"$old"
done
flock -u "$cache_lock"

run=$(mktemp -d "$cache/runs/run.XXXXXX")
trap 'rm -rf "$run"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
mkdir "$run"/{upper,work,root}
echo "Debian 13: building and testing in $run, above $cache/roots/$root"
unshare --mount --propagation "$propagation" bash -c '
    set -e
    mount -t overlay overlay -o "lowerdir=$1,upperdir=$2/upper,workdir=$2/work" "$2/root" || {
        echo "error: Debian 13 step: no overlay above the chroot in $2: the cache is on a file system that overlayfs cannot write above (an overlay itself, as in a container); set MILLET_CI_CACHE to a folder on another one" >&2
        exit 1
    }
    mounts_for "$2/root"
    mkdir "$2/root/src"
    # The source as it is, without build folders and history.
    tar -C "$3" --exclude=./build --exclude=./.git -cf - . | tar -C "$2/root/src" -xf -
    status=0
    chroot "$2/root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        bash -c "cd /src && scripts/install-deps.sh test && ./test.sh release &&
                 tests/packaging/check_removal.sh build/test-release" || status=$?
    # Whatever a test left running in the chroot ends with it, and the
    # namespace with its mounts.
    for link in /proc/[0-9]*/root; do
        [ "$(readlink "$link" 2>/dev/null)" = "$2/root" ] || continue
        pid=${link#/proc/}
        kill -KILL "${pid%/root}" 2>/dev/null || true
    done
    exit "$status"
' bash "$cache/roots/$root" "$run" "$src" || die "failed (see above)"
echo "Debian 13: passed in $((SECONDS - start)) s"
