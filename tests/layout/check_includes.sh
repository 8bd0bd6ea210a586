#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the direction of the dependencies between the project's folders:
# every #include "..." of every source file must name a header of a folder
# its own folder may use. The engine below, the programs on top:
#
#   model  <-  io  <-  board  <-  ui, cli
#   model, platform/random_source  <-  solver + generator (PuzzleMaker)
#       <-  solver/engine.h (the door)  <-  explain  <-  ui, cli
#   io, board, explain, solver/engine.h  <-  web (the page's engine, no Qt)
#
# Outside the engine only the window's create command (ui/form1) and the
# engine's own tests and part benchmarks see PuzzleMaker
# (solver/puzzle_maker.h); everything else reaches the engine through its
# door: solver/engine.h with the types it shares with the inside
# (solver/engine_types.h), the solver's log (solver/solve_log.h) and the
# solution count (solver/solution_count.h).
#
# platform/file_system (the file system's checks and signals, no Qt) and
# platform/atomic_file (the one file writer, no Qt) are for both programs; platform/qt/ holds the window's Qt adapters: only ui uses
# them.
# No engine folder includes a Qt header. A test folder may use what the
# folder it tests may use, that folder itself, and tests/support.
#
#   check_includes.sh SOURCE_ROOT    checks the tree, lists every violation
#   check_includes.sh --self-test    checks that a back arrow is caught
set -euo pipefail

if [ "${1:-}" = --self-test ]; then
    tree=$(mktemp -d)
    trap 'rm -rf "$tree"' EXIT
    mkdir -p "$tree/model" "$tree/io" "$tree/ui" "$tree/solver" "$tree/cli"
    printf '#include "model/board_set.h"\n' >"$tree/io/puzzle_file.h"
    printf '#include <vector>\n' >"$tree/model/board_set.h"
    printf '#include "io/puzzle_file.h"\n#include "model/board_set.h"\n#include "solver/puzzle_maker.h"\n' \
        >"$tree/ui/form1.h"
    printf '#include "ui/form1.h"\n' >"$tree/ui/file_commands.cpp"
    printf '#include "solver/engine.h"\n' >"$tree/cli/rate.cpp"
    if ! out=$("$0" "$tree" 2>&1); then
        echo "a tree with only allowed includes was refused:"; echo "$out"; exit 1
    fi
    # Five faults: a back arrow, an engine folder with Qt, an include
    # without a folder, a client past the engine's door, the window past it
    # outside its create command.
    printf '#include "solver/puzzle_maker.h"\n' >>"$tree/cli/rate.cpp"
    printf '#include "solver/puzzle_maker.h"\n' >>"$tree/ui/file_commands.cpp"
    printf '#include "ui/form1.h"\n' >>"$tree/io/puzzle_file.h"
    printf '#include <QString>\n' >"$tree/solver/puzzle_maker.h"
    printf '#include "board_set.h"\n' >"$tree/model/board_set.cpp"
    if out=$("$0" "$tree" 2>&1); then
        echo "a tree with faults was accepted"; exit 1
    fi
    for expected in 'io/puzzle_file.h: "ui/form1.h"' 'solver/puzzle_maker.h: <QString>' \
                    'model/board_set.cpp: "board_set.h"' 'cli/rate.cpp: "solver/puzzle_maker.h"' \
                    'ui/file_commands.cpp: "solver/puzzle_maker.h"'; do
        if ! grep -qF -- "$expected" <<<"$out"; then
            echo "not reported: $expected"; echo "$out"; exit 1
        fi
    done
    echo "self-test passed"
    exit 0
fi

root=${1:?usage: check_includes.sh SOURCE_ROOT}
cd "$root"

