#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks what millet installs.
#
#   check_install.sh tree <build dir> <version> <cmake>
#       installs the build into a temporary prefix and checks the tree;
#   check_install.sh deb <build dir> <version> <cpack> <compiler id>
#       builds the Debian package into a temporary folder and checks its
#       control fields and file list, and lintian's report for a build by
#       that compiler (CMake's id: GNU, Clang).
#
# Every tool it uses must be there (scripts/install-deps.sh test installs
# them): a missing one fails the check rather than skipping part of it.
set -uo pipefail

mode=$1 build=$2 version=$3 tool=$4 compiler=${5:-}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/millet-packaging.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

needed=(desktop-file-validate man gzip readelf appstreamcli)
[ "$mode" = deb ] && needed+=(dpkg-deb dpkg-shlibdeps file lintian)
for command in "${needed[@]}"; do
    command -v "$command" >/dev/null || fail "$command not found (scripts/install-deps.sh test installs it)"
done
[ "$failures" -eq 0 ] || exit 1

# Width and height of a PNG file, from its IHDR chunk.
png_size() {
    local header
    header=$(od -An -tx1 -N24 "$1" | tr -d ' \n')
    [ "${header:0:16}" = 89504e470d0a1a0a ] || { echo "not-png"; return; }
    echo "$((16#${header:32:8}))x$((16#${header:40:8}))"
}

# The value of KEY in the [Desktop Entry] group of a desktop file.
desktop_value() {
    awk -v key="$2" '
        /^\[/ { group = $0; next }
        group == "[Desktop Entry]" && index($0, key "=") == 1 {
            print substr($0, length(key) + 2); exit
        }' "$1"
}

# The application's id: the names of its desktop entry and its metadata.
app_id=io.github.millet_puzzle.millet

# check_desktop_file FILE EXEC: the entry, which starts the program at EXEC.
check_desktop_file() {
    local file=$1 exec=$2 key expected actual
    [ -f "$file" ] || { fail "no desktop file $file"; return; }
    while IFS='|' read -r key expected; do
        actual=$(desktop_value "$file" "$key")
        [ "$actual" = "$expected" ] || fail "desktop entry: $key='$actual', expected '$expected'"
    done <<KEYS
Type|Application
Name|Millet
Name[ja]|ミレット
Exec|$exec
Icon|millet
Terminal|false
Categories|Game;LogicGame;
KEYS
    [ -n "$(desktop_value "$file" Comment)" ] || fail "desktop entry has no Comment"
    [ -n "$(desktop_value "$file" 'Comment[ja]')" ] || fail "desktop entry has no Japanese Comment"
    # The default name and comment are for every language but Japanese.
    LC_ALL=C grep -E '^(Name|Comment|GenericName)=.*[^ -~]' "$file" \
        && fail "desktop entry's default name or comment is not plain ASCII"
    desktop-file-validate "$file" || fail "desktop-file-validate rejects $file"
}

# check_programs ROOT BINDIR GAMESDIR: the window program in GAMESDIR and
# the batch tool in BINDIR under ROOT, executable and without a RUNPATH or
# RPATH (they find Qt in the system's library folder).
check_programs() {
    local root=$1 path dynamic
    for path in "$3/millet" "$2/millet-gen"; do
        [ -f "$root$path" ] && [ -x "$root$path" ] || { fail "$path missing or not executable"; continue; }
        dynamic=$(readelf -d "$root$path") || { fail "readelf -d $path failed"; continue; }
        grep -E '\((RUNPATH|RPATH)\)' <<<"$dynamic" && fail "$path has a RUNPATH or RPATH"
    done
}

# check_icons DATADIR: the icon at every size desktops ask for, each a PNG
# of its size.
check_icons() {
    local size icon
    for size in 16 32 48 64 128 256; do
        icon=$1/icons/hicolor/${size}x${size}/apps/millet.png
        if [ -f "$icon" ]; then
            [ "$(png_size "$icon")" = "${size}x${size}" ] \
                || fail "icon ${size}x${size} is $(png_size "$icon")"
        else
            fail "no icon at ${icon#"$1/"}"
        fi
    done
}

# check_metainfo DATADIR: the AppStream metadata, valid, of this version,
# launching the desktop entry beside it.
check_metainfo() {
    local file=$1/metainfo/$app_id.metainfo.xml
    [ -f "$file" ] || { fail "no AppStream metadata ${file#"$1/"}"; return; }
    appstreamcli validate --no-net --pedantic --no-color "$file" >"$work/appstream.log" 2>&1 \
        || { cat "$work/appstream.log" >&2; fail "appstreamcli validate rejects $file"; }
    # Not even a pedantic remark, but for the one an AppStream older than
    # 1.0 makes on the <developer> tag that 1.0 asks for in place of
    # <developer_name>: it does not know it yet.
    local known_remark='^I: [^ ]+:[0-9]+: unknown-tag developer$'
    case $(appstreamcli --version) in
        *" 0."*) ;;
        *) known_remark='^$' ;;
    esac
    grep -E '^[EWIP]: ' "$work/appstream.log" | grep -vE "$known_remark" >&2 \
        && fail "appstreamcli has remarks on $file"
    grep -q '<developer id="[^"]*">' "$file" || fail "metadata names no developer"
    grep -q "<id>$app_id</id>" "$file" || fail "metadata id is not $app_id"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$file" \
        || fail "metadata does not launch $app_id.desktop"
    [ -f "$1/applications/$app_id.desktop" ] || fail "no desktop entry $app_id.desktop beside the metadata"
    grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"" "$file" \
        || fail "metadata has no release $version with its date"
    local tag
    for tag in '<name xml:lang="ja">' '<summary xml:lang="ja">' '<screenshot type="default">' \
               '<content_rating type="oars-1.1"' '<category>Game</category>'; do
        grep -qF "$tag" "$file" || fail "metadata lacks $tag"
    done
}

