// SPDX-License-Identifier: MIT
// The page's view: it draws what the engine reports and forwards every event
// to it, as the window's handlers receive them. No rule of the game lives
// here: placing, erasing, refusing a repeat, what each key does, the hint and
// the puzzle file are all the engine's (web/millet_web.cpp, board/, explain/,
// io/), the same code the window runs.

const engine = await MilletEngine();
const $ = (id) => document.getElementById(id);
const text = (pointer) => engine.UTF8ToString(pointer);

// Geometry of the window's pictures (ui/board_geometry.h).
const CELL = 30, INSET = 2, SPRITE = 24, HIGHLIGHT = 26;
const ENTRY_X = 2, GIVEN_X = 32, BLANK_X = 2, BLANK_Y = 270, STRIP_X = 30;
const PALETTE_BORDER = 1, PALETTE_W = 30, PALETTE_H = 270;
// What a board press did (board/play.h: CellChange).
const PLACED = 2, ERASED = 3;
// What a key did (board/play.h: KeyAction::Kind).
const CHOSE_DIGIT = 2;
// How long a touch must rest on a cell to erase it, in milliseconds.
const LONG_PRESS_MS = 500;
// How far a touch may wander and still count as a press, in pixels.
const TOUCH_SLOP = 10;

function loadPicture(source) {
    const image = new Image();
    image.src = source;
    return image.decode().then(() => image);
}
const [boardPicture, sheet] = await Promise.all([loadPicture(MilletPictures.board), loadPicture(MilletPictures.sprites)]);

const boardBox = $("Picture1"), paletteBox = $("Picture2");
const board = $("boardCanvas").getContext("2d");
const palette = $("paletteCanvas").getContext("2d");
board.imageSmoothingEnabled = false;
palette.imageSmoothingEnabled = false;

// Passes a string to the engine as UTF-8 for the length of one call.
function withString(value, call) {
    const bytes = new TextEncoder().encode(value + "\0");
    const at = engine._malloc(bytes.length);
    engine.HEAPU8.set(bytes, at);
    try {
        return call(at);
    } finally {
        engine._free(at);
    }
}

// ---- Drawing, as the window's Form1 draws.

function copySprite(target, sx, sy, w, h, x, y) {
    target.drawImage(sheet, sx, sy, w, h, x, y, w, h);
}

function drawDigit(column, row, digit, given) {
    copySprite(board, given ? GIVEN_X : ENTRY_X, CELL * (digit - 1) + INSET, SPRITE, SPRITE,
               CELL * column + INSET, CELL * row + INSET);
}

// The whole board from the display arrays on a fresh board picture.
function redrawBoard() {
    board.drawImage(boardPicture, 0, 0);
    for (let column = 0; column < 9; ++column) {
        for (let row = 0; row < 9; ++row) {
            const shows = engine._millet_cell(column, row);
            if (shows >= 1 && shows <= 9) drawDigit(column, row, shows, true);
            else if (shows >= 11 && shows <= 19) drawDigit(column, row, shows - 10, false);
        }
    }
    describe();
}

// What a press on (column, row) did to the cell.
function drawChange(change, column, row) {
    if (change === PLACED) {
        drawDigit(column, row, engine._millet_selected_digit(), false);
    } else if (change === ERASED) {
        copySprite(board, BLANK_X, BLANK_Y, SPRITE, SPRITE, CELL * column + INSET, CELL * row + INSET);
    }
}

// One cell drawn afresh after undo or redo: its given or entry, or blank.
function redrawCell(column, row) {
    const shows = engine._millet_cell(column, row);
    if (shows >= 1 && shows <= 9) drawDigit(column, row, shows, true);
    else if (shows >= 11 && shows <= 19) drawDigit(column, row, shows - 10, false);
    else copySprite(board, BLANK_X, BLANK_Y, SPRITE, SPRITE, CELL * column + INSET, CELL * row + INSET);
}

function undoRedo(step) {
    if (step < 0) return;
    redrawCell(Math.floor(step / 9), step % 9);
    describe();
}

// The palette: its frame, the red digits, and the chosen digit's black
// sprite inside its red frame.
function paintPalette() {
    palette.fillStyle = "#9f9f9f";
    palette.fillRect(0, 0, PALETTE_W + 2 * PALETTE_BORDER, PALETTE_H + 2 * PALETTE_BORDER);
    copySprite(palette, STRIP_X, 0, PALETTE_W, PALETTE_H, PALETTE_BORDER, PALETTE_BORDER);
    const digit = engine._millet_selected_digit();
    if (digit >= 1) {
        const y = CELL * (digit - 1) + INSET;
        copySprite(palette, ENTRY_X, y, HIGHLIGHT, HIGHLIGHT, ENTRY_X + PALETTE_BORDER, y + PALETTE_BORDER);
    }
    describe();
}

