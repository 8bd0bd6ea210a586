#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks run.sh against stand-ins for id, sudo, su, apt-get, xvfb-run, xauth,
# cmake and the set-up script, on a search path that holds nothing else:
# without a display it installs and builds nothing and says, for root, for a
# user with sudo and for one without, a command that installs the virtual X
# server and starts run.sh under it; with a display it sets up, builds and
# starts the window with the arguments it was given.
#
#   run_script_check.sh <source dir>
set -uo pipefail

work=$(mktemp -d "${TMPDIR:-/tmp}/millet-run-script.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A copy of run.sh in a tree of stand-ins: the set-up script and the window
# program record their calls in $CALLS, as every stand-in on the path does.
tree=$work/tree
mkdir -p "$tree/scripts" "$tree/build/release/ui"
cp "$1/run.sh" "$tree/run.sh"
record='#!/usr/bin/env bash
echo "$(basename "$0") $*" >>"$CALLS"'
printf '%s\n' "$record" >"$tree/scripts/install-deps.sh"
printf '%s\n' "$record" >"$tree/build/release/ui/millet"
chmod +x "$tree/scripts/install-deps.sh" "$tree/build/release/ui/millet"

bin=$work/bin
optional=$work/optional
mkdir -p "$bin" "$optional"
for command in bash env dirname cat basename; do
    ln -s "$(command -v "$command")" "$bin/$command"
done
for command in cmake nproc; do
    printf '%s\n' "$record" >"$bin/$command"
done
# apt-get, run as root, puts the virtual X server's commands on the path.
printf '%s\n[ "$FAKE_UID" = 0 ] || { echo "apt-get: not root" >&2; exit 100; }\nfor c in xvfb-run xauth; do %s -sf "%s/$c" "%s/$c"; done\n' \
    "$record" "$(command -v ln)" "$work/optional" "$bin" >"$bin/apt-get"
printf '#!/usr/bin/env bash\necho "$FAKE_UID"\n' >"$bin/id"
# sudo and su run what they are given as root.
printf '%s\nFAKE_UID=0 exec "$@"\n' "$record" >"$optional/sudo"
printf '%s\n[ "$1" = -c ] && FAKE_UID=0 exec bash -c "$2"\n' "$record" >"$optional/su"
for command in xvfb-run xauth; do
    printf '%s\n' "$record" >"$optional/$command"
done
chmod +x "$bin"/* "$optional"/*

# run_case NAME UID HAS DISPLAY WAYLAND ARGS...: runs the copy of run.sh
# from its folder, with the optional commands HAS (comma-separated) on the
# path; its output goes to $work/NAME.out and .err, its status to
# $work/NAME.status and the stand-ins' calls to $work/NAME.calls.
run_case() {
    local name=$1 uid=$2 has=$3 display=$4 wayland=$5 command
    shift 5
    rm -f "$bin/sudo" "$bin/su" "$bin/xvfb-run" "$bin/xauth"
    for command in ${has//,/ }; do
        ln -s "$optional/$command" "$bin/$command"
    done
    : >"$work/$name.calls"
    (cd "$tree" && env -i PATH="$bin" FAKE_UID="$uid" CALLS="$work/$name.calls" \
        ${display:+DISPLAY=$display} ${wayland:+WAYLAND_DISPLAY=$wayland} \
        bash ./run.sh "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null)
    echo $? >"$work/$name.status"
}

# Without a display: who runs it, what the machine has, and the command the
# message must give.
while IFS='|' read -r name uid has advice; do
    run_case "$name" "$uid" "$has" "" ""
    [ "$(cat "$work/$name.status")" = 1 ] || fail "$name: exit status $(cat "$work/$name.status"), expected 1"
    [ -s "$work/$name.calls" ] && fail "$name: installed or built without a display: $(cat "$work/$name.calls")"
    [ -s "$work/$name.out" ] && fail "$name: wrote to standard output: $(cat "$work/$name.out")"
    grep -q '^No display' "$work/$name.err" || fail "$name: does not say there is no display: $(cat "$work/$name.err")"
    given=$(grep -m 1 '^    [^ ]' "$work/$name.err" | sed 's/^    //')
    [ "$given" = "$advice" ] || fail "$name: advises '$given', expected '$advice'"
    # The advice works: run with the optional commands this user has, it
    # installs the two packages as root and starts run.sh under xvfb-run.
    : >"$work/$name.calls"
    for command in ${has//,/ }; do
        [ -e "$bin/$command" ] || ln -s "$optional/$command" "$bin/$command"
    done
    (cd "$tree" && env -i PATH="$bin" FAKE_UID="$uid" CALLS="$work/$name.calls" bash -c "$given") \
        || fail "$name: the advice fails: $given"
    grep -q '^xvfb-run ./run.sh$' "$work/$name.calls" || fail "$name: the advice does not start run.sh under xvfb-run"
    case $has in
        *xvfb-run*xauth*) ! grep -q '^apt-get' "$work/$name.calls" || fail "$name: installs what is there" ;;
        *) grep -qx 'apt-get install xvfb xauth' "$work/$name.calls" || fail "$name: the advice does not install xvfb and xauth" ;;
    esac
done <<'CASES'
root|0||apt-get install xvfb xauth && xvfb-run ./run.sh
sudo user|1000|sudo|sudo apt-get install xvfb xauth && xvfb-run ./run.sh
user without sudo|1000|su|su -c 'apt-get install xvfb xauth' && xvfb-run ./run.sh
xvfb there|1000|sudo,su,xvfb-run,xauth|xvfb-run ./run.sh
xvfb without xauth|0|xvfb-run|apt-get install xvfb xauth && xvfb-run ./run.sh
CASES
grep -q 'password' "$work/sudo user.err" || fail "sudo user: no word on what sudo asks"
grep -q "root's password" "$work/user without sudo.err" || fail "user without sudo: no word on root's password"

# With a display, X11 or Wayland: the set-up, the build, then the window
# with the arguments given, in that order.
for display in x11 wayland; do
    if [ "$display" = x11 ]; then run_case "$display" 1000 "" :1 "" -a 'b c'; else run_case "$display" 1000 "" "" wayland-0 -a 'b c'; fi
    [ "$(cat "$work/$display.status")" = 0 ] || fail "$display: exit status $(cat "$work/$display.status"): $(cat "$work/$display.err")"
    sed -e 's/ .*//' "$work/$display.calls" | uniq | tr '\n' ' ' >"$work/$display.order"
    [ "$(cat "$work/$display.order")" = "install-deps.sh cmake nproc cmake millet " ] \
        || fail "$display: ran $(cat "$work/$display.order")"
    grep -qx 'install-deps.sh run' "$work/$display.calls" || fail "$display: not the run set: $(cat "$work/$display.calls")"
    grep -qx 'millet -a b c' "$work/$display.calls" || fail "$display: the window did not get the arguments"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "run.sh: no display, no build, and advice that works; a display, the window"
