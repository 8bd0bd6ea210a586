#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the page tests' driver, puppeteer-core, from npm at the versions
# of tests/web/package-lock.json (npm ci: exactly the lock, nothing looked
# up anew), unless that installed tree is already there. It never downloads
# a browser: the tests drive Debian's Chromium.
set -euo pipefail
cd "$(dirname "$0")/../tests/web"
# npm ci leaves a copy of the lock in node_modules: the same lock, the same tree.
if cmp -s package-lock.json node_modules/.package-lock.json 2>/dev/null || \
   { [ -f node_modules/.package-lock.json ] && node -e '
        const a = require("./package-lock.json").packages, b = require("./node_modules/.package-lock.json").packages;
        for (const [k, v] of Object.entries(a)) if (k && (!b[k] || b[k].version !== v.version || b[k].integrity !== v.integrity)) process.exit(1);
     ' 2>/dev/null; }; then
    exit 0
fi
export PUPPETEER_SKIP_DOWNLOAD=1
npm ci --prefer-offline --no-audit --no-fund --loglevel=error
