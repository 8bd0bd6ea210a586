// SPDX-License-Identifier: MIT
// The page's engine: everything the window's Form1 keeps and decides, behind
// plain C functions for the page's script. The page draws what these report
// and forwards its events to them; the rules are those of board/ and the
// engine, the same code the window runs.
//
// Strings cross as UTF-8 in memory the page reads back at once; a returned
// pointer stays valid until the next call that returns a string.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>

#include "board/board_file.h"
#include "board/play.h"
#include "board/play_history.h"
#include "explain/hint.h"
#include "explain/line_breaks.h"
#include "explain/units.h"
#include "explain/words.h"
#include "io/puzzle_file.h"
#include "platform/random_source.h"
#include "solver/engine.h"
#include "texts/texts.h"

namespace millet {
namespace {

// The run's state, as the window holds it.
struct Page {
    SeededRandomSource random;
    BoardState board;
    // The board clicks that changed a cell, for undo and redo.
    PlayHistory history;
    int cursorColumn = 0;
    int cursorRow = 0;
    // A puzzle has been made (the board takes clicks from then on).
    bool puzzleMade = false;
    // The hint's stages as H is pressed, as the window keeps them.
    explain::HintStages hints;
    // The hint's panel shows the stage of the last press.
    bool hintShowing = false;
    // The last hint's cell, once its stage shows it, or -1.
    int hintColumn = -1;
    int hintRow = -1;
    std::string text;  // the last string handed out
};

Page& ThePage() {
    static Page page;
    return page;
}

const char* Hand(std::string text) {
    Page& page = ThePage();
    page.text = std::move(text);
    return page.text.c_str();
}

// The board's cells are 30 pixels square, as the sprites are drawn.
constexpr int kCellSize = 30;

Level LevelOf(int level) { return level == 1 ? Level::EasyPlus : Level::Easy; }

bool OnBoard(int column, int row) { return column >= 0 && column < kSide && row >= 0 && row < kSide; }

// The window's rule of the board's picture: a given shows red, an entry
// black, anything else white.
int Shows(const BoardState& board, int column, int row) {
    const int d = board.boardDigits[column][row];
    if (d < 1 || d > 9) return 0;
    if (board.boardGiven[column][row] == 1) return d;
    if (board.boardGiven[column][row] == 0) return 10 + d;
    return 0;
}

std::string GridLine(const Grid& grid) {
    std::string line(kSide * kSide, '.');
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            if (grid[c][r] != 0) line[static_cast<std::size_t>(r * kSide + c)] = static_cast<char>('0' + grid[c][r]);
        }
    }
    return line;
}

// The key names of the page's keyboard events as play names them.
PlayKey PlayKeyNamed(const std::string& name) {
    if (name == "ArrowLeft") return PlayKey::Left;
    if (name == "ArrowRight") return PlayKey::Right;
    if (name == "ArrowUp") return PlayKey::Up;
    if (name == "ArrowDown") return PlayKey::Down;
    if (name == " ") return PlayKey::Space;
    if (name == "Enter") return PlayKey::Return;
    if (name == "Delete") return PlayKey::Delete;
    if (name == "Backspace") return PlayKey::Backspace;
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return DigitKey(name[0] - '0');
    return PlayKey::Other;
}

// The stage the hint's panel shows.
const explain::HintStage& CurrentStage(const Page& page) {
    return page.hints.Current().stages[static_cast<std::size_t>(page.hints.Stage())];
}

void MoveCursor(int column, int row) {
    Page& page = ThePage();
    page.cursorColumn = std::clamp(column, 0, kSide - 1);
    page.cursorRow = std::clamp(row, 0, kSide - 1);
}

}  // namespace
}  // namespace millet

using namespace millet;