# The window's captions and the sheet's headings that the manual pages quote,
# with their readings and meanings: caption|reading|meaning, one page after
# another.
glosses_millet_6=(
    "ミレットVer.1.01|miretto Ver.1.01|Millet version 1.01"
    "問題作成|mondai sakusei|make a puzzle"
    "難易|nan'i|difficulty"
    "簡単|kantan|easy"
    "簡単 +|kantan +|easy +"
    "ファイル(F)|fairu|file"
    "終了|shuuryou|quit"
)
glosses_millet_gen_1=(
    "簡単|kantan|easy"
    "簡単 +|kantan +|easy +"
    "ファイル(F)|fairu|file"
    "問題|mondai|puzzles"
    "解答|kaitou|solutions"
    "解説|kaisetsu|explanation"
)

# render_page FILE LANG WIDTH OUT: the page as man shows it in a session
# with nothing but LANG set (empty: the C locale of a fresh machine), on one
# line with single spaces; troff's warnings go to OUT.err.
render_page() {
    env -i PATH="$PATH" LANG="$2" MANWIDTH="$3" man --warnings -l "$1" 2>"$4.err" \
        | tr '\n' ' ' | tr -s ' ' >"$4"
}

# check_man_page FILE NAME: readable in any locale, without a warning, and
# with every Japanese caption glossed in ASCII.
check_man_page() {
    local file=$1 name=$2 gloss caption reading meaning
    local -n glosses=glosses_${name//[-.]/_}
    # Japanese text only through .JP, which sets the gloss beside it.
    grep -n '\\\[u' "$file" | grep -v '^[0-9]*:\.JP ' \
        && fail "$name: Japanese text without its gloss"
    # At a terminal's width, for the warnings of filling lines.
    render_page "$file" "" 80 "$work/$name.c80"
    render_page "$file" C.UTF-8 80 "$work/$name.utf80"
    # On long lines as well.
    render_page "$file" "" 250 "$work/$name.c"
    render_page "$file" C.UTF-8 250 "$work/$name.utf"
    local out
    for out in c80 utf80 c utf; do
        [ -s "$work/$name.$out.err" ] && { cat "$work/$name.$out.err" >&2; fail "$name: man warns ($out)"; }
        [ -s "$work/$name.$out" ] || fail "$name: man shows nothing ($out)"
    done
    # Whole at both widths: never hyphenated, whatever groff's version.
    for gloss in "${glosses[@]}"; do
        IFS='|' read -r caption reading meaning <<<"$gloss"
        for out in c c80; do
            grep -qF "\"$reading\" (\"$meaning\")" "$work/$name.$out" \
                || fail "$name: no '\"$reading\" (\"$meaning\")' in the C locale ($out)"
        done
        for out in utf utf80; do
            grep -qF "“$caption” ($reading, “$meaning”)" "$work/$name.$out" \
                || fail "$name: no '“$caption” ($reading, “$meaning”)' in UTF-8 ($out)"
        done
    done
    LC_ALL=C grep -q '[^ -~]' "$work/$name.c" && fail "$name: the C locale rendering is not ASCII"
    grep -qF '""' "$work/$name.c" && fail "$name: an empty quotation in the C locale"
}

# check_man_pages MANDIR: both pages, of this version.
check_man_pages() {
    man_source "$1/man1/millet-gen.1" >"$work/millet-gen.1" \
        || { fail "no manual page man1/millet-gen.1[.gz]"; return; }
    man_source "$1/man6/millet.6" >"$work/millet.6" \
        || { fail "no manual page man6/millet.6[.gz] for the window program"; return; }
    grep -q '^\.TH MILLET-GEN 1 .*millet '"$version" "$work/millet-gen.1" \
        || fail "manual page has no .TH line for millet-gen $version"
    grep -q '^\.TH MILLET 6 .*millet '"$version" "$work/millet.6" \
        || fail "manual page has no .TH line for millet $version"
    check_man_page "$work/millet-gen.1" millet-gen.1
    check_man_page "$work/millet.6" millet.6
}

# The roff source of a manual page, compressed or not.
man_source() {
    if [ -f "$1.gz" ]; then gzip -dc "$1.gz"; elif [ -f "$1" ]; then cat "$1"; else return 1; fi
}

# check_lists PREFIX: the build folder's lists of what the install into
# PREFIX wrote, and the README's removal by them. PREFIX held the folders
# games (empty) and share/applications (with another program's entry)
# before: the install's files and the folders it made must go, those two
# must stay.
check_lists() {
    local prefix=$1 expected actual
    expected=$(cd "$prefix" && find . \( -type f -o -type l \) ! -path ./share/applications/other.desktop \
        | sed "s|^\.|$prefix|" | sort)
    actual=$(sort "$build/install_manifest.txt")
    [ "$actual" = "$expected" ] || fail "install_manifest.txt is not the files installed: $(diff <(echo "$expected") <(echo "$actual"))"
    expected=$(cd "$prefix" && find . -mindepth 1 -type d ! -path ./games ! -path ./share ! -path ./share/applications \
        | sed "s|^\.|$prefix|" | sort -r)
    actual=$(cat "$build/install_folders.txt")
    [ "$actual" = "$expected" ] || fail "install_folders.txt is not the folders made, deepest first: $(diff <(echo "$expected") <(echo "$actual"))"

    local removal
    removal=$("$source_dir/tests/packaging/readme_removal.sh" "$source_dir" "$build") || { fail "no removal in the README"; return; }
    bash -e <<<"$removal" || fail "the README's removal failed: $removal"
    actual=$(cd "$prefix" && find . | sort | tr '\n' ' ')
    [ "$actual" = ". ./games ./share ./share/applications ./share/applications/other.desktop " ] \
        || fail "after the README's removal the prefix holds: $actual"
}

check_tree() {
    local prefix=$work/prefix
    mkdir -p "$prefix/games" "$prefix/share/applications"
    echo "[Desktop Entry]" >"$prefix/share/applications/other.desktop"
    "$tool" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 \
        || { cat "$work/install.log" >&2; fail "cmake --install failed"; return; }

    check_programs "$prefix" /bin /games
    # lintian's overrides speak of the package: a plain install has none.
    [ -e "$prefix/share/lintian" ] && fail "a plain install holds lintian's overrides: $(find "$prefix/share/lintian")"
    # The installed tool runs on its own, away from the build tree.
    "$prefix/bin/millet-gen" --help >"$work/help.txt" 2>&1 \
        || fail "installed millet-gen --help exits with status $?"

    check_desktop_file "$prefix/share/applications/$app_id.desktop" "$prefix/games/millet"
    check_icons "$prefix/share"
    check_metainfo "$prefix/share"
    check_man_pages "$prefix/share/man"

    if [ -f "$work/millet-gen.1" ]; then
        # Every option the tool's usage names is documented.
        sed 's/\\-/-/g' "$work/millet-gen.1" >"$work/millet-gen.txt"
        local option
        for option in $(grep -o -- '--[a-z][a-z-]*' "$work/help.txt" | sort -u); do
            grep -q -- "$option\\b" "$work/millet-gen.txt" \
                || fail "manual page does not document $option"
        done
        for section in NAME SYNOPSIS OPTIONS "EXIT STATUS" EXAMPLES; do
            grep -q "^\.SH \"*$section" "$work/millet-gen.1" || fail "manual page has no $section section"
        done
    fi
    check_lists "$prefix"
}

check_deb() {
    # A plain install first, whose lists the package build must not touch.
    "${tool%cpack}cmake" --install "$build" --prefix "$work/plain" >"$work/install.log" 2>&1 \
        || { cat "$work/install.log" >&2; fail "cmake --install failed"; return; }
    cp "$build/install_manifest.txt" "$work/manifest.txt"
    cp "$build/install_folders.txt" "$work/folders.txt"

    # The build's own package settings, installing from the build's install
    # script the component that "cpack" in the build folder installs, but
    # without its first step, a build of every target: the tree is already
    # built, and tests that run beside this one must not see their programs
    # relinked. Install scripts run that way are not told to strip, as cpack
    # tells the projects it installs when CPACK_STRIP_FILES is on.
    cat >"$work/component.cmake" <<SCRIPT
include("$build/CPackConfig.cmake")
list(GET CPACK_INSTALL_CMAKE_PROJECTS 2 component)
string(TOLOWER "\${component}" lower)
if(lower STREQUAL "all")
    message("set(CMAKE_INSTALL_COMPONENT)")
else()
    message("set(CMAKE_INSTALL_COMPONENT \"\${component}\")")
endif()
SCRIPT
    local component
    component=$("${tool%cpack}cmake" -P "$work/component.cmake" 2>&1) || { fail "no CPACK_INSTALL_CMAKE_PROJECTS"; return; }
    cat >"$work/install.cmake" <<SCRIPT
set(CMAKE_INSTALL_DO_STRIP ON)
$component
include("$build/cmake_install.cmake")
SCRIPT
    cat >"$work/CPackConfig.cmake" <<CONFIG
include("$build/CPackConfig.cmake")
set(CPACK_INSTALL_CMAKE_PROJECTS "")
set(CPACK_INSTALL_SCRIPTS "$work/install.cmake")
set(CPACK_INSTALL_PREFIX "\${CPACK_PACKAGING_INSTALL_PREFIX}")
CONFIG
    "$tool" --config "$work/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 \
        || { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; return; }
    local debs=("$work"/out/millet_*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] \
        || { ls -R "$work/out" >&2; fail "expected one millet_*.deb"; return; }
    local deb=${debs[0]}
    cmp -s "$build/install_manifest.txt" "$work/manifest.txt" && cmp -s "$build/install_folders.txt" "$work/folders.txt" \
        || fail "building the package changed the lists of a plain install (install_manifest.txt, install_folders.txt)"
    [ "$(basename "$deb")" = "millet_${version}_$(dpkg --print-architecture).deb" ] \
        || fail "package file is named $(basename "$deb")"

    local field expected actual
    while IFS='|' read -r field expected; do
        actual=$(dpkg-deb -f "$deb" "$field")
        [ "$actual" = "$expected" ] || fail "control field $field='$actual', expected '$expected'"
    done <<FIELDS
Package|millet
Version|$version
Section|games
Architecture|$(dpkg --print-architecture)
FIELDS
    # The Maintainer is the build's MILLET_MAINTAINER, and the project's page
    # is there for whoever built it.
    local maintainer
    maintainer=$(sed -n 's/^MILLET_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
    [ -n "$maintainer" ] || fail "no MILLET_MAINTAINER in the build's cache"
    [ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] \
        || fail "Maintainer is '$(dpkg-deb -f "$deb" Maintainer)', the build's MILLET_MAINTAINER '$maintainer'"
    [ "$(dpkg-deb -f "$deb" Homepage)" = https://millet-puzzle.github.io/millet/ ] \
        || fail "Homepage is '$(dpkg-deb -f "$deb" Homepage)'"
    # A short description and a long one under it.
    [ "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 3 ] || fail "Description has no long part"
    # Filled lines: none but a paragraph's last is short.
    dpkg-deb -f "$deb" Description | awk 'NR > 2 && previous != " ." && $0 != " ." && length(previous) < 60 {
            print "Description has a short line inside a paragraph: " previous; bad = 1 }
        { previous = $0 } END { exit bad }' >&2 || fail "Description is not filled"

    # The libraries from dpkg-shlibdeps, and what it cannot see, each once.
    local depends package count
    depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
    # Debian 13 renamed libraries of the 64-bit time move with a t64 suffix
    # (libqt6core6t64): either name is the library.
    for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 \
                   qt6-qpa-plugins fonts-ipafont-gothic fonts-dejavu-core; do
        count=$(grep -cxE -- "${package//+/\\+}(t64)?" <<<"$depends")
        [ "$count" -eq 1 ] || fail "Depends holds $package $count times: $(dpkg-deb -f "$deb" Depends)"
    done
    [ "$(sort <<<"$depends" | uniq -d)" = "" ] || fail "Depends names a package twice: $(dpkg-deb -f "$deb" Depends)"
    grep -qx qt6-translations-l10n <<<"$(dpkg-deb -f "$deb" Recommends | tr ',' '\n' | sed 's/^ *//; s/ .*//')" \
        || fail "Recommends lacks qt6-translations-l10n: $(dpkg-deb -f "$deb" Recommends)"

    # File list: the expected files, owned by root, programs executable, and
    # nothing outside /usr (in particular nothing under /usr/local).
    dpkg-deb -c "$deb" >"$work/contents.txt" || { fail "dpkg-deb -c failed"; return; }
    local path
    for path in ./usr/games/millet ./usr/bin/millet-gen; do
        grep -qE "^-rwxr-xr-x root/root .* $path\$" "$work/contents.txt" \
            || fail "$path missing, not executable or not owned by root"
    done
    for path in ./usr/share/applications/$app_id.desktop \
                ./usr/share/metainfo/$app_id.metainfo.xml \
                ./usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/millet.png \
                ./usr/share/man/man1/millet-gen.1.gz \
                ./usr/share/man/man6/millet.6.gz \
                ./usr/share/doc/millet/copyright \
                ./usr/share/doc/millet/changelog.gz \
                ./usr/share/lintian/overrides/millet; do
        grep -qE "^-rw-r--r-- root/root .* $path\$" "$work/contents.txt" \
            || fail "$path missing or with unexpected mode or owner"
    done
    awk '{ print $NF }' "$work/contents.txt" | grep -vE '^\./(usr/?.*)?$' | grep . \
        && fail "files outside /usr"
    grep -q ' \./usr/local' "$work/contents.txt" && fail "files under /usr/local"

    # lintian at every level, as a packager runs it before an upload: no
    # tag but those the package's override file names with its reason, and
    # no override that does not match (an unused one is only counted on an
    # N: line, so the overrides are checked against the tags apart below).
    # Clang fortifies none of the calls millet-gen makes.
    local tolerated=('^running with root privileges' '^N: ')
    [ "$compiler" = Clang ] && tolerated+=('^I: millet: hardening-no-fortify-functions \[usr/bin/millet-gen\]$')
    lintian -EI --pedantic "$deb" >"$work/lintian.txt" 2>&1
    local pattern
    cp "$work/lintian.txt" "$work/lintian-tags.txt"
    for pattern in "${tolerated[@]}"; do
        grep -vE -- "$pattern" "$work/lintian-tags.txt" >"$work/lintian-left.txt"
        mv "$work/lintian-left.txt" "$work/lintian-tags.txt"
    done
    grep -q . "$work/lintian-tags.txt" \
        && { cat "$work/lintian-tags.txt" >&2; fail "lintian reports tags"; }
    grep -E '^N: .*unused override' "$work/lintian.txt" >&2 && fail "the package overrides a tag lintian does not report"

    dpkg-deb -x "$deb" "$work/root" || { fail "dpkg-deb -x failed"; return; }
    # What is packaged is what is checked in the install tree.
    check_desktop_file "$work/root/usr/share/applications/$app_id.desktop" /usr/games/millet
    check_programs "$work/root" /usr/bin /usr/games
    check_icons "$work/root/usr/share"
    check_metainfo "$work/root/usr/share"
    check_man_pages "$work/root/usr/share/man"
}

case $mode in
    tree) check_tree ;;
    deb) check_deb ;;
    *) echo "unknown mode $mode" >&2; exit 1 ;;
esac

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"