# What each folder may include, by path prefix; the longest prefix that
# matches a file's path is its rule. A folder always may include itself.
maker="model platform/random_source solver"
door="model platform/random_source solver/engine solver/engine_types solver/solve_log solver/solution_count"
explain="$door texts explain"
cli="$door texts platform/file_system platform/atomic_file io board explain cli"
ui="$door texts platform io board explain ui"
declare -A allowed=(
    [model]="model"
    [texts]="model texts"
    [platform/random_source]="platform/random_source"
    [platform/file_system]="platform/file_system"
    [platform/atomic_file]="platform/atomic_file platform/file_system"
    [platform/qt]="platform/qt texts"
    [solver]="$maker"
    [generator]="$maker"
    [io]="model texts io"
    [board]="model texts io board"
    [explain]="$explain"
    [ui]="$ui"
    # The window's create command, on the window's own PuzzleMaker.
    [ui/form1]="$ui solver/puzzle_maker"
    [cli]="$cli"
    [web]="$door texts io board explain web"
    [bench]="$door"
    # The batch tool's threaded runner.
    [bench/batch_bench.cpp]="$cli"
    # The operations inside the create command.
    [bench/engine_parts_bench.cpp]="$maker"
    # The inner steps of the floor (the solver's judgements, the cube).
    [bench/floor_bench.cpp]="$maker"
    [tools]="tools"
    [tests/support]="model platform/random_source tests/support"
    [tests/model]="model tests/support"
    [tests/generator]="$maker generator tests/support"
    [tests/solver]="$maker tests/support"
    [tests/io]="model texts io tests/support"
    [tests/platform]="platform/file_system platform/atomic_file platform/random_source tests/support"
    [tests/board]="model texts io board tests/support"
    [tests/explain]="$explain tests/support"
    [tests/ui]="$ui tests/ui tests/support"
    [tests/cli]="$cli tests/support"
    # The batch tool's file opened in the real window.
    [tests/cli/window_open_test.cpp]="$cli $ui tests/support"
    [tests/assets]="tools"
    # The window beside the page in the page's tests.
    [tests/web]="$ui tests/web"
    [tests/layout]=""
)
# Folders without Qt.
engine="model texts platform/random_source platform/file_system platform/atomic_file solver generator io board explain web"

rule_of() {
    local path=$1 best=""
    for key in "${!allowed[@]}"; do
        if [[ $path == "$key" || $path == "$key"/* || $path == "$key".* ]] && [ ${#key} -gt ${#best} ]; then
            best=$key
        fi
    done
    printf '%s' "$best"
}

is_under() {  # is_under PATH PREFIX...
    local path=$1; shift
    for prefix in "$@"; do
        if [[ $path == "$prefix" || $path == "$prefix"/* || $path == "$prefix".* ]]; then return 0; fi
    done
    return 1
}

# Every source and header, leaving out build folders.
prune=(-path ./.git -prune -o -path ./build -prune -o -path '*/CMakeFiles' -prune)
for dir in */; do
    if [ -f "$dir/CMakeCache.txt" ]; then prune+=(-o -path "./${dir%/}" -prune); fi
done
mapfile -t files < <(find . "${prune[@]}" -o -type f \( -name '*.cpp' -o -name '*.h' \) -print |
    sed 's#^\./##' | LC_ALL=C sort)

faults=0
checked=0
for file in "${files[@]}"; do
    key=$(rule_of "$file")
    if [ -z "$key" ]; then
        echo "$file: no rule for this folder in $0"
        faults=$((faults + 1))
        continue
    fi
    read -r -a may <<<"$key ${allowed[$key]}"
    qt_free=0
    if is_under "$file" $engine; then qt_free=1; fi
    while IFS= read -r line; do
        if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
            header=${BASH_REMATCH[1]}
            if [[ $header != */* ]] || ! is_under "$header" "${may[@]}"; then
                echo "$file: \"$header\" (allowed: ${may[*]})"
                faults=$((faults + 1))
            fi
        elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[^\>]*)\> ]] && [ $qt_free = 1 ]; then
            echo "$file: <${BASH_REMATCH[1]}> (no Qt in the engine)"
            faults=$((faults + 1))
        fi
    done <"$file"
    checked=$((checked + 1))
done

if [ "$checked" -eq 0 ]; then
    echo "no source files found under $root"
    exit 1
fi
if [ "$faults" -ne 0 ]; then
    echo "$faults include(s) against the dependency direction"
    exit 1
fi
echo "$checked files: every include follows the dependency direction"
