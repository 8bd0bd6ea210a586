// SPDX-License-Identifier: MIT
// The solution count: a depth-first search over the digits still possible in
// each cell (bit d-1 for d), stopping at the second solution. Before the
// first guess and after every guess, reasoning runs to a fixed point: naked
// singles, hidden singles, locked digits where a line crosses a box, and
// subsets in each unit. The subsets are what makes sparse boards quick: a
// board of 16 givens with no solution has its contradiction spread over a
// unit's digits (three digits left with two cells between them), which
// singles alone find only after guessing every other cell in turn, a million
// guesses and more; counting the places of every set of a unit's open digits
// finds it at once. Then the cell with the fewest digits is guessed, among
// equals the one whose peers have the fewest digits left, which keeps the
// hardest puzzles with one solution under two hundred guesses.
#include "solver/solution_count.h"

#include <array>
#include <bit>
#include <cstdint>

namespace millet {
namespace {

using Mask = DigitSet;
constexpr Mask kAll = 0x1FF;

constexpr int Index(int c, int r) { return r * kSide + c; }
constexpr bool Single(Mask m) { return (m & (m - 1)) == 0; }

// The number of bits of every nine-bit set: a table, as the program is built
// for processors that may lack a population count instruction.
constexpr std::array<std::uint8_t, 512> kBitCount = [] {
    std::array<std::uint8_t, 512> counts{};
    for (unsigned m = 1; m < 512; ++m) counts[m] = static_cast<std::uint8_t>(counts[m & (m - 1)] + 1);
    return counts;
}();

// The 27 units as cell indexes (rows, columns, boxes), each cell's 20 peers,
// and the 54 segments where a row or a column crosses a box: segment
// [line][part] is the three cells of line `line` (rows 0..8, then columns
// 0..8) in its part'th box.
struct Geometry {
    std::array<std::array<std::uint8_t, kSide>, 3 * kSide> units{};
    std::array<std::array<std::uint8_t, 20>, kCells> peers{};
    std::array<std::array<std::array<std::uint8_t, 3>, 3>, 2 * kSide> segments{};
    std::array<std::uint32_t, kCells> unitsOf{};  // bit u for each unit u that holds the cell

    constexpr Geometry() {
        for (int i = 0; i < kSide; ++i) {
            for (int j = 0; j < kSide; ++j) {
                units[i][j] = static_cast<std::uint8_t>(Index(j, i));
                units[kSide + i][j] = static_cast<std::uint8_t>(Index(i, j));
                units[2 * kSide + i][j] = static_cast<std::uint8_t>(Index((i % 3) * 3 + j % 3, (i / 3) * 3 + j / 3));
            }
            for (int part = 0; part < 3; ++part) {
                for (int k = 0; k < 3; ++k) {
                    segments[i][part][k] = static_cast<std::uint8_t>(Index(part * 3 + k, i));
                    segments[kSide + i][part][k] = static_cast<std::uint8_t>(Index(i, part * 3 + k));
                }
            }
        }
        for (int cell = 0; cell < kCells; ++cell) {
            const int c = cell % kSide, r = cell / kSide;
            unitsOf[cell] = (1u << r) | (1u << (kSide + c)) | (1u << (2 * kSide + (r / 3) * 3 + c / 3));
            int n = 0;
            for (int other = 0; other < kCells; ++other) {
                const int oc = other % kSide, orow = other / kSide;
                const bool sameBox = oc / 3 == c / 3 && orow / 3 == r / 3;
                if (other != cell && (oc == c || orow == r || sameBox)) {
                    peers[cell][n++] = static_cast<std::uint8_t>(other);
                }
            }
        }
    }
};
constexpr Geometry kGeometry;

// One state of the search: the digits still possible in each cell, the
// cells whose single digit is yet to be struck from their peers, and the
// units where a cell lost digits since the subsets were last looked for.
struct Board {
    std::array<Mask, kCells> digits{};
    std::array<std::uint8_t, kCells> pending{};
    int pendingCount = 0;
    std::uint32_t unitsToCheck = (1u << (3 * kSide)) - 1;

    // Keeps only `keep` of a cell's digits; false when none is left.
    bool Restrict(int cell, Mask keep) {
        const Mask before = digits[cell];
        const Mask after = static_cast<Mask>(before & keep);
        if (after == before) return true;
        if (after == 0) return false;
        digits[cell] = after;
        unitsToCheck |= kGeometry.unitsOf[cell];
        if (Single(after)) pending[pendingCount++] = static_cast<std::uint8_t>(cell);
        return true;
    }

