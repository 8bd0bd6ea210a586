// SPDX-License-Identifier: MIT
// The hint's precedence, and the complete search behind it for boards whose
// givens the solver's techniques do not finish.
#include "explain/hint.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "explain/words.h"

namespace millet::explain {
namespace {

// A depth-first search that stops at the second solution. Each cell keeps
// the digits still possible in it (bit d-1 for d); after every guess the
// singles are applied until nothing changes: a cell with one digit left
// takes it, a digit with one place left in a row, column or box goes there,
// and a cell with no digit or a digit with no place ends the branch. The
// cell with the fewest digits is guessed next. With this, a 9x9 board of any
// givens is decided within a few hundred guesses; the budget is a bound in
// case one is not.
class Search {
public:
    explicit Search(const Grid& givens, long budget) : budget_(budget) {
        for (int c = 0; c < kSide; ++c) {
            for (int r = 0; r < kSide; ++r) {
                const Byte d = givens[c][r];
                start_.digits[Index(c, r)] = d == 0 ? kAll : Bit(d);
            }
        }
    }

    Solutions Run() {
        Solutions found;
        State state = start_;
        if (Settle(state)) Descend(state, found);
        found.nodes = nodes_;
        if (found.count < 2 && nodes_ > budget_) found.decided = false;
        return found;
    }

private:
    using Mask = std::uint16_t;
    static constexpr Mask kAll = 0x1FF;
    static constexpr int kCells = kSide * kSide;

    struct State {
        std::array<Mask, kCells> digits{};
        std::array<bool, kCells> spread{};  // a settled digit already struck from its peers
    };

    static int Index(int c, int r) { return r * kSide + c; }
    static Mask Bit(int digit) { return static_cast<Mask>(1u << (digit - 1)); }
    static bool Single(Mask m) { return m != 0 && (m & (m - 1)) == 0; }

    // The 27 units as cell indexes, and each cell's 20 peers.
    struct Geometry {
        std::array<std::array<int, kSide>, 3 * kSide> units{};
        std::array<std::array<int, 20>, kCells> peers{};
        Geometry() {
            for (int i = 0; i < kSide; ++i) {
                for (int j = 0; j < kSide; ++j) {
                    units[i][j] = Index(j, i);                                            // row i
                    units[kSide + i][j] = Index(i, j);                                    // column i
                    units[2 * kSide + i][j] = Index((i % 3) * 3 + j % 3, (i / 3) * 3 + j / 3);  // box i
                }
            }
            for (int cell = 0; cell < kCells; ++cell) {
                const int c = cell % kSide, r = cell / kSide;
                int n = 0;
                for (int other = 0; other < kCells; ++other) {
                    const int oc = other % kSide, orow = other / kSide;
                    if (other != cell && (oc == c || orow == r || BoxOf(oc, orow) == BoxOf(c, r))) {
                        peers[cell][n++] = other;
                    }
                }
            }
        }
    };
    static const Geometry& Geo() {
        static const Geometry geometry;
        return geometry;
    }

    // Applies the singles until nothing changes; false on a contradiction.
    static bool Settle(State& s) {
        const Geometry& g = Geo();
        for (bool changed = true; changed;) {
            changed = false;
            for (int cell = 0; cell < kCells; ++cell) {
                const Mask m = s.digits[cell];
                if (m == 0) return false;
                if (s.spread[cell] || !Single(m)) continue;
                s.spread[cell] = true;
                for (const int peer : g.peers[cell]) {
                    if ((s.digits[peer] & m) == 0) continue;
                    s.digits[peer] = static_cast<Mask>(s.digits[peer] & ~m);
                    if (s.digits[peer] == 0) return false;
                    changed = true;
                }
            }
            for (const auto& unit : g.units) {
                Mask once = 0, twice = 0, settled = 0;
                for (const int cell : unit) {
                    const Mask m = s.digits[cell];
                    twice = static_cast<Mask>(twice | (once & m));
                    once = static_cast<Mask>(once | m);
                    if (Single(m)) {
                        if ((settled & m) != 0) return false;  // a digit twice in the unit
                        settled = static_cast<Mask>(settled | m);
                    }
                }
                if (once != kAll) return false;  // a digit with no place
                const Mask alone = static_cast<Mask>(once & ~twice & ~settled);
                if (alone == 0) continue;
                for (const int cell : unit) {
                    const Mask m = static_cast<Mask>(s.digits[cell] & alone);
                    if (m == 0) continue;
                    if (!Single(m)) return false;  // two digits that both need this cell
                    s.digits[cell] = m;
                    changed = true;
                }
            }
        }
        return true;
    }

