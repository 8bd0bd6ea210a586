// SPDX-License-Identifier: MIT
// The --explain mode of millet-gen: the solver's steps and their reasons.
#include "cli/explain.h"

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "cli/output.h"
#include "platform/random_source.h"
#include "solver/solve_log.h"

namespace millet::cli {
namespace {

using Cell = std::pair<int, int>;  // column, row

std::array<Cell, kSide> UnitCells(UnitKind kind, int index) {
    std::array<Cell, kSide> cells{};
    for (int i = 0; i < kSide; ++i) {
        switch (kind) {
            case UnitKind::Row: cells[i] = {i, index}; break;
            case UnitKind::Column: cells[i] = {index, i}; break;
            case UnitKind::Box: cells[i] = {(index % 3) * 3 + i % 3, (index / 3) * 3 + i / 3}; break;
        }
    }
    return cells;
}

// The grid as a pass saw it, and which step filled each cell (0 for a given).
struct Board {
    Grid digits{};
    std::array<std::array<int, kSide>, kSide> stepOf{};  // [column][row]
};

// The first cell of the unit, other than `skip`, that holds `digit`.
std::optional<Ruler> FindDigit(const Board& board, UnitKind kind, int index, Byte digit, Cell skip) {
    for (const auto& [c, r] : UnitCells(kind, index)) {
        if (Cell{c, r} == skip || board.digits[c][r] != digit) continue;
        return Ruler{kind, index, c, r, digit, board.stepOf[c][r]};
    }
    return std::nullopt;
}

[[noreturn]] void Unexplained(const SolveStep& step, const char* why) {
    throw std::logic_error("cannot explain the " + std::to_string(step.digit) + " placed at " +
                           CellName(step.column, step.row, Language::English) + ": " + why);
}

// A hidden single of `digit` at the target in unit (kind, index): the fewest
// lines and boxes holding the digit that cover the unit's other empty cells,
// chosen greedily, the larger cover first and rows before columns before
// boxes on a tie.
void ExplainHiddenSingle(const Board& board, const SolveStep& step, UnitKind kind, int index,
                         ExplainedStep& out) {
    const int tc = step.column, tr = step.row;
    std::vector<Cell> uncovered;
    for (const auto& [c, r] : UnitCells(kind, index)) {
        if (c == tc && r == tr) continue;
        if (board.digits[c][r] != 0) {
            ++out.filledOthers;
        } else {
            uncovered.emplace_back(c, r);
        }
    }

    // The lines and boxes that meet the unit's other cells.
    std::vector<std::pair<UnitKind, int>> crossing;
    auto add = [&](UnitKind k, int i) { crossing.emplace_back(k, i); };
    if (kind == UnitKind::Box) {
        for (int i = 0; i < 3; ++i) add(UnitKind::Row, (index / 3) * 3 + i);
        for (int i = 0; i < 3; ++i) add(UnitKind::Column, (index % 3) * 3 + i);
    } else if (kind == UnitKind::Row) {
        for (int i = 0; i < kSide; ++i) add(UnitKind::Column, i);
        for (int i = 0; i < 3; ++i) add(UnitKind::Box, (tr / 3) * 3 + i);
    } else {
        for (int i = 0; i < kSide; ++i) add(UnitKind::Row, i);
        for (int i = 0; i < 3; ++i) add(UnitKind::Box, i * 3 + tc / 3);
    }
    std::vector<Ruler> holders;
    for (const auto& [k, i] : crossing) {
        if (const std::optional<Ruler> ruler = FindDigit(board, k, i, step.digit, {tc, tr})) {
            holders.push_back(*ruler);
        }
    }

    while (!uncovered.empty()) {
        std::size_t best = holders.size();
        std::size_t bestCount = 0;
        for (std::size_t h = 0; h < holders.size(); ++h) {
            const std::size_t n = static_cast<std::size_t>(
                std::count_if(uncovered.begin(), uncovered.end(),
                              [&](const Cell& y) { return InUnit(holders[h].kind, holders[h].index, y.first, y.second); }));
            if (n > bestCount) {
                best = h;
                bestCount = n;
            }
        }
        if (best == holders.size()) Unexplained(step, "an empty cell of its unit keeps the digit possible");
        const Ruler chosen = holders[best];
        std::erase_if(uncovered, [&](const Cell& y) { return InUnit(chosen.kind, chosen.index, y.first, y.second); });
        out.rulers.push_back(chosen);
    }
    std::sort(out.rulers.begin(), out.rulers.end(), [](const Ruler& a, const Ruler& b) {
        return std::tie(a.kind, a.index) < std::tie(b.kind, b.index);
    });
}

// A naked single: each other digit where it is first found among the peers.
void ExplainNakedSingle(const Board& board, const SolveStep& step, ExplainedStep& out) {
    const int tc = step.column, tr = step.row;
    if (board.digits[tc][tr] != 0) Unexplained(step, "the cell was filled");
    for (Byte e = 1; e <= kSide; ++e) {
        if (e == step.digit) continue;
        std::optional<Ruler> ruler = FindDigit(board, UnitKind::Row, tr, e, {tc, tr});
        if (!ruler) ruler = FindDigit(board, UnitKind::Column, tc, e, {tc, tr});
        if (!ruler) ruler = FindDigit(board, UnitKind::Box, BoxOf(tc, tr), e, {tc, tr});
        if (!ruler) Unexplained(step, "another digit is still possible in the cell");
        out.rulers.push_back(*ruler);
    }
}

ExplainedStep ExplainStep(const Board& board, const SolveStep& step, int number) {
    ExplainedStep out;
    out.number = number;
    out.technique = step.technique;
    out.column = step.column;
    out.row = step.row;
    out.digit = step.digit;
    out.pass = step.pass;
    if (board.digits[step.column][step.row] != 0) Unexplained(step, "the cell was filled");
    switch (step.technique) {
        case PuzzleMaker::kByBoxes:
            ExplainHiddenSingle(board, step, UnitKind::Box, BoxOf(step.column, step.row), out);
            break;
        case PuzzleMaker::kByRows: ExplainHiddenSingle(board, step, UnitKind::Row, step.row, out); break;
        case PuzzleMaker::kByColumns: ExplainHiddenSingle(board, step, UnitKind::Column, step.column, out); break;
        case PuzzleMaker::kByNakedSingles: ExplainNakedSingle(board, step, out); break;
    }
    return out;
}

// --- Words ---

std::string N(int n) { return std::to_string(n); }

const char* BoxName(int box, Language language) {
    static constexpr const char* kEnglish[kSide] = {"top-left",    "top-middle", "top-right",
                                                    "middle-left", "centre",     "middle-right",
                                                    "bottom-left", "bottom-middle", "bottom-right"};
    static constexpr const char* kJapanese[kSide] = {"左上", "上中央", "右上", "左中央", "中央",
                                                     "右中央", "左下", "下中央", "右下"};
    return language == Language::English ? kEnglish[box] : kJapanese[box];
}

// "row 3", "column 2", "the top-left box"; "3行目", "2列目", "左上のブロック".
std::string UnitName(UnitKind kind, int index, Language language) {
    if (language == Language::English) {
        switch (kind) {
            case UnitKind::Row: return "row " + N(index + 1);
            case UnitKind::Column: return "column " + N(index + 1);
            case UnitKind::Box: return std::string("the ") + BoxName(index, language) + " box";
        }
    }
    switch (kind) {
        case UnitKind::Row: return N(index + 1) + "行目";
        case UnitKind::Column: return N(index + 1) + "列目";
        case UnitKind::Box: return std::string(BoxName(index, language)) + "のブロック";
    }
    return "";
}

// " (step 4)" / "(手順 4)" after a digit placed by an earlier step; nothing after a given.
std::string StepMark(int step, Language language) {
    if (step == 0) return "";
    return language == Language::English ? " (step " + N(step) + ")" : "(手順 " + N(step) + ")";
}

// "a", "a and b", "a, b and c".
std::string JoinEnglish(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

std::string Join(const std::vector<std::string>& items, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += separator;
        text += items[i];
    }
    return text;
}

UnitKind UnitOf(PuzzleMaker::Technique technique) {
    switch (technique) {
        case PuzzleMaker::kByRows: return UnitKind::Row;
        case PuzzleMaker::kByColumns: return UnitKind::Column;
        default: return UnitKind::Box;
    }
}

int UnitIndex(const ExplainedStep& step) {
    switch (step.technique) {
        case PuzzleMaker::kByRows: return step.row;
        case PuzzleMaker::kByColumns: return step.column;
        default: return BoxOf(step.column, step.row);
    }
}

std::string HiddenReason(const ExplainedStep& step, Language language) {
    const std::string unit = UnitName(UnitOf(step.technique), UnitIndex(step), language);
    const std::string d = N(step.digit);
    if (language == Language::English) {
        std::string text = d + " can go nowhere else in " + unit + ": ";
        if (step.rulers.empty()) return text + "the other cells are all filled.";
        std::vector<std::string> parts;
        for (const Ruler& r : step.rulers) {
            parts.push_back("the " + d + " at " + CellName(r.column, r.row, language) + StepMark(r.step, language) +
                            " rules out " + UnitName(r.kind, r.index, language));
        }
        if (step.filledOthers > 0) parts.emplace_back("the other cells are filled");
        return text + Join(parts, "; ") + ".";
    }
    std::string text = unit + "で " + d + " が入るのはここだけ。";
    if (step.rulers.empty()) return text + "残りのマスはすべて埋まっている。";
    std::vector<std::string> parts;
    for (const Ruler& r : step.rulers) {
        parts.push_back(UnitName(r.kind, r.index, language) + "は " + CellName(r.column, r.row, language) + "の " +
                        d + (r.step == 0 ? " で" : StepMark(r.step, language) + "で"));
    }
    return text + Join(parts, "、") + (step.filledOthers > 0 ? "除かれ、残りのマスは埋まっている。" : "除かれる。");
}

std::string NakedReason(const ExplainedStep& step, Language language) {
    // The other digits grouped by where they were found: row, column, box.
    std::vector<std::string> groups;
    for (const UnitKind kind : {UnitKind::Row, UnitKind::Column, UnitKind::Box}) {
        std::vector<std::string> digits;
        int index = 0;
        for (const Ruler& r : step.rulers) {
            if (r.kind != kind) continue;
            digits.push_back(N(r.digit) + StepMark(r.step, language));
            index = r.index;
        }
        if (digits.empty()) continue;
        const std::string unit = UnitName(kind, index, language);
        if (language == Language::English) {
            groups.push_back(unit + " holds " + JoinEnglish(digits));
        } else {
            groups.push_back(unit + "に " + Join(digits, "・"));
        }
    }
    const std::string d = N(step.digit);
    if (language == Language::English) {
        return d + " is the only digit left in this cell: " + Join(groups, "; ") + ".";
    }
    return "このマスに入るのは " + d + " だけ。" + Join(groups, "、") + " がある。";
}

std::string Count(int n, const char* one, const char* many) { return N(n) + " " + (n == 1 ? one : many); }

}  // namespace

int BoxOf(int column, int row) { return (row / 3) * 3 + column / 3; }

bool InUnit(UnitKind kind, int index, int column, int row) {
    switch (kind) {
        case UnitKind::Row: return row == index;
        case UnitKind::Column: return column == index;
        case UnitKind::Box: return BoxOf(column, row) == index;
    }
    return false;
}

Explanation Explain(const Grid& puzzle, Level level) {
    SeededRandomSource unused;  // the solver draws nothing
    PuzzleMaker maker(unused);
    SolveLog log;
    maker.solveLog = &log;
    maker.trialGrid = puzzle;
    if (level == Level::Easy) {
        maker.SolveEasy();
    } else {
        maker.SolveEasyPlus();
    }

    Explanation explanation;
    explanation.level = level;
    explanation.puzzle = puzzle;
    explanation.result = maker.solveGrid;

    Board now;  // the grid after the steps so far
    now.digits = puzzle;
    Board passStart = now;
    int pass = -1;
    for (std::size_t i = 0; i < log.steps.size(); ++i) {
        const SolveStep& step = log.steps[i];
        if (step.pass != pass) {
            passStart = now;
            pass = step.pass;
        }
        const int number = static_cast<int>(i) + 1;
        explanation.steps.push_back(ExplainStep(passStart, step, number));
        now.digits[step.column][step.row] = step.digit;
        now.stepOf[step.column][step.row] = number;
    }
    if (now.digits != maker.solveGrid) throw std::logic_error("the steps do not give the solver's grid");

    for (const auto& column : maker.solveGrid) {
        explanation.emptyLeft += static_cast<int>(std::count(column.begin(), column.end(), Byte{0}));
    }
    if (explanation.emptyLeft > 0) {
        explanation.ending = Ending::Stuck;
    } else {
        maker.ValidateSolvedGrid();
        explanation.ending = maker.invalidSolution == 0 ? Ending::Solved : Ending::Broken;
    }
    return explanation;
}

std::string CellName(int column, int row, Language language) {
    if (language == Language::English) return "row " + N(row + 1) + ", column " + N(column + 1);
    return N(row + 1) + "行" + N(column + 1) + "列";
}

std::string TechniqueName(PuzzleMaker::Technique technique, Language language) {
    const bool en = language == Language::English;
    switch (technique) {
        case PuzzleMaker::kByBoxes: return en ? "hidden single in a box" : "ブロックで一か所";
        case PuzzleMaker::kByRows: return en ? "hidden single in a row" : "行で一か所";
        case PuzzleMaker::kByColumns: return en ? "hidden single in a column" : "列で一か所";
        case PuzzleMaker::kByNakedSingles: return en ? "naked single" : "マスに一つ";
    }
    return "";
}

std::string ReasonText(const ExplainedStep& step, Language language) {
    return step.technique == PuzzleMaker::kByNakedSingles ? NakedReason(step, language)
                                                          : HiddenReason(step, language);
}

std::string StepLabel(const ExplainedStep& step, Language language) {
    return (language == Language::English ? "Step " : "手順 ") + N(step.number) + ":";
}

std::string StepBody(const ExplainedStep& step, Language language) {
    // Appended piece by piece: g++ 12 warns falsely about a long chain of +.
    std::string text;
    if (language == Language::English) {
        text += N(step.digit);
        text += " at ";
        text += CellName(step.column, step.row, language);
    } else {
        text += CellName(step.column, step.row, language);
        text += "に ";
        text += N(step.digit);
    }
    text += " [";
    text += TechniqueName(step.technique, language);
    text += "] ";
    text += ReasonText(step, language);
    return text;
}

std::string StepText(const ExplainedStep& step, Language language) {
    return StepLabel(step, language) + " " + StepBody(step, language);
}

std::string EndingText(const Explanation& explanation, Language language) {
    const int steps = static_cast<int>(explanation.steps.size());
    const bool en = language == Language::English;
    switch (explanation.ending) {
        case Ending::Solved:
            return en ? "Solved: every cell is filled after " + Count(steps, "step", "steps") + "."
                      : "完成: " + N(steps) + " 手順ですべてのマスが埋まった。";
        case Ending::Stuck:
            return en ? std::string("Stuck here: the techniques of level ") + LevelName(explanation.level) +
                            " fill no more cells (" + Count(explanation.emptyLeft, "cell", "cells") +
                            " left empty)."
                      : std::string("ここで行き詰まり: 「") + LevelName(explanation.level, language) +
                            "」の手筋ではこれ以上埋まらない(残り " + N(explanation.emptyLeft) + " マス)。";
        case Ending::Broken:
            return en ? "Every cell is filled, but some row, column or box holds a digit twice: the puzzle has no "
                        "solution."
                      : "すべてのマスが埋まったが、同じ数字が重なる行・列・ブロックがある: この問題には解がない。";
    }
    return "";
}

std::string ExplanationText(const Explanation& explanation, const std::string& title, Language language) {
    const bool en = language == Language::English;
    std::string text = title + ": " + GridLine(explanation.puzzle) + "\n";
    for (const ExplainedStep& step : explanation.steps) text += StepText(step, language) + "\n";
    text += EndingText(explanation, language) + "\n";
    const bool solved = explanation.ending == Ending::Solved;
    text += (solved ? (en ? "Solution: " : "解答: ") : (en ? "Grid at the end: " : "最後の盤面: ")) +
            GridLine(explanation.result) + "\n\n";
    return text;
}

std::string MadePuzzleTitle(std::uint64_t number, Level level, std::uint64_t seed, Language language) {
    if (language == Language::English) {
        return "Puzzle " + std::to_string(number) + " (" + LevelName(level) + ", seed " + std::to_string(seed) + ")";
    }
    return "問題 " + std::to_string(number) + "(" + LevelName(level, language) + "、シード " + std::to_string(seed) +
           ")";
}

std::string InputPuzzleTitle(std::uint64_t line, Level level, Language language) {
    if (language == Language::English) {
        return "Puzzle on line " + std::to_string(line) + " (" + LevelName(level) + ")";
    }
    return std::to_string(line) + " 行目の問題(" + LevelName(level, language) + ")";
}

RateTotals ExplainStream(const ReadBytes& read, std::ostream& out, std::ostream& err, Level level,
                         Language language) {
    return ForEachPuzzleLine(read, out, err, [&](const Grid& puzzle, std::uint64_t line) {
        out << ExplanationText(Explain(puzzle, level), InputPuzzleTitle(line, level, language), language);
    });
}

}  // namespace millet::cli