    // Naked singles: a cell with one digit left strikes it from its peers,
    // and so on for the cells that leaves with one.
    bool SpreadSingles() {
        while (pendingCount > 0) {
            const int cell = pending[--pendingCount];
            const Mask m = digits[cell];
            for (const int peer : kGeometry.peers[cell]) {
                if (!Restrict(peer, static_cast<Mask>(~m))) return false;
            }
        }
        return true;
    }

    // Hidden singles: a digit with one place left in a unit goes there. A
    // digit with no place, or two digits that both need one cell, end the
    // branch. Sets `changed` when a cell lost digits.
    bool PlaceHiddenSingles(bool& changed) {
        for (const auto& unit : kGeometry.units) {
            Mask once = 0, twice = 0;
            for (const int cell : unit) {
                const Mask m = digits[cell];
                twice = static_cast<Mask>(twice | (once & m));
                once = static_cast<Mask>(once | m);
            }
            if (once != kAll) return false;
            const Mask alone = static_cast<Mask>(once & ~twice);
            if (alone == 0) continue;
            for (const int cell : unit) {
                const Mask m = static_cast<Mask>(digits[cell] & alone);
                if (m == 0 || m == digits[cell]) {
                    if (m != 0 && !Single(m)) return false;
                    continue;
                }
                if (!Single(m)) return false;
                if (!Restrict(cell, m)) return false;
                changed = true;
            }
            if (!SpreadSingles()) return false;
        }
        return true;
    }

    // Locked digits: where a row or a column crosses a box, a digit the box
    // holds only there is struck from the rest of the line, and a digit the
    // line holds only there from the rest of the box.
    bool StrikeLockedDigits(bool& changed) {
        for (const auto& line : kGeometry.segments) {
            std::array<Mask, 3> seg{};
            for (int part = 0; part < 3; ++part) {
                for (const int cell : line[part]) seg[part] = static_cast<Mask>(seg[part] | digits[cell]);
            }
            for (int part = 0; part < 3; ++part) {
                // Within the line: digits found in this part alone.
                const Mask lineOnly = static_cast<Mask>(seg[part] & ~(seg[(part + 1) % 3] | seg[(part + 2) % 3]));
                if (lineOnly != 0 && !StrikeFromBoxRest(line[part], lineOnly, changed)) return false;
            }
        }
        for (int box = 0; box < kSide; ++box) {
            for (int rows = 0; rows < 2; ++rows) {
                // The box's three segments along rows (rows = 0) or columns.
                const int firstLine = rows == 0 ? (box / 3) * 3 : kSide + (box % 3) * 3;
                const int part = rows == 0 ? box % 3 : box / 3;
                std::array<Mask, 3> seg{};
                for (int k = 0; k < 3; ++k) {
                    for (const int cell : kGeometry.segments[firstLine + k][part]) {
                        seg[k] = static_cast<Mask>(seg[k] | digits[cell]);
                    }
                }
                for (int k = 0; k < 3; ++k) {
                    const Mask boxOnly = static_cast<Mask>(seg[k] & ~(seg[(k + 1) % 3] | seg[(k + 2) % 3]));
                    if (boxOnly == 0) continue;
                    const auto& line = kGeometry.segments[firstLine + k];
                    for (int other = 0; other < 3; ++other) {
                        if (other == part) continue;
                        for (const int cell : line[other]) {
                            if ((digits[cell] & boxOnly) == 0) continue;
                            if (!Restrict(cell, static_cast<Mask>(~boxOnly))) return false;
                            changed = true;
                        }
                    }
                }
                if (!SpreadSingles()) return false;
            }
        }
        return true;
    }

    // Strikes `digitsOnly` from the six cells of the segment's box outside it.
    bool StrikeFromBoxRest(const std::array<std::uint8_t, 3>& segment, Mask digitsOnly, bool& changed) {
        const int first = segment[0];
        const int boxColumn = (first % kSide) / 3 * 3, boxRow = (first / kSide) / 3 * 3;
        for (int dc = 0; dc < 3; ++dc) {
            for (int dr = 0; dr < 3; ++dr) {
                const int cell = Index(boxColumn + dc, boxRow + dr);
                if (cell == segment[0] || cell == segment[1] || cell == segment[2]) continue;
                if ((digits[cell] & digitsOnly) == 0) continue;
                if (!Restrict(cell, static_cast<Mask>(~digitsOnly))) return false;
                changed = true;
            }
        }
        return SpreadSingles();
    }

