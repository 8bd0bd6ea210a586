// SPDX-License-Identifier: MIT
// The page in a real browser: Debian's Chromium driven by puppeteer-core,
// the page opened from disk with every network request refused. It must
// make the batch tool's puzzles, play as the window plays (mouse, keyboard,
// touch), give the window's hint texts, exchange puzzle files with the
// window byte for byte and look like the window at scale 1.
//
//   MILLET_PAGE=build/web/millet.html MILLET_GEN=.../millet-gen \
//   MILLET_WINDOW_HELPER=.../window_helper node --test tests/web/page_test.mjs
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import http from "node:http";
import { mkdtemp, readFile, readdir, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { promisify } from "node:util";
import puppeteer from "puppeteer-core";

const run = promisify(execFile);
const PAGE = path.resolve(process.env.MILLET_PAGE ?? "build/web/millet.html");
const GEN = process.env.MILLET_GEN ?? "build/test-release/cli/millet-gen";
const WINDOW = process.env.MILLET_WINDOW_HELPER ?? "build/test-release/tests/web/window_helper";
const CHROMIUM = process.env.MILLET_CHROMIUM ?? "/usr/bin/chromium";
const ROOT = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");

let browser, folder;
// Every request the pages made that was not for the page itself or a data
// or blob address.
const outside = [];

before(async () => {
    folder = await mkdtemp(path.join(tmpdir(), "millet-page-"));
    const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
                  "--disable-sync", "--font-render-hinting=none",
                  // No network but this machine's loopback: no name resolves,
                  // and everything else goes to a proxy that is not there.
                  "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1", "--proxy-server=127.0.0.1:9",
                  "--proxy-bypass-list=127.0.0.1"];
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args,
                                       userDataDir: path.join(folder, "profile") });
});

after(async () => {
    await browser?.close();
    await rm(folder, { recursive: true, force: true });
});

// The page from disk, with `query`, ready to play; requests for anything but
// the file itself are refused and noted.
async function openPage(query = "", { touch = false } = {}) {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    page.errors = errors;
    await page.setViewport({ width: 800, height: 500, hasTouch: touch });
    await page.setRequestInterception(true);
    page.on("request", (request) => {
        const url = request.url();
        if (url.startsWith("data:") || url.startsWith("blob:") || url.split("?")[0] === pathToFileURL(PAGE).href) {
            request.continue();
        } else {
            outside.push(url);
            request.abort();
        }
    });
    await page.goto(pathToFileURL(PAGE).href + query);
    await page.waitForSelector("html[data-ready=true]");
    return page;
}

async function millet(...args) {
    const { stdout } = await run(GEN, args, { maxBuffer: 64 << 20 });
    return stdout;
}

// The board as its cells' accessible names tell it, 81 characters top row
// first: a digit where one shows, '.' where the cell is empty.
async function boardText(page) {
    return page.$$eval("#cells [role=gridcell]", (cells) =>
        cells.map((cell) => (/(\d)$/.exec(cell.getAttribute("aria-label")) ?? [null, "."])[1]).join(""));
}

// Page coordinates of the middle of board cell (column, row) or palette digit d.
async function cellPoint(page, column, row) {
    const box = await (await page.$("#Picture1")).boundingBox();
    return [box.x + 30 * column + 15, box.y + 30 * row + 15];
}
async function digitPoint(page, d) {
    const box = await (await page.$("#Picture2")).boundingBox();
    return [box.x + 16, box.y + 1 + 30 * (d - 1) + 15];
}

// The empty cells of `puzzle` with the digits of `solution`.
function movesOf(puzzle, solution) {
    const moves = [];
    for (let i = 0; i < 81; ++i) if (puzzle[i] === ".") moves.push({ column: i % 9, row: Math.floor(i / 9), digit: +solution[i] });
    return moves;
}

async function puzzleAndSolution(level, seed) {
    const [puzzle, solution] = (await millet("--level", level, "--seed", seed, "--solution")).trim().split(" ");
    return { puzzle, solution };
}

