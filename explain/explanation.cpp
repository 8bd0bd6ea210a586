// SPDX-License-Identifier: MIT
// The reasons behind the solver's steps, worked out from the grid it saw.
#include "explain/explanation.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>

#include "solver/solve_log.h"

namespace millet::explain {
namespace {

// The grid right before a step, and which step filled each cell (0 for a
// given or an entry).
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
    throw std::logic_error("cannot explain the " + std::to_string(step.digit) + " placed at row " +
                           std::to_string(step.row + 1) + ", column " + std::to_string(step.column + 1) + ": " +
                           why);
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
    if (step.technique == kByNakedSingles) {
        ExplainNakedSingle(board, step, out);
    } else {
        ExplainHiddenSingle(board, step, UnitOf(step.technique), UnitIndex(out), out);
    }
    return out;
}

}  // namespace

UnitKind UnitOf(Technique technique) {
    switch (technique) {
        case kByRows: return UnitKind::Row;
        case kByColumns: return UnitKind::Column;
        default: return UnitKind::Box;
    }
}

int UnitIndex(const ExplainedStep& step) {
    switch (step.technique) {
        case kByRows: return step.row;
        case kByColumns: return step.column;
        default: return BoxOf(step.column, step.row);
    }
}

std::optional<Repeat> RepeatIn(const Grid& grid) {
    for (const UnitKind kind : {UnitKind::Row, UnitKind::Column, UnitKind::Box}) {
        for (int index = 0; index < kSide; ++index) {
            std::array<std::optional<Cell>, kSide + 1> seen{};
            for (const auto& [c, r] : UnitCells(kind, index)) {
                const Byte d = grid[c][r];
                if (d < 1 || d > kSide) continue;
                if (seen[d]) return Repeat{kind, index, d, *seen[d], Cell{c, r}};
                seen[d] = Cell{c, r};
            }
        }
    }
    return std::nullopt;
}

Explanation Explain(const Grid& puzzle, Level level) {
    SolveLog log;
    const SolveResult run = Solve(puzzle, level, &log);
    Explanation explanation;
    explanation.level = level;
    explanation.puzzle = puzzle;
    explanation.result = run.grid;
    explanation.ending = run.ending;

    // A pupil reads the steps one after another, so each reason speaks of
    // the board right before its step, earlier steps of its pass included:
    // a digit the pass placed a moment ago may be cited, and a cell it filled
    // needs no ruling out. The steps and their order stay the solver's.
    Board now;  // the grid after the steps so far
    now.digits = puzzle;
    for (std::size_t i = 0; i < log.steps.size(); ++i) {
        const SolveStep& step = log.steps[i];
        const int number = static_cast<int>(i) + 1;
        explanation.steps.push_back(ExplainStep(now, step, number));
        now.digits[step.column][step.row] = step.digit;
        now.stepOf[step.column][step.row] = number;
    }
    if (now.digits != run.grid) throw std::logic_error("the steps do not give the solver's grid");
    for (const auto& column : run.grid) {
        explanation.emptyLeft += static_cast<int>(std::count(column.begin(), column.end(), Byte{0}));
    }
    return explanation;
}

}  // namespace millet::explain