    // Subsets: in a unit, k digits whose places lie in k cells fill those
    // cells, which lose every other digit; k digits with fewer than k places
    // end the branch.
    bool StrikeBySubsets(bool& changed) {
        while (unitsToCheck != 0) {
            const int u = std::countr_zero(unitsToCheck);
            unitsToCheck &= unitsToCheck - 1;
            const auto& unit = kGeometry.units[u];
            // [digit - 1]: the open cells it may go in, bit k for unit[k].
            std::array<std::uint16_t, kSide> places{};
            Mask open = 0;
            for (int k = 0; k < kSide; ++k) {
                const Mask m = digits[unit[k]];
                if (Single(m)) continue;
                open = static_cast<Mask>(open | m);
                for (Mask rest = m; rest != 0; rest = static_cast<Mask>(rest & (rest - 1))) {
                    places[std::countr_zero(rest)] |= static_cast<std::uint16_t>(1u << k);
                }
            }
            // Subsets of the open digits, by their index among them.
            std::array<int, kSide> openDigits{};
            int n = 0;
            for (Mask rest = open; rest != 0; rest = static_cast<Mask>(rest & (rest - 1))) {
                openDigits[n++] = std::countr_zero(rest);
            }
            if (n < 3) continue;
            std::array<std::uint16_t, 512> cover{};
            for (unsigned subset = 1; subset < (1u << n); ++subset) {
                const int low = std::countr_zero(subset);
                cover[subset] = static_cast<std::uint16_t>(cover[subset & (subset - 1)] | places[openDigits[low]]);
                const int size = kBitCount[subset], cells = kBitCount[cover[subset]];
                if (cells < size) return false;
                if (cells > size || size == n) continue;
                Mask keep = 0;
                for (unsigned rest = subset; rest != 0; rest &= rest - 1) {
                    keep = static_cast<Mask>(keep | (1u << openDigits[std::countr_zero(rest)]));
                }
                for (unsigned rest = cover[subset]; rest != 0; rest &= rest - 1) {
                    const int cell = unit[std::countr_zero(rest)];
                    if ((digits[cell] & ~keep) == 0) continue;
                    if (!Restrict(cell, keep)) return false;
                    changed = true;
                }
            }
            if (!SpreadSingles()) return false;
        }
        return true;
    }

    // All of the above until nothing changes; false on a contradiction.
    bool Settle() {
        if (!SpreadSingles()) return false;
        for (;;) {
            bool changed = false;
            if (!PlaceHiddenSingles(changed)) return false;
            if (changed) continue;
            if (!StrikeLockedDigits(changed)) return false;
            if (changed) continue;
            if (!StrikeBySubsets(changed)) return false;
            if (!changed) return true;
        }
    }
};

class Search {
public:
    Search(const Grid& givens, long budget) : budget_(budget) {
        start_.digits.fill(kAll);
        for (int c = 0; c < kSide; ++c) {
            for (int r = 0; r < kSide; ++r) {
                const Byte d = givens[c][r];
                if (d < 1 || d > kSide) continue;
                startOk_ = startOk_ && start_.Restrict(Index(c, r), static_cast<Mask>(1u << (d - 1)));
            }
        }
    }

    Solutions Run() {
        Solutions found;
        Board board = start_;
        if (startOk_ && board.Settle()) Descend(board, found);
        found.nodes = nodes_;
        found.decided = found.count == 2 || !outOfBudget_;
        return found;
    }

private:
    void Descend(const Board& b, Solutions& found) {
        // The cell with the fewest digits left is guessed next; among equals,
        // the one whose peers have the fewest digits left.
        int best = -1, bestLeft = kSide + 1, bestPeers = 1 << 30;
        for (int cell = 0; cell < kCells; ++cell) {
            const int left = kBitCount[b.digits[cell]];
            if (left <= 1 || left > bestLeft) continue;
            int peers = 0;
            for (const int peer : kGeometry.peers[cell]) peers += kBitCount[b.digits[peer]];
            if (left < bestLeft || peers < bestPeers) {
                best = cell;
                bestLeft = left;
                bestPeers = peers;
            }
        }
        if (best < 0) {  // every cell settled
            if (++found.count == 1) {
                for (int cell = 0; cell < kCells; ++cell) {
                    found.first[cell % kSide][cell / kSide] = static_cast<Byte>(std::countr_zero(b.digits[cell]) + 1);
                }
            }
            return;
        }
        for (Mask rest = b.digits[best]; rest != 0 && found.count < 2; rest = static_cast<Mask>(rest & (rest - 1))) {
            if (nodes_ >= budget_) {
                outOfBudget_ = true;
                return;
            }
            ++nodes_;
            Board next = b;
            if (!next.Restrict(best, static_cast<Mask>(rest & -rest))) continue;
            if (next.Settle()) Descend(next, found);
        }
    }

    Board start_;
    bool startOk_ = true;
    long budget_;
    bool outOfBudget_ = false;
    long nodes_ = 0;
};

}  // namespace

Solutions SolutionsOf(const Grid& givens, long budget) {
    return Search(givens, budget).Run();
}

}  // namespace millet