// The file the page's save downloads, as bytes.
async function savedBytes(page) {
    const downloads = await mkdtemp(path.join(folder, "download-"));
    const session = await browser.target().createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allowAndName", downloadPath: downloads, eventsEnabled: true });
    const done = new Promise((resolve, reject) => {
        session.on("Browser.downloadProgress", (e) => {
            if (e.state === "completed") resolve(e.guid);
            if (e.state === "canceled") reject(new Error("download canceled"));
        });
    });
    await page.keyboard.down("Control");
    await page.keyboard.press("s");
    await page.keyboard.up("Control");
    const guid = await done;
    await session.detach();
    return readFile(path.join(downloads, guid));
}

// Opens `file` through the file menu and the browser's file picker.
async function openThroughMenu(page, file) {
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#menF").then(() => page.click("#menO"))]);
    await chooser.accept([file]);
}

describe("puzzles", () => {
    // Each level's 10,000 puzzles from seed 1 and a few past 2^53, where a
    // JavaScript number could not hold the seed, made inside one page.
    for (const level of ["easy", "easy-plus"]) {
        test(`${level}: the batch tool's puzzles and solutions`, async () => {
            const page = await openPage();
            for (const [seed, count] of [["1", 10000], ["9007199254740993", 3], ["18446744073709551610", 5]]) {
                const expected = await millet("--level", level, "--seed", seed, "--count", String(count), "--solution");
                const made = await page.evaluate((l, s, n) => window.millet.batch(l, s, n), level, seed, count);
                assert.equal(made, expected, `seed ${seed}`);
            }
            await page.close();
        });
    }

    test("a teacher's link: the first create makes millet-gen's puzzle of the seed and level", async () => {
        const seed = "9007199254740993";
        const page = await openPage(`?seed=${seed}&level=easy-plus`);
        assert.equal(await page.$eval("#Option2", (o) => o.checked), true);
        assert.equal(await boardText(page), ".".repeat(81));
        await page.click("#Command1");
        assert.equal(await boardText(page), (await puzzleAndSolution("easy-plus", seed)).puzzle);
        await page.close();
    });
});

