// SPDX-License-Identifier: MIT
// The page's speed beside the native batch tool's: puzzles per second made
// inside the page in Debian's Chromium (the engine in WebAssembly, one
// thread) against `millet-gen --jobs 1`, for the same seeds at each level,
// best of a few runs each; and how long the create command takes in the
// page, from the click to the drawn board.
//
//   node bench/web_bench.mjs PAGE MILLET-GEN [COUNT]
import { execFile } from "node:child_process";
import { createRequire } from "node:module";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { promisify } from "node:util";

const require = createRequire(new URL("../tests/web/package.json", import.meta.url));
const puppeteer = require("puppeteer-core");
const run = promisify(execFile);
const [pagePath, gen, countText = "20000"] = process.argv.slice(2);
if (!pagePath || !gen) {
    console.error("usage: node bench/web_bench.mjs PAGE MILLET-GEN [COUNT]");
    process.exit(2);
}
const count = Number(countText);
const RUNS = 3;

async function native(level) {
    let best = 0;
    for (let i = 0; i < RUNS; ++i) {
        const { stderr } = await run(gen, ["--level", level, "--seed", "1", "--count", String(count), "--jobs", "1", "--stats"],
                                     { maxBuffer: 64 << 20 });
        best = Math.max(best, Number(/puzzles per second: ([0-9.]+)/.exec(stderr)[1]));
    }
    return best;
}

const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: process.env.MILLET_CHROMIUM ?? "/usr/bin/chromium", headless: true, args });
const page = await browser.newPage();
await page.goto(pathToFileURL(path.resolve(pagePath)).href);
await page.waitForSelector("html[data-ready=true]");

console.log(`puzzles per second, ${count} seeds from 1, best of ${RUNS}`);
console.log("level       page     native   native/page");
for (const level of ["easy", "easy-plus"]) {
    // A first run warms the engine up (the browser compiles it in tiers).
    await page.evaluate((l) => window.millet.bench(l, "1", 2000), level);
    let best = 0;
    for (let i = 0; i < RUNS; ++i) {
        const { seconds } = await page.evaluate((l, n) => window.millet.bench(l, "1", n), level, count);
        best = Math.max(best, count / seconds);
    }
    const nativeRate = await native(level);
    console.log(`${level.padEnd(10)} ${best.toFixed(0).padStart(7)} ${nativeRate.toFixed(0).padStart(9)}   ${(nativeRate / best).toFixed(2)}x`);
}

// The create command as a user meets it: the click, the puzzle, the drawing.
const times = await page.evaluate(() => {
    const out = [];
    for (let i = 0; i < 200; ++i) {
        const started = performance.now();
        document.getElementById("Command1").click();
        out.push(performance.now() - started);
    }
    return out.sort((a, b) => a - b);
});
console.log(`create and draw: median ${times[100].toFixed(2)} ms, slowest of 200 ${times[199].toFixed(2)} ms`);
await browser.close();