// ---- The keyboard cursor's frame: shown while the board has the focus
// after keyboard use, or while the hint speaks of its cell.

const frame = document.createElement("div");
frame.id = "keyboardFrame";
frame.setAttribute("aria-hidden", "true");
frame.style.cssText = "position:absolute;width:30px;height:30px;border:2px solid #0060ff;pointer-events:none;display:none";
boardBox.append(frame);
let lastInputWasKey = false, tabbing = false;

function showFrame() {
    const shown = lastInputWasKey && document.activeElement === boardBox;
    frame.style.left = CELL * engine._millet_cursor_column() + "px";
    frame.style.top = CELL * engine._millet_cursor_row() + "px";
    frame.style.display = shown ? "block" : "none";
}
boardBox.addEventListener("focus", () => {
    if (tabbing) lastInputWasKey = true;
    showFrame();
});
boardBox.addEventListener("blur", showFrame);
document.addEventListener("keydown", (e) => { if (e.key === "Tab") tabbing = true; }, true);
document.addEventListener("pointerdown", () => { tabbing = false; }, true);

// ---- What screen readers are told: each cell named as the window
// describes it, the cursor's cell active, the palette's choice.

const cellNodes = [];
for (let row = 0; row < 9; ++row) {
    const line = document.createElement("div");
    line.setAttribute("role", "row");
    for (let column = 0; column < 9; ++column) {
        const cell = document.createElement("div");
        cell.id = `cell-${column}-${row}`;
        cell.setAttribute("role", "gridcell");
        cell.style.left = CELL * column + "px";
        cell.style.top = CELL * row + "px";
        line.append(cell);
        cellNodes.push(cell);
    }
    $("cells").append(line);
}
const digitButtons = [];
for (let d = 1; d <= 9; ++d) {
    const button = document.createElement("button");
    button.textContent = String(d);
    button.setAttribute("aria-label", String(d));
    button.tabIndex = -1;
    button.style.top = CELL * (d - 1) + PALETTE_BORDER + "px";
    // A screen reader's activation (a click without a press) chooses the digit.
    button.addEventListener("click", (e) => {
        if (e.detail === 0) pressPalette(CELL * (d - 1) + CELL / 2);
    });
    digitButtons.push(button);
    $("digits").append(button);
}

function describe() {
    for (let row = 0; row < 9; ++row) {
        for (let column = 0; column < 9; ++column) {
            cellNodes[row * 9 + column].setAttribute("aria-label", text(engine._millet_cell_description(column, row)));
        }
    }
    const cursor = `cell-${engine._millet_cursor_column()}-${engine._millet_cursor_row()}`;
    boardBox.setAttribute("aria-activedescendant", cursor);
    boardBox.setAttribute("aria-description", text(engine._millet_board_description()));
    paletteBox.setAttribute("aria-description", text(engine._millet_palette_description()));
    const chosen = engine._millet_selected_digit();
    digitButtons.forEach((button, i) => button.setAttribute("aria-pressed", String(i + 1 === chosen)));
    const enabled = engine._millet_board_enabled() === 1;
    boardBox.tabIndex = enabled ? 0 : -1;
    boardBox.setAttribute("aria-disabled", String(!enabled));
    showFrame();
}

// ---- The board: mouse presses, touches, keys.

// A press at page coordinates, in the box's own pixels.
function pixelOf(box, width, height, clientX, clientY) {
    const r = box.getBoundingClientRect();
    return [Math.floor((clientX - r.left) * width / r.width), Math.floor((clientY - r.top) * height / r.height)];
}

function pressBoard(button, x, y) {
    if (engine._millet_board_enabled() !== 1) return;
    if (x < 0 || y < 0 || x >= 9 * CELL || y >= 9 * CELL) return;
    lastInputWasKey = false;
    const change = engine._millet_board_press(button, x, y);
    drawChange(change, Math.floor(x / CELL), Math.floor(y / CELL));
    describe();
}

// The touch that may become a press: where it started, when, and whether a
// long press has already erased.
let touch = null;