describe("play", () => {
    test("a game won with the mouse; a repeat refused; right click erases, never a given; undo and redo", async () => {
        const { puzzle, solution } = await puzzleAndSolution("easy", "1");
        const page = await openPage("?seed=1");
        // The board takes no press before the first puzzle.
        await page.mouse.click(...(await digitPoint(page, 1)));
        await page.mouse.click(...(await cellPoint(page, 0, 0)));
        assert.equal(await boardText(page), ".".repeat(81));
        await page.click("#Command1");
        assert.equal(await boardText(page), puzzle);
        // Named for screen readers as in the window.
        assert.deepEqual(await page.evaluate(() => {
            const of = (id) => [document.getElementById(id).getAttribute("role"), document.getElementById(id).getAttribute("aria-label")];
            return [of("Picture1"), of("Picture2"), of("cell-0-0"), of("cell-2-0"),
                    [...document.querySelectorAll("#digits button")].map((b) => b.getAttribute("aria-label")).join("")];
        }), [["grid", "盤面"], ["toolbar", "数字パレット"], ["gridcell", "1行1列：空き"], ["gridcell", "1行3列：問題の数字 8"],
             "123456789"]);

        // (0, 0) is empty; 8 stands in its row: refused, without a trace.
        const before = await page.screenshot({ clip: { x: 8, y: 26, width: 270, height: 270 } });
        await page.mouse.click(...(await digitPoint(page, 8)));
        await page.mouse.click(...(await cellPoint(page, 0, 0)));
        assert.equal(await boardText(page), puzzle);
        assert.deepEqual(await page.screenshot({ clip: { x: 8, y: 26, width: 270, height: 270 } }), before);
        // A given stays under a right click.
        await page.mouse.click(...(await cellPoint(page, 2, 0)), { button: "right" });
        assert.equal(await boardText(page), puzzle);

        // A right digit placed and erased again.
        const [first] = movesOf(puzzle, solution);
        await page.mouse.click(...(await digitPoint(page, first.digit)));
        await page.mouse.click(...(await cellPoint(page, first.column, first.row)));
        assert.equal(await page.$eval(`#cell-${first.column}-${first.row}`, (c) => c.getAttribute("aria-label")),
                     `${first.row + 1}行${first.column + 1}列：入力した数字 ${first.digit}`);
        await page.mouse.click(...(await cellPoint(page, first.column, first.row)), { button: "right" });
        assert.equal(await boardText(page), puzzle);
        // Undo and redo take those two steps back and do them again; the
        // board ends drawn as the puzzle alone.
        const withEntry = puzzle.slice(0, 9 * first.row + first.column) + first.digit + puzzle.slice(9 * first.row + first.column + 1);
        for (const [keys, board] of [[["Control", "z"], withEntry], [["Control", "z"], puzzle], [["Control", "z"], puzzle],
                                     [["Control", "y"], withEntry], [["Control", "Shift", "z"], puzzle]]) {
            for (const key of keys) await page.keyboard.down(key);
            for (const key of keys.reverse()) await page.keyboard.up(key);
            assert.equal(await boardText(page), board, keys.join("+"));
        }
        assert.deepEqual(await page.screenshot({ clip: { x: 8, y: 26, width: 270, height: 270 } }), before);

        for (const move of movesOf(puzzle, solution)) {
            await page.mouse.click(...(await digitPoint(page, move.digit)));
            await page.mouse.click(...(await cellPoint(page, move.column, move.row)));
        }
        assert.equal(await boardText(page), solution);
        await page.keyboard.press("h");
        assert.equal(await page.$eval("#hintText", (t) => t.textContent), "できあがりです。よくできました！");
        assert.deepEqual(page.errors, []);
        await page.close();
    });

    test("a game won with the keyboard: digit keys, arrows, Enter and Space; Delete, BackSpace and 0 erase", async () => {
        const { puzzle, solution } = await puzzleAndSolution("easy-plus", "7");
        const page = await openPage("?seed=7&level=easy-plus");
        await page.keyboard.down("Control");
        await page.keyboard.press("n");
        await page.keyboard.up("Control");
        assert.equal(await boardText(page), puzzle);
        await page.focus("#Picture1");
        let column = 0, row = 0;
        const cursorTo = async (c, r) => {
            for (; column < c; ++column) await page.keyboard.press("ArrowRight");
            for (; column > c; --column) await page.keyboard.press("ArrowLeft");
            for (; row < r; ++row) await page.keyboard.press("ArrowDown");
            for (; row > r; --row) await page.keyboard.press("ArrowUp");
        };
        // The arrows stop at the edge; the frame follows the cursor.
        await page.keyboard.press("ArrowUp");
        await page.keyboard.press("ArrowLeft");
        assert.deepEqual(await page.$eval("#keyboardFrame", (f) => [f.style.display, f.style.left, f.style.top]),
                         ["block", "0px", "0px"]);
        const moves = movesOf(puzzle, solution);
        for (const [i, eraser] of ["Delete", "Backspace", "0"].entries()) {
            const move = moves[i];
            await cursorTo(move.column, move.row);
            await page.keyboard.press(String(move.digit));
            await page.keyboard.press("Enter");
            assert.notEqual(await boardText(page), puzzle);
            await page.keyboard.press(eraser);
            assert.equal(await boardText(page), puzzle, eraser);
        }
        for (const [i, move] of moves.entries()) {
            await cursorTo(move.column, move.row);
            await page.keyboard.press(String(move.digit));
            await page.keyboard.press(i % 2 ? "Enter" : " ");
        }
        assert.equal(await boardText(page), solution);
        assert.deepEqual(await page.$eval("#keyboardFrame", (f) => [f.style.left, f.style.top]),
                         [`${30 * column}px`, `${30 * row}px`]);
        await page.close();
    });

    test("a game won by touch: a tap places, a long press erases", async () => {
        const { puzzle, solution } = await puzzleAndSolution("easy", "3");
        const page = await openPage("?seed=3", { touch: true });
        await page.touchscreen.tap(...(await (async () => {
            const box = await (await page.$("#Command1")).boundingBox();
            return [box.x + 30, box.y + 15];
        })()));
        assert.equal(await boardText(page), puzzle);
        const session = await page.createCDPSession();
        // A touch that rests `ms` milliseconds, by the events' own clock.
        const press = async ([x, y], ms) => {
            const start = Date.now() / 1000;
            await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }], timestamp: start });
            await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [], timestamp: start + ms / 1000 });
        };
        const [first] = movesOf(puzzle, solution);
        await press(await digitPoint(page, first.digit), 50);
        await press(await cellPoint(page, first.column, first.row), 50);
        assert.notEqual(await boardText(page), puzzle);
        await press(await cellPoint(page, first.column, first.row), 800);
        assert.equal(await boardText(page), puzzle);
        for (const move of movesOf(puzzle, solution)) {
            await press(await digitPoint(page, move.digit), 50);
            await press(await cellPoint(page, move.column, move.row), 50);
        }
        assert.equal(await boardText(page), solution);
        await page.close();
    });
});

