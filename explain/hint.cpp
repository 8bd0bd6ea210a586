// SPDX-License-Identifier: MIT
// The hint's precedence, and the complete search behind it for boards whose
// givens the solver's techniques do not finish.
#include "explain/hint.h"

#include <array>
#include <bit>
#include <cstdint>

#include "explain/words.h"

namespace millet::explain {
namespace {

// A depth-first search over the empty cells, the cell with the fewest
// digits left first, that stops at the second solution. Digit bits: bit d-1
// set = d is used in the row, column or box.
class Search {
public:
    explicit Search(const Grid& givens) : grid(givens) {}

    Solutions Run() {
        Solutions found;
        for (int c = 0; c < kSide; ++c) {
            for (int r = 0; r < kSide; ++r) {
                const Byte d = grid[c][r];
                if (d == 0) continue;
                const std::uint16_t bit = Bit(d);
                if ((Used(c, r) & bit) != 0) return found;  // a given repeats a digit
                Mark(c, r, bit);
            }
        }
        Descend(found);
        return found;
    }

private:
    static std::uint16_t Bit(int digit) { return static_cast<std::uint16_t>(1u << (digit - 1)); }
    std::uint16_t Used(int c, int r) const { return rows[r] | columns[c] | boxes[BoxOf(c, r)]; }
    void Mark(int c, int r, std::uint16_t bit) {
        rows[r] ^= bit;
        columns[c] ^= bit;
        boxes[BoxOf(c, r)] ^= bit;
    }

    void Descend(Solutions& found) {
        int bestColumn = -1, bestRow = -1, bestLeft = kSide + 1;
        for (int c = 0; c < kSide && bestLeft > 1; ++c) {
            for (int r = 0; r < kSide; ++r) {
                if (grid[c][r] != 0) continue;
                const int left = kSide - std::popcount(Used(c, r));
                if (left < bestLeft) {
                    bestColumn = c;
                    bestRow = r;
                    bestLeft = left;
                    if (left <= 1) break;
                }
            }
        }
        if (bestColumn < 0) {  // full
            if (++found.count == 1) found.first = grid;
            return;
        }
        const std::uint16_t used = Used(bestColumn, bestRow);
        for (int d = 1; d <= kSide && found.count < 2; ++d) {
            const std::uint16_t bit = Bit(d);
            if ((used & bit) != 0) continue;
            grid[bestColumn][bestRow] = static_cast<Byte>(d);
            Mark(bestColumn, bestRow, bit);
            Descend(found);
            Mark(bestColumn, bestRow, bit);
            grid[bestColumn][bestRow] = 0;
        }
    }

    Grid grid;
    std::array<std::uint16_t, kSide> rows{}, columns{}, boxes{};
};

Grid Combined(const Grid& givens, const Grid& entries) {
    Grid board = givens;
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            if (board[c][r] == 0) board[c][r] = entries[c][r];
        }
    }
    return board;
}

bool Full(const Grid& grid) {
    for (const auto& column : grid) {
        for (const Byte d : column) {
            if (d == 0) return false;
        }
    }
    return true;
}

}  // namespace

Solutions SolutionsOf(const Grid& givens) {
    // A grid the singles finish has exactly that one solution: each step was forced.
    const Explanation solved = Explain(givens, Level::EasyPlus);
    if (solved.ending == Ending::Solved) return {1, solved.result};
    return Search(givens).Run();
}

Hint MakeHint(const Grid& givens, const Grid& entries, Level level, Language language) {
    const Texts& t = TextsFor(language);
    Hint hint;
    const Solutions solutions = SolutionsOf(givens);
    if (solutions.count == 0) {
        hint.kind = HintKind::NoSolution;
        hint.text = t.hintNoSolution;
        return hint;
    }
    if (solutions.count == 1) {
        for (int r = 0; r < kSide; ++r) {
            for (int c = 0; c < kSide; ++c) {
                const Byte d = entries[c][r];
                if (d == 0 || givens[c][r] != 0 || d == solutions.first[c][r]) continue;
                hint.kind = HintKind::WrongEntry;
                hint.cell = Cell{c, r};
                hint.text = Fill(t.hintWrongEntry, {CellName(c, r, language), std::to_string(d)});
                return hint;
            }
        }
    }
    hint.manySolutions = solutions.count > 1;
    const std::string lead = hint.manySolutions ? t.hintManySolutions : "";
    const Grid board = Combined(givens, entries);
    if (Full(board)) {
        hint.kind = HintKind::Done;
        hint.text = lead + t.hintDone;
        return hint;
    }
    const Explanation explanation = Explain(board, level);
    if (!explanation.steps.empty()) {
        const ExplainedStep& step = explanation.steps.front();
        hint.kind = HintKind::NextStep;
        hint.cell = Cell{step.column, step.row};
        hint.text = lead + Fill(t.hintNextStep, {StepBody(step, language)});
        return hint;
    }
    hint.kind = HintKind::Stuck;
    hint.text = lead + Fill(t.hintStuck, {t.optionNames[level == Level::Easy ? 0 : 1]});
    const Level other = level == Level::Easy ? Level::EasyPlus : Level::Easy;
    if (!Explain(board, other).steps.empty()) {
        hint.text += Fill(t.hintOtherLevel, {t.optionNames[other == Level::Easy ? 0 : 1]});
    }
    return hint;
}

}  // namespace millet::explain