boardBox.addEventListener("pointerdown", (e) => {
    if (engine._millet_board_enabled() !== 1) return;
    boardBox.focus({ preventScroll: true });
    const [x, y] = pixelOf(boardBox, 9 * CELL, 9 * CELL, e.clientX, e.clientY);
    if (e.pointerType === "touch") {
        // A tap places on lifting; resting LONG_PRESS_MS on the cell erases.
        const started = { id: e.pointerId, x, y, clientX: e.clientX, clientY: e.clientY, at: e.timeStamp, done: false };
        started.timer = setTimeout(() => {
            if (touch === started && !started.done) {
                started.done = true;
                pressBoard(1, x, y);
            }
        }, LONG_PRESS_MS);
        touch = started;
        e.preventDefault();
        return;
    }
    // Mouse and pen: the press itself, with its button.
    const button = e.button === 0 ? 0 : e.button === 2 ? 1 : 2;
    pressBoard(button, x, y);
    e.preventDefault();
});
boardBox.addEventListener("pointermove", (e) => {
    if (!touch || e.pointerId !== touch.id) return;
    if (Math.hypot(e.clientX - touch.clientX, e.clientY - touch.clientY) > TOUCH_SLOP) {
        clearTimeout(touch.timer);
        touch = null;
    }
});
boardBox.addEventListener("pointerup", (e) => {
    if (!touch || e.pointerId !== touch.id) return;
    const ended = touch;
    touch = null;
    clearTimeout(ended.timer);
    if (ended.done) return;
    pressBoard(e.timeStamp - ended.at >= LONG_PRESS_MS ? 1 : 0, ended.x, ended.y);
});
boardBox.addEventListener("pointercancel", () => {
    if (touch) clearTimeout(touch.timer);
    touch = null;
});
boardBox.addEventListener("contextmenu", (e) => e.preventDefault());
paletteBox.addEventListener("contextmenu", (e) => e.preventDefault());

// Keys without Control, Alt or Meta go to the board; those go on to the
// page's shortcuts.
boardBox.addEventListener("keydown", (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey || engine._millet_board_enabled() !== 1) return;
    lastInputWasKey = true;
    const result = withString(e.key, (key) => engine._millet_board_key(key));
    const kind = result & 15, change = result >> 4;
    if (kind !== 0) e.preventDefault();
    drawChange(change, engine._millet_cursor_column(), engine._millet_cursor_row());
    if (kind === CHOSE_DIGIT) paintPalette();
    describe();
});

// ---- The palette.

function pressPalette(y) {
    if (y < 0 || y >= PALETTE_H) return;
    if (engine._millet_palette_press(y) === 1) paintPalette();
}
paletteBox.addEventListener("pointerdown", (e) => {
    const [x, y] = pixelOf(paletteBox, PALETTE_W + 2 * PALETTE_BORDER, PALETTE_H + 2 * PALETTE_BORDER, e.clientX, e.clientY);
    if (x < PALETTE_BORDER || x >= PALETTE_W + PALETTE_BORDER) return;
    pressPalette(y - PALETTE_BORDER);
});
paletteBox.addEventListener("keydown", (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    if (withString(e.key, (key) => engine._millet_palette_key(key)) === 1) {
        e.preventDefault();
        paintPalette();
    } else if (e.key === "ArrowUp" || e.key === "ArrowDown") {
        e.preventDefault();
    }
});

// ---- The commands.

const level = () => ($("Option2").checked ? 1 : 0);

function create() {
    closeHint();
    engine._millet_create(level());
    redrawBoard();
}

// Quit: a browser page cannot close itself, so the page goes back to how it
// opened: no puzzle, no digit chosen, the board not taking presses.
function quit() {
    closeHint();
    engine._millet_quit();
    redrawBoard();
    paintPalette();
}

// ---- The hint, in a panel beside the window that never takes the keys,
// its marks over the board (never into its picture). Any key but H, any
// press and Escape close both, as in the window; Escape does nothing else.

const marks = $("marksCanvas").getContext("2d");
const SHADE = "rgba(255, 206, 60, 0.353)", RULED_OUT = "rgba(110, 120, 140, 0.314)";
const RULING = "rgb(225, 105, 0)", TARGET = "rgb(0, 150, 70)", WRONG = "rgb(215, 0, 0)";
const RING = 12.5;
const hintShowing = () => !$("hintPanel").hidden;

// A frame two pixels wide, three inside the cell, on whole pixels.
function cellFrame(column, row, colour) {
    const x = CELL * column + 3, y = CELL * row + 3, w = CELL - 6;
    marks.fillStyle = colour;
    marks.fillRect(x, y, w, 2);
    marks.fillRect(x, y + w - 2, w, 2);
    marks.fillRect(x, y + 2, 2, w - 4);
    marks.fillRect(x + w - 2, y + 2, 2, w - 4);
}