describe("hint", () => {
    // The window's hint on the board of a file after H pressed `presses`
    // times: the cell its cursor went to ("cell-C-R") and the panel's text
    // with its lines joined; with `shot`, the board with the marks saved there.
    async function windowHint(level, file, presses = 3, shot = null) {
        const { stdout } = await run(WINDOW, ["hint", level, file, ...(shot ? [String(presses), shot] : [])]);
        const [cursor, ...lines] = stdout.split("\n");
        return { cursor, text: lines.join("") };
    }

    const boardClip = { x: 8, y: 26, width: 270, height: 270 };
    // Pixels of two pictures that differ by more than antialiasing does.
    async function differing(a, b) {
        const { stderr } = await run("compare", ["-metric", "AE", "-fuzz", "15%", a, b, "null:"]).catch((e) => e);
        return Number(stderr.trim().split(" ")[0]);
    }

    test("the window's text and cell on the same board: a step, a right entry, a wrong entry, at both levels", async () => {
        const { puzzle, solution } = await puzzleAndSolution("easy", "11");
        const page = await openPage("?seed=11");
        await page.click("#Command1");
        const moves = movesOf(puzzle, solution);
        // A wrong digit in another empty cell that repeats none of the
        // givens nor the right entry, so that the board takes it.
        const digits = [1, 2, 3, 4, 5, 6, 7, 8, 9].filter((d) => d !== moves[0].digit);
        const target = moves.slice(1).find((m) => digits.some((d) => d !== m.digit && !repeats(puzzle, m, d)));
        const wrongDigit = digits.find((d) => d !== target.digit && !repeats(puzzle, target, d));
        const place = async (digit, move) => {
            await page.mouse.click(...(await digitPoint(page, digit)));
            await page.mouse.click(...(await cellPoint(page, move.column, move.row)));
        };
        const boards = [
            ["the puzzle alone", async () => {}],
            ["a right entry", () => place(moves[0].digit, moves[0])],
            ["a wrong entry", () => place(wrongDigit, target)],
        ];
        const texts = new Set();
        for (const [name, play] of boards) {
            await play();
            for (const level of ["easy", "easy-plus"]) {
                await page.click(level === "easy" ? "#Option1" : "#Option2");
                const file = path.join(folder, "hint.qbx");
                await writeFile(file, await savedBytes(page));
                const expected = await windowHint(level, file);
                // H three times, as the window's helper presses it: a next
                // step's last stage shows its cell.
                for (let i = 0; i < 3; ++i) await page.keyboard.press("h");
                const shown = await page.$eval("#hintText", (t) => t.textContent);
                assert.equal(shown.replaceAll("\n", ""), expected.text, `${name}, ${level}`);
                texts.add(expected.text);
                assert.equal(await page.$eval("#Picture1", (b) => b.getAttribute("aria-activedescendant")),
                             expected.cursor, `${name}, ${level}: the cursor`);
                // The panel stands beside the window, off the board.
                const panel = await (await page.$("#hintPanel")).boundingBox();
                const boardBox = await (await page.$("#Picture1")).boundingBox();
                assert.ok(panel.x >= boardBox.x + boardBox.width || panel.y >= boardBox.y + boardBox.height);
                await page.keyboard.press("Escape");
                assert.equal(await page.$eval("#hintPanel", (b) => b.hidden), true);
            }
        }
        // Not one text for all: the wrong entry is named.
        assert.ok(texts.size >= 2, [...texts].join(" | "));
        await page.close();
    });

    test("each stage's marks over the board as the window paints them, and gone with the panel", async () => {
        // The batch tool's file of the puzzle, opened in both: the board
        // shows it but takes no clicks (no puzzle was made), so neither
        // shows the keyboard frame.
        await millet("--seed", "11", "--format", "qbx", "--output", folder);
        const file = path.join(folder, "easy-11.qbx");
        const page = await openPage();
        await openThroughMenu(page, file);
        await page.waitForFunction(() => document.getElementById("cell-2-0").getAttribute("aria-label").includes("問題の数字"));
        const plain = path.join(folder, "plain.png");
        await page.screenshot({ path: plain, clip: boardClip });
        for (let stage = 1; stage <= 3; ++stage) {
            const windowShot = path.join(folder, `window-marks-${stage}.png`), pageShot = path.join(folder, `page-marks-${stage}.png`);
            const expected = await windowHint("easy", file, stage, windowShot);
            await page.keyboard.press("h");
            assert.equal((await page.$eval("#hintText", (t) => t.textContent)).replaceAll("\n", ""), expected.text);
            await page.screenshot({ path: pageShot, clip: boardClip });
            assert.ok(await differing(pageShot, plain) > 200, `stage ${stage}: no marks`);
            assert.ok(await differing(pageShot, windowShot) < 60, `stage ${stage}: not the window's marks`);
            // Screen readers hear the stage's words and its marks.
            assert.match(await page.$eval("#Picture1", (b) => b.getAttribute("aria-description")),
                         new RegExp(`ヒント：${expected.text.slice(0, 6)}`));
        }
        await page.keyboard.press("Escape");
        const closed = path.join(folder, "closed.png");
        await page.screenshot({ path: closed, clip: boardClip });
        assert.equal(await differing(closed, plain), 0, "the marks stay");
        await page.close();
    });

    test("Escape only closes the panel; any other key or a press closes it and does what it does", async () => {
        const { puzzle, solution } = await puzzleAndSolution("easy", "11");
        const [first] = movesOf(puzzle, solution);
        const page = await openPage("?seed=11");
        await page.click("#Command1");
        const cursor = () => page.$eval("#Picture1", (b) => b.getAttribute("aria-activedescendant"));
        const showing = () => page.$eval("#hintPanel", (p) => !p.hidden);
        await page.keyboard.press("h");
        await page.keyboard.press("h");
        await page.keyboard.press("h");
        const at = await cursor();
        await page.keyboard.press("Escape");
        assert.equal(await showing(), false);
        assert.equal(await cursor(), at);
        await page.keyboard.press("h");
        assert.equal(await showing(), true);
        await page.keyboard.press("ArrowDown");
        assert.equal(await showing(), false);
        assert.notEqual(await cursor(), at);
        await page.mouse.click(...(await digitPoint(page, first.digit)));
        await page.keyboard.press("h");
        await page.mouse.click(...(await cellPoint(page, first.column, first.row)));
        assert.equal(await showing(), false);
        assert.equal(await page.$eval(`#cell-${first.column}-${first.row}`, (c) => c.getAttribute("aria-label")),
                     `${first.row + 1}行${first.column + 1}列：入力した数字 ${first.digit}`);
        await page.close();
    });
});

