#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's install section on a machine of its own, as root (the
# Debian 13 step of test.sh runs it in its chroot):
#
#   check_removal.sh <build dir>
#
# installs the build into /usr/local with "cmake --install", builds the
# Debian package in the same build folder with "cpack -G DEB" and installs
# it with apt-get, then removes the /usr/local install with the README's
# own commands. The package's files must all stay (dpkg -V finds nothing
# missing or changed), the install's files must all go, and so must the
# folders it made, but none that were there before it.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd) || exit 1

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

[ "$(id -u)" -eq 0 ] || { echo "check_removal.sh installs into the system: run it as root, in a chroot" >&2; exit 1; }
! dpkg-query -W millet >/dev/null 2>&1 || { echo "millet is installed already" >&2; exit 1; }

removal=$("$source_dir/tests/packaging/readme_removal.sh" "$source_dir" "$build") || exit 1

folders_before=$(find / -xdev -type d 2>/dev/null | sort)

cmake --install "$build" >"$build/check-removal-install.log" 2>&1 \
    || { cat "$build/check-removal-install.log" >&2; fail "cmake --install failed"; exit 1; }
cp "$build/install_manifest.txt" "$build/check-removal-manifest.txt"
grep -qx /usr/local/games/millet "$build/install_manifest.txt" || fail "the install did not write /usr/local/games/millet"

(cd "$build" && cpack -G DEB) >"$build/check-removal-cpack.log" 2>&1 \
    || { cat "$build/check-removal-cpack.log" >&2; fail "cpack -G DEB failed"; exit 1; }
cmp -s "$build/install_manifest.txt" "$build/check-removal-manifest.txt" \
    || fail "building the package changed install_manifest.txt: $(head -n 3 "$build/install_manifest.txt")"
debs=("$build"/millet_*.deb)
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${debs[0]}" \
    >"$build/check-removal-apt.log" 2>&1 \
    || { cat "$build/check-removal-apt.log" >&2; fail "apt-get install of the package failed"; exit 1; }

bash -e <<<"$removal" || fail "the README's removal failed: $removal"

verify=$(dpkg -V millet 2>&1)
[ -z "$verify" ] || fail "dpkg -V millet after the removal: $verify"
[ "$(dpkg-query -L millet | grep -c '^/usr/games/millet$')" -eq 1 ] || fail "the package does not hold /usr/games/millet"
while IFS= read -r file; do
    [ -e "$file" ] && fail "the removal left $file"
done <"$build/check-removal-manifest.txt"
# Only the package's own folders are new: every one the install made went.
folders_after=$(find / -xdev -type d 2>/dev/null | sort)
# A folder that another program wrote into since is left, and rightly (the
# package's trigger runs update-desktop-database, which writes its cache in
# every applications folder); an empty one is not.
left=$(comm -13 <(echo "$folders_before") <(echo "$folders_after") | grep '^/usr/local/')
for folder in $left; do
    if [ -z "$(find "$folder" -mindepth 1 -maxdepth 1 -print -quit)" ]; then
        fail "a folder the install made is left empty: $folder"
    else
        echo "kept, as other programs wrote into it: $folder ($(find "$folder" -type f | tr '\n' ' '))"
    fi
done
gone=$(comm -23 <(echo "$folders_before") <(echo "$folders_after") | grep -v "^$build/")
[ -z "$gone" ] || fail "folders that were there before are gone: $gone"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq millet >/dev/null 2>&1 || fail "apt-get remove millet failed"
[ -e /usr/games/millet ] && fail "apt-get remove left /usr/games/millet"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "check_removal: the package's files stay, the install's files and folders go"