extern "C" {

// Start-up: the one seeding of the random source, with `seed` where the page
// was given one (hasSeed), else from the clock as the window does.
EMSCRIPTEN_KEEPALIVE void millet_start(int hasSeed, std::uint64_t seed) {
    ThePage().random.Seed(hasSeed != 0 ? seed : SeededRandomSource::ClockSeed());
}

// The create command at `level` (0 簡単, 1 簡単 +): the next puzzle from the
// random stream goes on the board, which takes clicks from then on.
EMSCRIPTEN_KEEPALIVE void millet_create(int level) {
    Page& page = ThePage();
    const MadePuzzle made = MakePuzzle(LevelOf(level), page.random);
    page.board.LoadNewPuzzle(made.puzzle);
    page.history.Clear();
    page.puzzleMade = true;
}

// Quit: a browser closes no page, so the board goes back to how the page
// opened (no puzzle, no digit chosen); the random stream runs on.
EMSCRIPTEN_KEEPALIVE void millet_quit() {
    Page& page = ThePage();
    page.board = BoardState{};
    page.history.Clear();
    page.cursorColumn = page.cursorRow = 0;
    page.puzzleMade = false;
}

// What cell (column, row) shows: 0 nothing, 1..9 that given (red), 11..19
// that entry (black).
EMSCRIPTEN_KEEPALIVE int millet_cell(int column, int row) {
    return OnBoard(column, row) ? Shows(ThePage().board, column, row) : 0;
}

EMSCRIPTEN_KEEPALIVE int millet_board_enabled() { return ThePage().puzzleMade ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int millet_selected_digit() { return ThePage().board.selectedDigit; }
EMSCRIPTEN_KEEPALIVE int millet_cursor_column() { return ThePage().cursorColumn; }
EMSCRIPTEN_KEEPALIVE int millet_cursor_row() { return ThePage().cursorRow; }

// A board press with `button` (0 left, 1 right, 2 other) at board pixel
// (x, y): the cell changes by the rules of play and the keyboard cursor goes
// to it. Returns the CellChange. Presses before the first puzzle are not
// taken, as the window's board is disabled then.
EMSCRIPTEN_KEEPALIVE int millet_board_press(int button, int x, int y) {
    Page& page = ThePage();
    if (!page.puzzleMade) return static_cast<int>(CellChange::None);
    const ClickButton which = button == 0 ? ClickButton::Left : button == 1 ? ClickButton::Right : ClickButton::Other;
    const int column = x / kCellSize;
    const int row = y / kCellSize;
    const CellChange change = page.history.Click(page.board, which, column, row);
    MoveCursor(column, row);
    return static_cast<int>(change);
}

// A palette press at palette pixel y, any button: chooses that cell's digit.
EMSCRIPTEN_KEEPALIVE int millet_palette_press(int y) {
    return ChooseDigit(ThePage().board, y / kCellSize + 1) ? 1 : 0;
}

// A key on the board, by its KeyboardEvent.key: the board, the palette
// choice and the cursor change as in the window. Returns the KeyAction kind
// it took (0 none, 1 cursor, 2 digit chosen, 3 place, 4 erase) plus 16 times
// the CellChange of a place or an erase on the cursor's cell.
EMSCRIPTEN_KEEPALIVE int millet_board_key(const char* key) {
    Page& page = ThePage();
    if (!page.puzzleMade) return 0;
    const KeyAction action = BoardKey(PlayKeyNamed(key), page.cursorColumn, page.cursorRow);
    CellChange change = CellChange::None;
    switch (action.kind) {
        case KeyAction::Kind::MoveCursor: MoveCursor(action.column, action.row); break;
        case KeyAction::Kind::ChooseDigit: ChooseDigit(page.board, action.digit); break;
        case KeyAction::Kind::Place:
            change = page.history.Click(page.board, ClickButton::Left, action.column, action.row);
            break;
        case KeyAction::Kind::Erase:
            change = page.history.Click(page.board, ClickButton::Right, action.column, action.row);
            break;
        case KeyAction::Kind::None: break;
    }
    return static_cast<int>(action.kind) + 16 * static_cast<int>(change);
}

// A key on the palette, by its KeyboardEvent.key; returns 1 when it chose a
// digit.
EMSCRIPTEN_KEEPALIVE int millet_palette_key(const char* key) {
    Page& page = ThePage();
    const KeyAction action = PaletteKey(PlayKeyNamed(key), page.board.selectedDigit);
    if (action.kind != KeyAction::Kind::ChooseDigit) return 0;
    ChooseDigit(page.board, action.digit);
    return 1;
}

// Whether the board shows a puzzle (one was made, or a file with givens
// opened): the hint key works then.
EMSCRIPTEN_KEEPALIVE int millet_shows_puzzle() {
    const Page& page = ThePage();
    return page.puzzleMade || HasGivens(page.board) ? 1 : 0;
}

// While the hint shows, its words and its marks named by row and column
// follow, as in the window.
EMSCRIPTEN_KEEPALIVE const char* millet_board_description() {
    const Page& page = ThePage();
    std::string text = BoardDescription(page.board, page.cursorColumn, page.cursorRow, millet_shows_puzzle() != 0);
    if (page.hintShowing) {
        const explain::HintStage& stage = CurrentStage(page);
        text += TextsFor(Language::Japanese).hintLead + stage.text + stage.marksText;
    }
    return Hand(text);
}

// The accessible name of cell (column, row), as the window describes the
// cell under its cursor.
EMSCRIPTEN_KEEPALIVE const char* millet_cell_description(int column, int row) {
    if (!OnBoard(column, row)) return Hand("");
    return Hand(BoardDescription(ThePage().board, column, row, false));
}

EMSCRIPTEN_KEEPALIVE const char* millet_palette_description() { return Hand(PaletteDescription(ThePage().board)); }

// The hint key at `level`: the text of the hint's next stage, in the
// window's words for a pupil (explain/hint.h); the stage then shows, with
// its marks (millet_hint_marks), until millet_hint_close. The cursor goes to
// the cell the stage shows (millet_hint_column and millet_hint_row, -1 for
// none), as in the window.
EMSCRIPTEN_KEEPALIVE const char* millet_hint(int level) {
    Page& page = ThePage();
    page.hintColumn = page.hintRow = -1;
    const HintBoard read = HintBoardOf(page.board);
    const explain::HintStage& stage = page.hints.Press(read.givens, read.entries, LevelOf(level), Language::JapaneseKids);
    const std::optional<explain::Cell> cell = stage.marks.target ? stage.marks.target : stage.marks.wrong;
    if (cell) {
        MoveCursor(cell->first, cell->second);
        page.hintColumn = cell->first;
        page.hintRow = cell->second;
    }
    page.hintShowing = true;
    return Hand(stage.text);
}

// The hint's panel closed: its marks go, and the board's description no
// longer tells of it.
EMSCRIPTEN_KEEPALIVE void millet_hint_close() { ThePage().hintShowing = false; }

// The marks of the stage showing, for the page to draw over the board as
// the window does, one mark a line: "shade C R" (a cell tinted: where to
// look, the units already turned into their cells), "out C R" (ruled out),
// "ring C R" (a ruling digit), "line C1 R1 C2 R2" (from a ringed digit
// through the unit), "target C R", "wrong C R". Empty when none shows.
EMSCRIPTEN_KEEPALIVE const char* millet_hint_marks() {
    const Page& page = ThePage();
    if (!page.hintShowing) return Hand("");
    const explain::HintMarks& marks = CurrentStage(page).marks;
    std::string out;
    const auto cell = [&](const char* kind, const explain::Cell& c) {
        out += kind;
        out += ' ' + std::to_string(c.first) + ' ' + std::to_string(c.second) + '\n';
    };
    for (const explain::Unit& unit : marks.shaded) {
        for (const explain::Cell& c : explain::UnitCells(unit.kind, unit.index)) cell("shade", c);
    }
    for (const explain::Cell& c : marks.shadedCells) cell("shade", c);
    for (const explain::Cell& c : marks.ruledOut) cell("out", c);
    for (const explain::Line& line : marks.lines) {
        out += "line " + std::to_string(line.from.first) + ' ' + std::to_string(line.from.second) + ' ' +
               std::to_string(line.to.first) + ' ' + std::to_string(line.to.second) + '\n';
    }
    for (const explain::Cell& c : marks.digits) cell("ring", c);
    if (marks.target) cell("target", *marks.target);
    if (marks.wrong) cell("wrong", *marks.wrong);
    return Hand(out);
}

EMSCRIPTEN_KEEPALIVE int millet_hint_column() { return ThePage().hintColumn; }
EMSCRIPTEN_KEEPALIVE int millet_hint_row() { return ThePage().hintRow; }
EMSCRIPTEN_KEEPALIVE const char* millet_hint_title() {
    return Hand(TextsFor(Language::JapaneseKids).hintTitle);
}

// The hint's lines no wider than `width`, broken by the explanations' own
// rules: `advances` holds the width of each character of `text` (UTF-32
// code points, `count` of them). Returns the lines joined by '\n'.
EMSCRIPTEN_KEEPALIVE const char* millet_wrap(const char32_t* text, const double* advances, int count, double width) {
    const std::u32string t(text, static_cast<std::size_t>(count));
    const std::vector<double> widths(advances, advances + count);
    std::u32string joined;
    bool first = true;
    for (const explain::LineSpan& line : explain::WrapLines(t, widths, width, Language::JapaneseKids)) {
        if (!first) joined += U'\n';
        first = false;
        joined += t.substr(line.begin, line.end - line.begin);
    }
    return Hand(explain::Utf8(joined));
}

// Save: the header becomes 1 and the file's bytes are handed out (ASCII).
EMSCRIPTEN_KEEPALIVE const char* millet_save() {
    Page& page = ThePage();
    page.board.fileHeader = 1;
    return Hand(PuzzleFileText(PuzzleFileValuesOf(page.board)));
}

// Undo and redo: the step's cell as 9 * column + row, for the page to draw
// afresh, or -1 when there was nothing to take back or do again.
EMSCRIPTEN_KEEPALIVE int millet_undo() {
    Page& page = ThePage();
    const std::optional<CellStep> step = page.history.Undo(page.board);
    return step ? kSide * step->column + step->row : -1;
}

EMSCRIPTEN_KEEPALIVE int millet_redo() {
    Page& page = ThePage();
    const std::optional<CellStep> step = page.history.Redo(page.board);
    return step ? kSide * step->column + step->row : -1;
}

// The largest file Open reads; a larger one is refused unread.
EMSCRIPTEN_KEEPALIVE double millet_open_limit() { return static_cast<double>(kMaxPuzzleFileBytes); }

// Open: the `size` bytes at `data` are read and checked before anything
// changes. Returns "" when the board now shows the file, else the reason
// the window gives; the board then stays as it was.
EMSCRIPTEN_KEEPALIVE const char* millet_open(const char* data, double size) {
    if (size > static_cast<double>(kMaxPuzzleFileBytes) || data == nullptr) return Hand(DescribeReadFailure({PuzzleReadError::TooLarge, 1, 0}));
    std::istringstream in(std::string(data, static_cast<std::size_t>(size)));
    const PuzzleReadResult result = ReadPuzzleFile(in);
    if (!result.Ok()) return Hand(DescribeReadFailure(result.failure));
    ApplyPuzzleFile(*result.values, ThePage().board);
    ThePage().history.Clear();
    return Hand("");
}

// The batch tool's lines for `count` seeds from `firstSeed` at `level`, as
// `millet-gen --solution` prints them: each puzzle from its own seed.
EMSCRIPTEN_KEEPALIVE const char* millet_batch(int level, std::uint64_t firstSeed, int count) {
    std::string out;
    out.reserve(static_cast<std::size_t>(count) * 164);
    SeededRandomSource random;
    for (int i = 0; i < count; ++i) {
        random.Seed(firstSeed + static_cast<std::uint64_t>(i));
        const MadePuzzle made = MakePuzzle(LevelOf(level), random);
        out += GridLine(made.puzzle);
        out += ' ';
        out += GridLine(made.solution);
        out += '\n';
    }
    return Hand(std::move(out));
}

// Puzzles only, for timing: makes `count` puzzles from `firstSeed` on and
// returns the sum of their givens (so nothing is optimised away).
EMSCRIPTEN_KEEPALIVE double millet_bench(int level, std::uint64_t firstSeed, int count) {
    SeededRandomSource random;
    double givens = 0;
    for (int i = 0; i < count; ++i) {
        random.Seed(firstSeed + static_cast<std::uint64_t>(i));
        const MadePuzzle made = MakePuzzle(LevelOf(level), random);
        for (const auto& column : made.puzzle) {
            for (const Byte d : column) givens += d != 0 ? 1 : 0;
        }
    }
    return givens;
}

}  // extern "C"