// Whether digit d in the cell of `move` repeats a given of `puzzle`.
function repeats(puzzle, move, d) {
    for (let i = 0; i < 81; ++i) {
        const c = i % 9, r = Math.floor(i / 9);
        const shares = c === move.column || r === move.row ||
            (Math.floor(c / 3) === Math.floor(move.column / 3) && Math.floor(r / 3) === Math.floor(move.row / 3));
        if (shares && puzzle[i] === String(d)) return true;
    }
    return false;
}

describe("files", () => {
    test("a file saved by the page is the window's save of it, and the other way round", async () => {
        const { puzzle, solution } = await puzzleAndSolution("easy", "5");
        const page = await openPage("?seed=5");
        await page.click("#Command1");
        for (const move of movesOf(puzzle, solution).slice(0, 4)) {
            await page.mouse.click(...(await digitPoint(page, move.digit)));
            await page.mouse.click(...(await cellPoint(page, move.column, move.row)));
        }
        const fromPage = await savedBytes(page);
        const pageFile = path.join(folder, "from-page.qbx"), windowFile = path.join(folder, "from-window.qbx");
        await writeFile(pageFile, fromPage);
        await run(WINDOW, ["resave", pageFile, windowFile]);
        assert.deepEqual(await readFile(windowFile), fromPage);

        // A file of the window's, opened in a fresh page and saved again.
        const other = await openPage();
        const small = path.join(ROOT, "tests/io/data/small_board.qbx");
        const windowSmall = path.join(folder, "small-window.qbx");
        await run(WINDOW, ["resave", small, windowSmall]);
        await openThroughMenu(other, windowSmall);
        await other.waitForFunction(() => [...document.querySelectorAll("#cells [role=gridcell]")].some((c) => !c.getAttribute("aria-label").endsWith("空き")));
        assert.deepEqual(await savedBytes(other), await readFile(windowSmall));
        await page.close();
        await other.close();
    });

    test("a malformed file: the window's message, and nothing changes", async () => {
        const page = await openPage("?seed=2");
        await page.click("#Command1");
        const board = await boardText(page);
        for (const [name, bytes] of [["letters.qbx", "1\r\n5,1,x\r\n"], ["short.qbx", "1\r\n5,1,1\r\n"], ["bom.qbx", "\uFEFF1\r\n"]]) {
            const file = path.join(folder, name);
            await writeFile(file, bytes);
            const windowRun = await run(WINDOW, ["resave", file, path.join(folder, "unused.qbx")]).then(
                () => assert.fail("the window opened " + name), (e) => e);
            const [what, , reason] = windowRun.stdout.split("\n");
            await openThroughMenu(page, file);
            await page.waitForSelector("#failureBox[open]");
            assert.equal(await page.$eval("#failureText", (t) => t.textContent), `${what}\n${name}\n${reason}`);
            await page.click("#failureOk");
            assert.equal(await boardText(page), board);
        }
        await page.close();
    });
});