// The stage's marks as the engine lists them, in its order: tints, lines,
// rings, frames.
function drawMarks() {
    marks.clearRect(0, 0, 9 * CELL, 9 * CELL);
    const centre = (c) => CELL * c + CELL / 2;
    for (const line of text(engine._millet_hint_marks()).split("\n")) {
        const [kind, ...at] = line.split(" ");
        const [c, r, c2, r2] = at.map(Number);
        if (kind === "shade" || kind === "out") {
            marks.fillStyle = kind === "shade" ? SHADE : RULED_OUT;
            marks.fillRect(CELL * c + 1, CELL * r + 1, CELL - 2, CELL - 2);
        } else if (kind === "line" || kind === "ring") {
            marks.strokeStyle = RULING;
            marks.lineWidth = 2;
            marks.lineCap = "butt";
            marks.beginPath();
            if (kind === "ring") {
                marks.arc(centre(c), centre(r), RING, 0, 2 * Math.PI);
            } else {
                const length = Math.hypot(centre(c2) - centre(c), centre(r2) - centre(r));
                if (length < 1) continue;
                const dx = (centre(c2) - centre(c)) / length, dy = (centre(r2) - centre(r)) / length;
                marks.moveTo(centre(c) + dx * RING, centre(r) + dy * RING);
                marks.lineTo(centre(c2) + dx * (CELL / 2 - 2), centre(r2) + dy * (CELL / 2 - 2));
            }
            marks.stroke();
        } else if (kind === "target" || kind === "wrong") {
            cellFrame(c, r, kind === "target" ? TARGET : WRONG);
        }
    }
}

// The hint's lines no wider than 16 full-width characters (less where the
// screen is narrow), broken by the explanations' own rules.
function wrapped(hintText) {
    const measure = document.createElement("canvas").getContext("2d");
    measure.font = getComputedStyle($("hintText")).font;
    const codePoints = Array.from(hintText, (c) => c.codePointAt(0));
    const width = Math.min(16 * measure.measureText("あ").width, Math.max(120, window.innerWidth - 60));
    const chars = engine._malloc(4 * codePoints.length + 4), advances = engine._malloc(8 * codePoints.length + 8);
    try {
        engine.HEAPU32.set(codePoints, chars / 4);
        engine.HEAPF64.set(codePoints.map((c) => measure.measureText(String.fromCodePoint(c)).width), advances / 8);
        return text(engine._millet_wrap(chars, advances, codePoints.length, width));
    } finally {
        engine._free(chars);
        engine._free(advances);
    }
}

// H: the hint's next stage; the cursor goes to the cell it shows, and the
// board takes the keys.
function showHint() {
    const hintText = text(engine._millet_hint(level()));
    if (engine._millet_hint_column() >= 0) {
        lastInputWasKey = true;
        if (engine._millet_board_enabled() === 1) boardBox.focus({ preventScroll: true });
    }
    $("hintTitle").textContent = text(engine._millet_hint_title());
    $("hintText").textContent = wrapped(hintText);
    $("hintPanel").hidden = false;
    drawMarks();
    describe();
    $("announce").textContent = hintText;
}

function closeHint() {
    if (!hintShowing()) return;
    $("hintPanel").hidden = true;
    engine._millet_hint_close();
    marks.clearRect(0, 0, 9 * CELL, 9 * CELL);
    describe();
}

// Before anything else sees them: Escape only closes; H and a lone
// modifier leave the hint; any other key closes it and goes on to do what
// it does; so does any press.
document.addEventListener("keydown", (e) => {
    if (!hintShowing()) return;
    if (["Shift", "Control", "Alt", "Meta"].includes(e.key)) return;
    if ((e.key === "h" || e.key === "H") && !e.ctrlKey && !e.altKey && !e.metaKey) return;
    closeHint();
    if (e.key === "Escape" && !e.ctrlKey && !e.altKey && !e.metaKey && !e.shiftKey) {
        e.preventDefault();
        e.stopImmediatePropagation();
    }
}, true);
document.addEventListener("pointerdown", closeHint, true);

// ---- The file menu: open with the browser's file picker, save as a download.

let fileName = "millet.qbx";

function showFailure(message) {
    $("failureText").textContent = message;
    $("failureBox").showModal();
    $("failureOk").focus();
}
$("failureOk").addEventListener("click", () => $("failureBox").close());

