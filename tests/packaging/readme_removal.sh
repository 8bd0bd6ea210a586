#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints the README's commands that remove a "cmake --install", one a line,
# for the build folder given in place of build/release and without sudo:
#
#   readme_removal.sh <source dir> <build dir>
#
# Fails unless the README has the two: the files, then the folders.
set -euo pipefail
commands=$(grep -E '^(sudo )?xargs .* build/release/install_(manifest|folders)\.txt$' "$1/README.md" \
    | sed -e 's/^sudo //' -e "s|build/release/|$2/|")
if [ "$(grep -c 'install_manifest\.txt$' <<<"$commands")" -ne 1 ] \
    || [ "$(grep -c 'install_folders\.txt$' <<<"$commands")" -ne 1 ] \
    || [ "$(head -n 1 <<<"$commands" | grep -c 'install_manifest')" -ne 1 ]; then
    echo "the README has not its two removal commands, the files' and then the folders': $commands" >&2
    exit 1
fi
echo "$commands"
