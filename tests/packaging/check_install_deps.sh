#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks scripts/install-deps.sh against stand-ins for dpkg-query, id, sudo
# and apt-get, on a search path that holds nothing else, so that what the
# machine has installed does not matter:
#
#   check_install_deps.sh <source dir>
set -uo pipefail

script=$1/scripts/install-deps.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/millet-install-deps.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The commands the script may use, and the stand-ins. dpkg-query reports
# every package installed but those in $MISSING; id -u prints $FAKE_UID;
# sudo and apt-get write their command lines to $CALLS.
bin=$work/bin
mkdir -p "$bin"
for command in bash env grep cat; do
    ln -s "$(command -v "$command")" "$bin/$command"
done
cat >"$bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
package=${!#}
case " $MISSING " in
    *" $package "*) printf 'unknown ok not-installed' ;;
    *) printf 'install ok installed' ;;
esac
STUB
cat >"$bin/id" <<'STUB'
#!/usr/bin/env bash
echo "$FAKE_UID"
STUB
cat >"$bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "apt-get $*" >>"$CALLS"
STUB
cat >"$work/sudo" <<'STUB'
#!/usr/bin/env bash
echo "sudo $*" >>"$CALLS"
exec "$@"
STUB
# npm is looked for as a command (another Node.js may bring its own).
cat >"$work/npm" <<'STUB'
#!/usr/bin/env bash
echo "npm $*" >>"$CALLS"
STUB
chmod +x "$bin"/dpkg-query "$bin"/id "$bin"/apt-get "$work/npm" "$work/sudo"
ln -s "$work/npm" "$bin/npm"

# run_script NAME UID WITH_SUDO MISSING ARGS...: runs the script; its output
# goes to $work/NAME.out and .err, its status to $work/NAME.status, and the
# stand-ins' calls to $work/NAME.calls.
run_script() {
    local name=$1 uid=$2 with_sudo=$3 missing=$4
    shift 4
    rm -f "$bin/sudo"
    [ "$with_sudo" = yes ] && ln -s "$work/sudo" "$bin/sudo"
    : >"$work/$name.calls"
    env -i PATH="$bin" MISSING="$missing" FAKE_UID="$uid" CALLS="$work/$name.calls" \
        bash "$script" "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null
    echo $? >"$work/$name.status"
}

expect_status() {
    [ "$(cat "$work/$1.status")" = "$2" ] \
        || fail "$1: exit status $(cat "$work/$1.status"), expected $2 ($(cat "$work/$1.err"))"
}

# The sets: what run.sh, a package build and test.sh need.
run_set=(g++ cmake make pkg-config qt6-base-dev libgl-dev fonts-ipafont-gothic fonts-dejavu-core
         qt6-translations-l10n)
package_set=(dpkg-dev file)
test_set=(libgtest-dev libbenchmark-dev clang libclang-rt-dev binutils
          desktop-file-utils man-db appstream lintian poppler-utils
          xvfb xauth openbox xdotool x11-utils imagemagick debootstrap chromium)
web_set=(emscripten python3 python3-fonttools python3-brotli fonts-noto-cjk)
all="${run_set[*]} ${package_set[*]} ${web_set[*]} ${test_set[*]}"

# Nothing missing: nothing said, nothing installed.
run_script complete 0 no "" test
expect_status complete 0
[ -s "$work/complete.calls" ] && fail "complete: called $(cat "$work/complete.calls")"
[ -s "$work/complete.out" ] || [ -s "$work/complete.err" ] && fail "complete: printed something"

# Each set installs only its own packages and those of the sets below it.
for set in run package web test; do
    run_script "set-$set" 0 no "$all" "$set"
    expect_status "set-$set" 0
    installed=$(grep '^apt-get install' "$work/set-$set.calls" | tr ' ' '\n')
    case $set in
        run) wanted=("${run_set[@]}") unwanted=("${package_set[@]}" "${web_set[@]}" "${test_set[@]}") ;;
        package) wanted=("${run_set[@]}" "${package_set[@]}") unwanted=("${web_set[@]}" "${test_set[@]}") ;;
        web) wanted=("${web_set[@]}") unwanted=("${run_set[@]}" "${package_set[@]}" "${test_set[@]}") ;;
        test) wanted=("${run_set[@]}" "${package_set[@]}" "${web_set[@]}" "${test_set[@]}") unwanted=() ;;
    esac
    for package in "${wanted[@]}"; do
        grep -qx -- "$package" <<<"$installed" || fail "set $set does not install $package"
    done
    for package in "${unwanted[@]}"; do
        grep -qx -- "$package" <<<"$installed" && fail "set $set installs $package"
    done
done

# Without an npm command, the sets that need Node.js install Debian's; with
# one (another Node.js brings its own), Debian's npm is left alone.
rm "$bin/npm"
for set in run web test; do
    run_script "no-npm-$set" 0 no "" "$set"
    expect_status "no-npm-$set" 0
    if [ "$set" = run ]; then
        [ -s "$work/no-npm-$set.calls" ] && fail "no npm, set run: called $(cat "$work/no-npm-$set.calls")"
    else
        grep -qx "apt-get install -y -qq --no-install-recommends nodejs npm" "$work/no-npm-$set.calls" \
            || fail "no npm, set $set: calls were $(cat "$work/no-npm-$set.calls")"
    fi
done
ln -s "$work/npm" "$bin/npm"

# As root: apt-get itself, after updating its lists, for the missing ones only.
run_script root 0 no "cmake lintian" test
expect_status root 0
[ "$(cat "$work/root.calls")" = "apt-get update -qq
apt-get install -y -qq --no-install-recommends cmake lintian" ] \
    || fail "root: calls were $(cat "$work/root.calls")"

# Another user with sudo: the same through sudo.
run_script sudo 1000 yes "cmake lintian" test
expect_status sudo 0
grep -qx "sudo apt-get update -qq" "$work/sudo.calls" || fail "sudo: no apt-get update through sudo"
grep -qx "sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends cmake lintian" \
    "$work/sudo.calls" || fail "sudo: calls were $(cat "$work/sudo.calls")"

# Another user without sudo: told what is missing and the one command that
# installs it, and nothing is tried.
run_script user 1000 no "cmake lintian" test
expect_status user 1
[ -s "$work/user.calls" ] && fail "user: called $(cat "$work/user.calls")"
grep -q 'cmake lintian' "$work/user.err" || fail "user: the missing packages are not named"
grep -qx ' *apt-get install --no-install-recommends cmake lintian' "$work/user.err" \
    || fail "user: no command to install them: $(cat "$work/user.err")"
grep -qi 'installing' "$work/user.out" "$work/user.err" && fail "user: announces an install it cannot do"

# No set named: the usage, and nothing installed.
run_script usage 0 no "cmake" ""
expect_status usage 2
[ -s "$work/usage.calls" ] && fail "usage: called $(cat "$work/usage.calls")"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"
