// SPDX-License-Identifier: MIT
// The hint's precedence, measured against the solution count of the engine.
#include "explain/hint.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "explain/words.h"
#include "solver/engine.h"

namespace millet::explain {
namespace {

// Givens win: an entry fills a cell only where the givens hold 0. Grids are indexed column first,
// `board[c][r]`, and so are the cells made from them.
Grid Combined(const Grid& givens, const Grid& entries) {
    Grid board = givens;
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            if (board[c][r] == 0) board[c][r] = entries[c][r];
        }
    }
    return board;
}

// Tests only that no cell is 0; a full grid with a repeated digit passes too. `MakeHint` therefore
// looks for wrong entries before it asks this.
bool Full(const Grid& grid) {
    for (const auto& column : grid) {
        for (const Byte d : column) {
            if (d == 0) return false;
        }
    }
    return true;
}

}  // namespace

namespace {

// The cells of `unit` on the line (row or column) of `ruler`, the farthest
// from it: where the ruler's line through the unit ends.
Cell FarEnd(const Unit& unit, const Ruler& ruler) {
    // Starting from the ruler's own cell with a distance of -1 makes the first covered cell win at
    // once, and leaves the ruler's cell as the answer if its line misses the unit. Example: a row
    // ruler at column 0, row 4 against the middle box meets columns 3, 4 and 5 at distances 3, 4
    // and 5, so the line ends at column 5.
    Cell far{ruler.column, ruler.row};
    int farthest = -1;
    for (const Cell& cell : UnitCells(unit.kind, unit.index)) {
        if (!InUnit(ruler.kind, ruler.index, cell.first, cell.second)) continue;
        const int distance = std::abs(cell.first - ruler.column) + std::abs(cell.second - ruler.row);
        if (distance > farthest) {
            far = cell;
            farthest = distance;
        }
    }
    return far;
}

// The marks in words: each kind of mark and the cells or units it falls on.
std::string MarksText(const HintMarks& marks, Language language) {
    // `marks.lines` gets no words here: the digits and the ruled-out cells at its ends and along
    // it are named instead. A kind with nothing marked adds nothing, so empty marks give an empty
    // text.
    const Texts& t = TextsFor(language);
    const auto cells = [&](const std::vector<Cell>& list) {
        std::string text;
        for (const Cell& cell : list) {
            if (!text.empty()) text += t.marksSeparator;
            text += CellName(cell.first, cell.second, language);
        }
        return text;
    };
    std::string text;
    std::vector<Cell> shadedCells = marks.shadedCells;
    std::string shaded;
    for (const Unit& unit : marks.shaded) {
        if (!shaded.empty()) shaded += t.marksSeparator;
        shaded += UnitName(unit.kind, unit.index, language);
    }
    // Tinted units and tinted cells look the same on the board, so they share one phrase, units
    // first. The separator goes between them only when there are units.
    if (!shadedCells.empty()) shaded += (shaded.empty() ? "" : t.marksSeparator) + cells(shadedCells);
    if (!shaded.empty()) text += Fill(t.marksShaded, {shaded});
    if (!marks.digits.empty()) text += Fill(t.marksDigits, {cells(marks.digits)});
    if (!marks.ruledOut.empty()) text += Fill(t.marksRuledOut, {cells(marks.ruledOut)});
    if (marks.target) text += Fill(t.marksTarget, {cells({*marks.target})});
    if (marks.wrong) text += Fill(t.marksWrong, {cells({*marks.wrong})});
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

HintStage Stage(std::string text, HintMarks marks, Language language) {
    // The words are made before `marks` is moved from; afterwards its lists could no longer be
    // relied on.
    std::string marksText = MarksText(marks, language);
    return {std::move(text), std::move(marks), std::move(marksText)};
}

// A next step's three stages: where to look (the unit shaded, or a naked
// single's cell), why (the ruling digits ringed, their lines through the
// unit and the cells they rule out), and the cell (framed).
std::vector<HintStage> StepStages(const ExplainedStep& step, const Grid& board, Language language) {
    // `look` and `why` are filled side by side. The last stage is built from `why`, so a mark
    // added there also shows in the third stage.
    HintMarks look;
    HintMarks why;
    const Cell target{step.column, step.row};
    if (step.technique == kByNakedSingles) {
        look.shadedCells = {target};
        why.shadedCells = {target};
        // When one unit alone leaves only this cell empty, it holds all eight rulers and is the
        // only one tinted. Otherwise each of the target's units that supplied a ruler is tinted:
        // with seven digits from the row and one from the column, the box stays plain.
        if (step.onlyEmptyIn) {
            why.shaded = {Unit{step.onlyEmptyIn->first, step.onlyEmptyIn->second}};
        } else {
            for (const UnitKind kind : {UnitKind::Row, UnitKind::Column, UnitKind::Box}) {
                const int index = kind == UnitKind::Row ? step.row : kind == UnitKind::Column ? step.column : BoxOf(step.column, step.row);
                if (std::any_of(step.rulers.begin(), step.rulers.end(), [&](const Ruler& r) { return r.kind == kind; })) {
                    why.shaded.push_back(Unit{kind, index});
                }
            }
        }
        for (const Ruler& r : step.rulers) why.digits.emplace_back(r.column, r.row);
    } else {
        const Unit unit{UnitOf(step.technique), UnitIndex(step)};
        look.shaded = {unit};
        why.shaded = {unit};
        for (const Ruler& r : step.rulers) {
            why.digits.emplace_back(r.column, r.row);
            // A box ruler is ringed but has no line, since a line runs along one row or column.
            if (r.kind != UnitKind::Box) why.lines.push_back(Line{{r.column, r.row}, FarEnd(unit, r)});
        }
        // `board` must be the board before the step. A unit with five cells filled has four empty:
        // the target, and three that are ruled out.
        for (const Cell& cell : UnitCells(unit.kind, unit.index)) {
            if (cell != target && board[cell.first][cell.second] == 0) why.ruledOut.push_back(cell);
        }
    }
    HintMarks cell = why;
    cell.target = target;
    return {Stage(LookText(step, language), look, language), Stage(WhyText(step, language), why, language),
            Stage(CellText(step, language), cell, language)};
}

// A hint of one stage.
void Say(Hint& hint, std::string text, HintMarks marks, Language language) {
    // `text` is copied into the stage first and moved into the hint after; the other order would
    // give the stage a moved-from string.
    hint.stages = {Stage(text, std::move(marks), language)};
    hint.text = std::move(text);
}

}  // namespace

// The order of the checks is the precedence, and each return leaves at least one stage, which
// `HintStages::Press` relies on when it indexes them.
Hint MakeHint(const Grid& givens, const Grid& entries, Level level, Language language, long budget) {
    const Texts& t = TextsFor(language);
    Hint hint;
    if (givens == Grid{}) {
        hint.kind = HintKind::NoPuzzle;
        Say(hint, t.hintNoPuzzle, {}, language);
        return hint;
    }
    // Only the givens are counted, so a wrong entry cannot distort what the entries are measured
    // against. A search that ran out of budget matches neither case below and goes on as
    // undecided.
    const Solutions solutions = SolutionsOf(givens, budget);
    if (solutions.decided && solutions.count == 0) {
        hint.kind = HintKind::NoSolution;
        HintMarks marks;
        std::string text = t.hintNoSolution;
        if (const std::optional<Repeat> repeat = RepeatIn(givens)) {
            text = Fill(t.repeated, {UnitName(repeat->kind, repeat->index, language), std::to_string(repeat->digit)});
            marks.shaded = {Unit{repeat->kind, repeat->index}};
            marks.digits = {repeat->first, repeat->second};
        }
        Say(hint, text, marks, language);
        return hint;
    }
    if (solutions.decided && solutions.count == 1) {
        // Row by row, so with several wrong entries the first in reading order is named. If the
        // solution has 7 at column 2, row 0 and the entry there is 5, the hint names that cell and
        // the 5.
        for (int r = 0; r < kSide; ++r) {
            for (int c = 0; c < kSide; ++c) {
                const Byte d = entries[c][r];
                if (d == 0 || givens[c][r] != 0 || d == solutions.first[c][r]) continue;
                hint.kind = HintKind::WrongEntry;
                hint.cell = Cell{c, r};
                HintMarks marks;
                marks.wrong = Cell{c, r};
                Say(hint, Fill(t.hintWrongEntry, {CellName(c, r, language), std::to_string(d)}), marks, language);
                return hint;
            }
        }
    }
    // Without one solution to measure against, an entry that repeats a
    // digit of its row, column or box is still plainly wrong.
    if (const std::optional<Repeat> repeat = RepeatIn(Combined(givens, entries))) {
        // The blame must fall on an entry, never a given: the second cell if it is one, otherwise
        // the first. Of two entries the second is named, and the other cell is ringed.
        const bool secondIsEntry = entries[repeat->second.first][repeat->second.second] != 0;
        const Cell entry = secondIsEntry ? repeat->second : repeat->first;
        // False when both cells are givens; there is then no entry to name.
        if (entries[entry.first][entry.second] != 0) {
            hint.kind = HintKind::WrongEntry;
            hint.cell = entry;
            HintMarks marks;
            marks.wrong = entry;
            marks.shaded = {Unit{repeat->kind, repeat->index}};
            marks.digits = {secondIsEntry ? repeat->first : repeat->second};
            Say(hint,
                Fill(t.hintRepeatedEntry, {CellName(entry.first, entry.second, language), std::to_string(repeat->digit),
                                           UnitName(repeat->kind, repeat->index, language)}),
                marks, language);
            return hint;
        }
    }
    hint.undecided = !solutions.decided;
    hint.manySolutions = solutions.decided && solutions.count > 1;
    // At most one of the two flags is set, as one needs a decided search and the other an
    // undecided one.
    const std::string lead = hint.undecided ? t.hintUndecided : hint.manySolutions ? t.hintManySolutions : "";
    const Grid board = Combined(givens, entries);
    // Entries that repeat nothing can still leave no way to finish the
    // board; which of them is wrong cannot be told, but that one is can.
    // (Against a single solution a wrong entry was named above.)
    if (!(solutions.decided && solutions.count == 1) && entries != Grid{}) {
        // A second search with its own full budget. Without entries the board equals the givens,
        // already counted above, so it is skipped. An undecided result accuses nobody.
        const Solutions now = SolutionsOf(board, budget);
        if (now.decided && now.count == 0) {
            hint.kind = HintKind::WrongEntry;
            Say(hint, lead + t.hintEntriesNoSolution, {}, language);
            return hint;
        }
    }
    if (Full(board)) {
        hint.kind = HintKind::Done;
        Say(hint, lead + t.hintDone, {}, language);
        return hint;
    }
    // `NextStep` needs a board that repeats no digit, so it comes after the checks on the entries.
    if (std::optional<ExplainedStep> step = NextStep(board, level)) {
        hint.kind = HintKind::NextStep;
        hint.cell = Cell{step->column, step->row};
        hint.stages = StepStages(*step, board, language);
        // The lead goes on the first stage before the texts are joined, so `hint.text` carries it
        // once.
        if (!lead.empty()) hint.stages.front().text = lead + hint.stages.front().text;
        for (const HintStage& stage : hint.stages) hint.text += stage.text;
        hint.step = std::move(step);
        return hint;
    }
    hint.kind = HintKind::Stuck;
    std::string text = lead + Fill(t.hintStuck, {t.optionNames[level == Level::Easy ? 0 : 1]});
    const Level other = level == Level::Easy ? Level::EasyPlus : Level::Easy;
    // A step at the other level is offered by that level's name. If neither level has one, the
    // advice depends on whether the givens allow several solutions.
    if (NextStep(board, other)) {
        text += Fill(t.hintOtherLevel, {t.optionNames[other == Level::Easy ? 0 : 1]});
    } else {
        text += hint.manySolutions ? t.hintNeedsGivens : t.hintNoLevel;
    }
    Say(hint, text, {}, language);
    return hint;
}

const HintStage& HintStages::Press(const Grid& givens, const Grid& entries, Level level, Language language,
                                   long budget) {
    // `pressed_` is needed because the stored grids start out blank and would match a blank board.
    // A new language also starts over, since the stored texts are in the old one; a new budget
    // alone does not.
    if (pressed_ && givens == givens_ && entries == entries_ && level == level_ && language == language_) {
        // Three stages show as 0, 1, 2, 2 and so on; a hint of one stage stays at 0.
        stage_ = std::min(stage_ + 1, static_cast<int>(hint_.stages.size()) - 1);
    } else {
        hint_ = MakeHint(givens, entries, level, language, budget);
        givens_ = givens;
        entries_ = entries;
        level_ = level;
        language_ = language;
        pressed_ = true;
        stage_ = 0;
    }
    // The reference points into `hint_`, so it holds only until a later press builds a new hint.
    return hint_.stages[static_cast<std::size_t>(stage_)];
}

}  // namespace millet::explain