describe("offline and the window's look", () => {
    test("works from file:// with the network off, and asks for nothing outside the file", async () => {
        const page = await browser.newPage();
        await page.setOfflineMode(true);
        await page.goto(pathToFileURL(PAGE).href + "?seed=4");
        await page.waitForSelector("html[data-ready=true]");
        await page.click("#Command1");
        assert.equal(await boardText(page), (await puzzleAndSolution("easy", "4")).puzzle);
        await page.close();
        assert.deepEqual(outside, []);
    });

    test("served as it is by a plain web server, it asks for nothing else", async () => {
        const body = await readFile(PAGE);
        const asked = [];
        const server = http.createServer((request, response) => {
            asked.push(request.url);
            if (request.url.split("?")[0] !== "/millet.html") {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, { "Content-Type": "text/html" }).end(body);
        });
        await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
        try {
            const page = await browser.newPage();
            await page.goto(`http://127.0.0.1:${server.address().port}/millet.html?seed=6&level=easy-plus`);
            await page.waitForSelector("html[data-ready=true]");
            await page.click("#Command1");
            assert.equal(await boardText(page), (await puzzleAndSolution("easy-plus", "6")).puzzle);
            await page.close();
        } finally {
            server.close();
        }
        // The page, and at most the icon a browser looks for by itself.
        assert.deepEqual(asked.filter((url) => url !== "/favicon.ico"), ["/millet.html?seed=6&level=easy-plus"]);
    });

    test("at scale 1 it is the window: the same board and palette pixels, the controls where the window has them", async () => {
        const shot = path.join(folder, "window.png"), pageShot = path.join(folder, "page.png");
        const { stdout } = await run(WINDOW, ["shot", "easy", "1", shot]);
        const page = await openPage("?seed=1");
        await page.click("#Command1");
        await page.evaluate(() => document.activeElement.blur());
        const form = await (await page.$("#Form1")).boundingBox();
        await page.screenshot({ path: pageShot, clip: form });
        const ids = { Option1: "#Option1Label", Option2: "#Option2Label" };
        for (const line of stdout.trim().split("\n")) {
            const [name, ...geometry] = line.split(" ");
            const box = await (await page.$(ids[name] ?? `#${name}`)).boundingBox();
            assert.deepEqual([box.x - form.x, box.y - form.y, box.width, box.height], geometry.map(Number), name);
        }
        for (const region of ["270x270+8+26", "32x272+288+26"]) {
            const { stdout: differ } = await run("compare", ["-metric", "AE", "-extract", region, pageShot, shot, "null:"])
                .catch((e) => ({ stdout: e.stderr }));
            assert.equal(differ.trim() || "0", "0", region);
        }
        await page.close();
    });
});