    void Descend(const State& s, Solutions& found) {
        if (++nodes_ > budget_) return;
        int best = -1, bestLeft = kSide + 1;
        for (int cell = 0; cell < kCells; ++cell) {
            const int left = std::popcount(s.digits[cell]);
            if (left > 1 && left < bestLeft) {
                best = cell;
                bestLeft = left;
                if (left == 2) break;
            }
        }
        if (best < 0) {  // every cell settled
            if (++found.count == 1) {
                for (int cell = 0; cell < kCells; ++cell) {
                    found.first[cell % kSide][cell / kSide] = static_cast<Byte>(std::countr_zero(s.digits[cell]) + 1);
                }
            }
            return;
        }
        for (Mask rest = s.digits[best]; rest != 0 && found.count < 2 && nodes_ <= budget_;
             rest = static_cast<Mask>(rest & (rest - 1))) {
            State next = s;
            next.digits[best] = static_cast<Mask>(1u << std::countr_zero(rest));
            if (Settle(next)) Descend(next, found);
        }
    }

    State start_;
    long budget_;
    long nodes_ = 0;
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

Solutions SolutionsOf(const Grid& givens, long budget) {
    // A grid the singles finish has exactly that one solution: each step was forced.
    const Explanation solved = Explain(givens, Level::EasyPlus);
    if (solved.ending == Ending::Solved) return {1, solved.result};
    return Search(givens, budget).Run();
}

Hint MakeHint(const Grid& givens, const Grid& entries, Level level, Language language, long budget) {
    const Texts& t = TextsFor(language);
    Hint hint;
    const Solutions solutions = SolutionsOf(givens, budget);
    if (solutions.decided && solutions.count == 0) {
        hint.kind = HintKind::NoSolution;
        const std::optional<Repeat> repeat = RepeatIn(givens);
        hint.text = repeat ? Fill(t.repeated, {UnitName(repeat->kind, repeat->index, language), std::to_string(repeat->digit)})
                           : t.hintNoSolution;
        return hint;
    }
    if (solutions.decided && solutions.count == 1) {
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
    // Without one solution to measure against, an entry that repeats a
    // digit of its row, column or box is still plainly wrong.
    if (const std::optional<Repeat> repeat = RepeatIn(Combined(givens, entries))) {
        const Cell entry = entries[repeat->second.first][repeat->second.second] != 0 ? repeat->second : repeat->first;
        if (entries[entry.first][entry.second] != 0) {
            hint.kind = HintKind::WrongEntry;
            hint.cell = entry;
            hint.text = Fill(t.hintRepeatedEntry, {CellName(entry.first, entry.second, language),
                                                   std::to_string(repeat->digit),
                                                   UnitName(repeat->kind, repeat->index, language)});
            return hint;
        }
    }
    hint.undecided = !solutions.decided;
    hint.manySolutions = solutions.decided && solutions.count > 1;
    const std::string lead = hint.undecided ? t.hintUndecided : hint.manySolutions ? t.hintManySolutions : "";
    const Grid board = Combined(givens, entries);
    // Entries that repeat nothing can still leave no way to finish the
    // board; which of them is wrong cannot be told, but that one is can.
    // (Against a single solution a wrong entry was named above.)
    if (!(solutions.decided && solutions.count == 1) && entries != Grid{}) {
        const Solutions now = SolutionsOf(board, budget);
        if (now.decided && now.count == 0) {
            hint.kind = HintKind::WrongEntry;
            hint.text = lead + t.hintEntriesNoSolution;
            return hint;
        }
    }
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
    } else {
        hint.text += t.hintNoLevel;
    }
    return hint;
}

}  // namespace millet::explain
