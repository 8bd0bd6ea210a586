// SPDX-License-Identifier: MIT
// The reasons behind the solver's steps, worked out from the grid it saw.
#include "explain/explanation.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>

#include "solver/solution_count.h"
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

// A naked single: each other digit where it is first found among the peers;
// or, when the row, the column or the box has every other cell filled, the
// eight digits of that unit.
void ExplainNakedSingle(const Board& board, const SolveStep& step, ExplainedStep& out) {
    const int tc = step.column, tr = step.row;
    for (const auto& [kind, index] : {std::pair{UnitKind::Row, tr}, std::pair{UnitKind::Column, tc},
                                      std::pair{UnitKind::Box, BoxOf(tc, tr)}}) {
        std::vector<Ruler> held;
        for (const auto& [c, r] : UnitCells(kind, index)) {
            if (board.digits[c][r] != 0) held.push_back(Ruler{kind, index, c, r, board.digits[c][r], board.stepOf[c][r]});
        }
        if (held.size() != kSide - 1) continue;
        std::sort(held.begin(), held.end(), [](const Ruler& a, const Ruler& b) { return a.digit < b.digit; });
        out.onlyEmptyIn = std::pair{kind, index};
        out.rulers = held;
        return;
    }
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

namespace {

// The digits still possible in each empty cell of `grid` (bit d-1 for d):
// those no peer holds. 0 for a filled cell.
std::array<std::array<std::uint16_t, kSide>, kSide> Candidates(const Grid& grid) {
    std::array<std::uint16_t, kSide> inRow{}, inColumn{}, inBox{};
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            const Byte d = grid[c][r];
            if (d < 1 || d > kSide) continue;
            const auto bit = static_cast<std::uint16_t>(1u << (d - 1));
            inRow[r] |= bit;
            inColumn[c] |= bit;
            inBox[BoxOf(c, r)] |= bit;
        }
    }
    std::array<std::array<std::uint16_t, kSide>, kSide> candidates{};
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            if (grid[c][r] != 0) continue;
            candidates[c][r] = static_cast<std::uint16_t>(0x1FF & ~(inRow[r] | inColumn[c] | inBox[BoxOf(c, r)]));
        }
    }
    return candidates;
}

// The pupil's next step on `grid`: the easiest technique of `level` that
// places a digit, searched in the order StepOrder::Pupil describes.
std::optional<SolveStep> PupilStep(const Grid& grid, Level level) {
    const auto candidates = Candidates(grid);
    // A digit missing from a unit with one cell left where it is possible.
    const auto hidden = [&](UnitKind kind, Technique technique) -> std::optional<SolveStep> {
        for (int index = 0; index < kSide; ++index) {
            const std::array<Cell, kSide> cells = UnitCells(kind, index);
            for (Byte d = 1; d <= kSide; ++d) {
                const auto bit = static_cast<std::uint16_t>(1u << (d - 1));
                int places = 0;
                bool present = false;
                Cell at{};
                for (const auto& [c, r] : cells) {
                    if (grid[c][r] == d) present = true;
                    if ((candidates[c][r] & bit) != 0) {
                        ++places;
                        at = {c, r};
                    }
                }
                if (!present && places == 1) {
                    return SolveStep{technique, static_cast<Byte>(at.first), static_cast<Byte>(at.second), d, 0};
                }
            }
        }
        return std::nullopt;
    };
    if (std::optional<SolveStep> step = hidden(UnitKind::Box, kByBoxes)) return step;
    if (level == Level::Easy) return std::nullopt;
    if (std::optional<SolveStep> step = hidden(UnitKind::Row, kByRows)) return step;
    if (std::optional<SolveStep> step = hidden(UnitKind::Column, kByColumns)) return step;
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            const std::uint16_t m = candidates[c][r];
            if (m != 0 && std::has_single_bit(m)) {
                return SolveStep{kByNakedSingles, static_cast<Byte>(c), static_cast<Byte>(r),
                                 static_cast<Byte>(std::countr_zero(m) + 1), 0};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

Explanation Explain(const Grid& puzzle, Level level, StepOrder order) {
    Explanation explanation;
    explanation.level = level;
    explanation.puzzle = puzzle;
    explanation.result = puzzle;
    const auto countEmpty = [&] {
        explanation.emptyLeft = 0;
        for (const auto& column : explanation.result) {
            explanation.emptyLeft += static_cast<int>(std::count(column.begin(), column.end(), Byte{0}));
        }
    };
    // Givens that repeat a digit have no solution, and steps taken from them
    // would only look plausible: the repeat is said instead.
    if ((explanation.repeat = RepeatIn(puzzle))) {
        explanation.ending = Ending::Broken;
        explanation.solutions = 0;
        countEmpty();
        return explanation;
    }

    SolveLog log;
    const SolveResult run = Solve(puzzle, level, order == StepOrder::Solver ? &log : nullptr);

    // A pupil reads the steps one after another, so each reason speaks of
    // the board right before its step, earlier steps included: a digit
    // placed a moment ago may be cited, and a cell filled needs no ruling
    // out. In the solver's order the steps are those of its log.
    Board now;  // the grid after the steps so far
    now.digits = puzzle;
    const auto take = [&](const SolveStep& step) {
        const int number = static_cast<int>(explanation.steps.size()) + 1;
        explanation.steps.push_back(ExplainStep(now, step, number));
        now.digits[step.column][step.row] = step.digit;
        now.stepOf[step.column][step.row] = number;
    };
    if (order == StepOrder::Solver) {
        for (const SolveStep& step : log.steps) take(step);
        if (now.digits != run.grid) throw std::logic_error("the steps do not give the solver's grid");
        explanation.ending = run.ending;
    } else {
        while (const std::optional<SolveStep> step = PupilStep(now.digits, level)) take(*step);
        // Singles are forced in every solution, so on a puzzle the solver
        // finishes any order of them ends in the same grid.
        if (run.ending == Ending::Solved && now.digits != run.grid) {
            throw std::logic_error("the pupil's steps do not give the solver's grid");
        }
        explanation.ending = std::any_of(now.digits.begin(), now.digits.end(),
                                         [](const auto& column) {
                                             return std::count(column.begin(), column.end(), Byte{0}) > 0;
                                         })
                                 ? Ending::Stuck
                                 : Ending::Solved;
    }
    explanation.result = now.digits;
    countEmpty();
    if (explanation.ending == Ending::Stuck) {
        const Solutions solutions = SolutionsOf(puzzle);
        explanation.solutions = solutions.decided ? solutions.count : -1;
    }
    return explanation;
}

std::optional<ExplainedStep> NextStep(const Grid& board, Level level) {
    const std::optional<SolveStep> step = PupilStep(board, level);
    if (!step) return std::nullopt;
    Board now;
    now.digits = board;
    return ExplainStep(now, *step, 1);
}

}  // namespace millet::explain