function open() {
    $("CommonDialog1").value = "";
    $("CommonDialog1").click();
}

// Open: the engine reads and checks the whole file before anything changes.
async function openFile(file) {
    let reason;
    if (file.size > engine._millet_open_limit()) {
        reason = text(engine._millet_open(0, file.size));
    } else {
        const bytes = new Uint8Array(await file.arrayBuffer());
        const at = engine._malloc(bytes.length + 1);
        engine.HEAPU8.set(bytes, at);
        try {
            reason = text(engine._millet_open(at, bytes.length));
        } finally {
            engine._free(at);
        }
    }
    if (reason !== "") {
        showFailure(`開けませんでした\n${file.name}\n${reason}`);
        return;
    }
    fileName = file.name;
    closeHint();
    redrawBoard();
}
$("CommonDialog1").addEventListener("change", () => {
    const file = $("CommonDialog1").files[0];
    if (file) openFile(file);
});

// Save: the engine's bytes, downloaded under the name last opened.
function save() {
    const bytes = new TextEncoder().encode(text(engine._millet_save()));
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = fileName;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

const menu = $("menFList"), menuButton = $("menF");
function showMenu(shown) {
    menu.hidden = !shown;
    menuButton.setAttribute("aria-expanded", String(shown));
    if (shown) $("menO").focus();
}
menuButton.addEventListener("click", () => showMenu(menu.hidden));
document.addEventListener("pointerdown", (e) => {
    if (!menu.hidden && !$("menubar").contains(e.target)) showMenu(false);
});
menu.addEventListener("keydown", (e) => {
    if (e.key === "Escape") showMenu(false);
    if (e.key === "ArrowDown" || e.key === "ArrowUp") {
        e.preventDefault();
        (document.activeElement === $("menO") ? $("menS") : $("menO")).focus();
    }
});
$("menO").addEventListener("click", () => { showMenu(false); open(); });
$("menS").addEventListener("click", () => { showMenu(false); save(); });
$("Command1").addEventListener("click", create);
$("Command2").addEventListener("click", quit);

// The window's shortcuts: Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Q, Ctrl+Z to undo,
// Ctrl+Y and Ctrl+Shift+Z to redo, H for the hint, Alt+F for the file menu.
// (A browser may keep Ctrl+N and Ctrl+Q for itself.)
document.addEventListener("keydown", (e) => {
    if ($("failureBox").open) return;
    const key = e.key.toLowerCase();
    if (e.ctrlKey && !e.altKey && !e.metaKey) {
        const commands = {
            n: () => $("Command1").click(), o: open, s: save, q: () => $("Command2").click(),
            z: () => undoRedo(e.shiftKey ? engine._millet_redo() : engine._millet_undo()),
            y: () => undoRedo(engine._millet_redo()),
        };
        const command = commands[key];
        if (command) {
            e.preventDefault();
            command();
        }
    } else if (e.altKey && !e.ctrlKey && key === "f") {
        e.preventDefault();
        showMenu(true);
    } else if (!e.ctrlKey && !e.altKey && !e.metaKey && key === "h") {
        e.preventDefault();
        showHint();
    }
});

// ---- Start-up: ?seed=S&level=easy|easy-plus for a teacher's link; the
// seed is a 64-bit number, taken as a BigInt so that none is rounded.
const query = new URLSearchParams(location.search);
const seedText = query.get("seed");
const seed = seedText !== null && /^[0-9]{1,20}$/.test(seedText) && BigInt(seedText) < 2n ** 64n ? BigInt(seedText) : null;
engine._millet_start(seed === null ? 0 : 1, seed ?? 0n);
if (query.get("level") === "easy-plus") $("Option2").checked = true;
if (query.get("level") === "easy") $("Option1").checked = true;
redrawBoard();
paintPalette();
$("Command1").focus({ preventScroll: true });

// For tests and the benchmark: the batch tool's lines made inside the page,
// and a timing of puzzles alone.
const levelNumber = (name) => (name === "easy-plus" ? 1 : 0);
window.millet = {
    batch: (levelName, firstSeed, count) => text(engine._millet_batch(levelNumber(levelName), BigInt(firstSeed), count)),
    bench(levelName, firstSeed, count) {
        const started = performance.now();
        const givens = engine._millet_bench(levelNumber(levelName), BigInt(firstSeed), count);
        return { seconds: (performance.now() - started) / 1000, givens };
    },
};
document.documentElement.dataset.ready = "true";
