// SPDX-License-Identifier: MIT
// Solution grid generator: builds a random, completely filled grid in the
// generation set, region by region. The top band is drawn row by row, with a
// few exclusions set by hand in row 1 so that row 2 can always be completed;
// the middle-left box is seeded from the top band; the rest is filled by a
// deterministic loop of single fills and low-digit guesses. An attempt that
// ends with an empty cell or a wrong digit sum is thrown away whole.
//
// Every digit is marked as soon as it is stored (Put), so the cube always
// holds the marks of the whole grid, and marking the new digit alone leaves
// the cube that marking the whole grid would.
#include <array>
#include <bit>
#include <cstdint>

#include "generator/band_fill.h"
#include "solver/puzzle_maker.h"

namespace millet {
namespace {

void Put(PuzzleMaker& maker, int column, int row, int digit) {
    maker.genGrid[column][row] = static_cast<Byte>(digit);
    maker.GenerationSet().MarkCell(column, row);
}

bool IsAmong(int digit, int a, int b, int c) { return digit == a || digit == b || digit == c; }

// The excluded counts of a band window (three rows from firstRow, a
// multiple of three, and columns firstColumn..8) as sets of its cells: bit
// 3c + i of a word is cell (c, firstRow + i), as in the band's 27 bits of a
// CellSet, and word i holds bit i of each cell's count.
struct WindowCounts {
    std::uint64_t window;  // the window's cells
    std::array<std::uint64_t, 4> bits;

    // The cells of the window whose count is `count`.
    std::uint64_t Cells(int count) const {
        std::uint64_t cells = window;
        for (int i = 0; i < 4; ++i) cells &= ((count >> i) & 1) != 0 ? bits[i] : ~bits[i];
        return cells;
    }
};

template <int firstRow, int firstColumn>
WindowCounts TakeWindowCounts(const ExclusionCube& cube) {
    const std::array<CellSet, 4> bits = cube.Counts();
    constexpr int band = firstRow / 3;
    WindowCounts counts{kBandBits & ~((std::uint64_t{1} << (3 * firstColumn)) - 1), {}};
    for (int i = 0; i < 4; ++i) {
        counts.bits[i] = (band == 2 ? bits[i].Hi() : bits[i].Lo() >> (27 * band)) & counts.window;
    }
    return counts;
}

// Gives each cell of the window its count. A column's three cells are three
// bits in a row of each of the count's four words; each bit is spread to the
// byte of its cell, which is where bit i of the count goes.
template <int firstRow, int firstColumn>
void WriteWindowCounts(Grid& grid, const WindowCounts& counts) {
    // The three bits of column c, at bits 0, 8 and 16.
    const auto spread = [](std::uint64_t b, int c) MILLET_ALWAYS_INLINE {
        return (static_cast<std::uint32_t>(b >> (3 * c)) & 7) * 0x4081 & 0x010101;
    };
    const auto& b = counts.bits;
    for (int c = firstColumn; c < kSide; ++c) {
        // byte i: the count of (c, firstRow + i)
        const std::uint32_t bytes = spread(b[0], c) | spread(b[1], c) << 1 | spread(b[2], c) << 2 | spread(b[3], c) << 3;
        grid[c][firstRow] = static_cast<Byte>(bytes);
        grid[c][firstRow + 1] = static_cast<Byte>(bytes >> 8);
        grid[c][firstRow + 2] = static_cast<Byte>(bytes >> 16);
    }
}

template <int firstRow, int firstColumn>
void CountWindowExclusions(Grid& grid, const ExclusionCube& cube) {
    WriteWindowCounts<firstRow, firstColumn>(grid, TakeWindowCounts<firstRow, firstColumn>(cube));
}

// The band's cells of row firstRow + i of a window, bits as in WindowCounts.
constexpr std::uint64_t kWindowRow = 0x1249249;  // bits 0, 3, ... 24

// The first of `cells` (bits as in WindowCounts, not empty) in the order of
// the guess scan, row by row and within a row column by column: the lowest
// bit of the first row that has one, since a row's bits run with its columns.
inline int FirstInScanOrder(std::uint64_t cells) {
    const std::uint64_t row0 = cells & kWindowRow, row1 = cells & kWindowRow << 1;
    return std::countr_zero(row0 != 0 ? row0 : row1 != 0 ? row1 : cells);
}

// The cells of the band (bits as in WindowCounts) that share a row, a column
// or a box with the cell at `bit`, the cell included.
inline std::uint64_t BandUnits(int bit) {
    const int c = bit / 3;
    return kWindowRow << (bit % 3) | std::uint64_t{7} << (3 * c) | std::uint64_t{0x1FF} << (9 * (c / 3));
}

// The band's cells (bits as in WindowCounts) where the digit is possible.
inline std::uint64_t PossibleInBand(const ExclusionCube& cube, int digit, int firstRow) {
    const CellSet possible = cube.PossibleCells(digit);
    const int band = firstRow / 3;
    return (band == 2 ? possible.Hi() : possible.Lo() >> (27 * band)) & kBandBits;
}

// The guess scan over the window's cells in `cells` (bits as in
// WindowCounts). The found flag is cleared once for the whole scan. The first
// cell of the scan with a possible digit gets its lowest one; every later
// cell gets 1 if 1 is still possible there and is otherwise left for a later
// pass.
//
// The later cells are not visited one by one: a 1 placed rules 1 out in its
// row, column and box, so of the later cells where 1 is possible the first in
// scan order takes it, those in its units drop out, and the next of the rest
// takes it, and so on; each row of the window takes at most one.
void GuessScan(PuzzleMaker& maker, std::uint64_t cells, int firstRow) {
    std::uint64_t later = cells;
    while (later != 0) {
        const int bit = FirstInScanOrder(later);
        later &= ~(std::uint64_t{1} << bit);
        const int c = bit / 3, r = firstRow + bit % 3;
        const unsigned possible = ~static_cast<unsigned>(maker.genExcluded.ExcludedDigits(c, r)) & kAllExcluded;
        if (possible != 0) {
            Put(maker, c, r, std::countr_zero(possible) + 1);
            break;
        }
    }
    for (std::uint64_t ones = later & PossibleInBand(maker.genExcluded, 1, firstRow); ones != 0;) {
        const int bit = FirstInScanOrder(ones);
        Put(maker, bit / 3, firstRow + bit % 3, 1);
        ones &= ~BandUnits(bit);
    }
}

}  // namespace

// Whole attempts are repeated until one leaves a full grid that adds up to
// 405. Digits may still repeat in a unit; the create command does not rely on
// the grid being valid, only on its own solver run.
void PuzzleMaker::BuildSolutionGrid() {
    do {
        BuildSolutionGridAttempt();
        TestGridCompleteness();
    } while (gridRetry == 1);
}

void PuzzleMaker::BuildSolutionGridAttempt() {
    StartGridAttempt();
    FillRow0();
    StartRow1();
    CompleteRow1SteeringA0ToA2Right();
    CompleteRow1Count4();
    CompleteRow1Count5();
    CompleteRow1Count6();
    FillRow2();
    CopyShiftedRow3();
    StartRow4();
    FillGenerationSingles();
    FinishMiddleLeftBox();
    FillMiddleBand();
    FillBottomBand();
}

// genExcludedCount is left as it is: it is rewritten before it is read.
void PuzzleMaker::StartGridAttempt() {
    ++gridAttempts;
    deadEnd = 0;
    for (auto& column : genGrid) column.fill(0);
    GenerationSet().ClearExclusions();
}

// Draws until the digit is possible at the cell, so the digit is uniform over
// the possible ones. A cell with nothing possible is a dead end: nothing is
// drawn or placed, and the completeness test throws the attempt away. With
// the steps in their order no cell reaches this.
void PuzzleMaker::PlaceRandomDigit(int column, int row) {
    const DigitSet excluded = genExcluded.ExcludedDigits(column, row);
    if (excluded == kAllExcluded) {
        deadEnd = 1;
        return;
    }
    Put(*this, column, row, draws.DigitAmong(~static_cast<unsigned>(excluded) & kAllExcluded));
}

void PuzzleMaker::FillRow0() {
    for (int c = 0; c < kSide; ++c) PlaceRandomDigit(c, 0);
}

// Each of these three digits is one of the digits of row 0's columns 3..8.
void PuzzleMaker::StartRow1() {
    for (int c = 0; c < 3; ++c) PlaceRandomDigit(c, 1);
}

// Row 1 is finished by exactly one of four cases, chosen by how many digits
// are ruled out at (3, 1): 3 plus the number of (0..2, 1) drawn from row 0's
// right box. The exclusions set by hand keep every cell of row 1 to the digits
// with which the top band can still be completed. Once (3, 1) holds a digit
// its count is 9, so the later cases do nothing.
//
// Count 3: (0..2, 1) are row 0's middle-box digits, so row 1's right box must
// take a0..a2, and they are ruled out in row 1's middle box.
void PuzzleMaker::CompleteRow1SteeringA0ToA2Right() {
    if (genExcluded.Count(3, 1) != 3) return;
    for (int c = 3; c < 6; ++c) {
        for (int i = 0; i < 3; ++i) genExcluded.RuleOut(genGrid[i][0], c, 1);
    }
    for (int c = 3; c < kSide; ++c) PlaceRandomDigit(c, 1);
}

// Count 4: if (3, 1) takes one of a0..a2, the other two must go to the right
// box, so they are ruled out at (4, 1) and (5, 1).
void PuzzleMaker::CompleteRow1Count4() {
    if (genExcluded.Count(3, 1) != 4) return;
    PlaceRandomDigit(3, 1);
    const int a0 = genGrid[0][0], a1 = genGrid[1][0], a2 = genGrid[2][0];
    const int placed = genGrid[3][1];
    if (IsAmong(placed, a0, a1, a2)) {
        for (int i = 0; i < 3; ++i) {
            const int a = genGrid[i][0];
            if (a == placed) continue;
            genExcluded.RuleOut(a, 4, 1);
            genExcluded.RuleOut(a, 5, 1);
        }
        for (int c = 4; c < kSide; ++c) PlaceRandomDigit(c, 1);
    } else {
        CompleteRow1FromColumn4();
    }
}

void PuzzleMaker::CompleteRow1Count5() {
    if (genExcluded.Count(3, 1) != 5) return;
    PlaceRandomDigit(3, 1);
    const int placed = genGrid[3][1];
    if (IsAmong(placed, genGrid[6][0], genGrid[7][0], genGrid[8][0])) {
        for (int c = 4; c < kSide; ++c) PlaceRandomDigit(c, 1);
    } else {
        CompleteRow1FromColumn4();
    }
}

// Count 6: (0..2, 1) are row 0's right-box digits, and nothing needs steering.
void PuzzleMaker::CompleteRow1Count6() {
    if (genExcluded.Count(3, 1) != 6) return;
    for (int c = 3; c < kSide; ++c) PlaceRandomDigit(c, 1);
}

// If (4, 1) takes one of a0..a2, the other two are ruled out at (5, 1).
void PuzzleMaker::CompleteRow1FromColumn4() {
    PlaceRandomDigit(4, 1);
    const int placed = genGrid[4][1];
    if (IsAmong(placed, genGrid[0][0], genGrid[1][0], genGrid[2][0])) {
        for (int i = 0; i < 3; ++i) {
            const int a = genGrid[i][0];
            if (a != placed) genExcluded.RuleOut(a, 5, 1);
        }
    }
    for (int c = 5; c < kSide; ++c) PlaceRandomDigit(c, 1);
}

// Each cell of row 2 can take exactly the digits its box still lacks.
void PuzzleMaker::FillRow2() {
    for (int c = 0; c < kSide; ++c) PlaceRandomDigit(c, 2);
}

// The middle-left box's top row borrows digits from the top band with the
// columns shifted by one, so none repeats a digit of its own column's top band.
// The stores are not tested.
void PuzzleMaker::CopyShiftedRow3() {
    const int r1 = draws.Below(2);
    Put(*this, 0, 3, genGrid[1][r1]);
    const int r2 = draws.Below(2);
    Put(*this, 1, 3, genGrid[2][r2]);
    const int r3 = draws.Below(2);
    Put(*this, 2, 3, genGrid[0][r3]);
}

void PuzzleMaker::StartRow4() {
    for (int c = 0; c < 3; ++c) PlaceRandomDigit(c, 4);
}

// Every cell whose mask leaves a single digit gets that digit. All cells are
// judged on the cube as the fill begins, before any is filled and marked, so
// two cells of one unit left with the same single digit both receive it. A
// cell can have at most one single digit, so one visit per cell places what a
// visit per digit would.
//
// One loop over the cells, each cell's digit read from the sets of the
// digits' cells, rather than a loop per digit: most fills place a few digits,
// and nine loops that mostly run once or not at all end in nine branches the
// processor cannot foresee. Marking each cell as it is written adds the marks
// that marking the whole grid would.
void PuzzleMaker::FillGenerationSingles() {
    const CellSet single = genExcluded.OneDigitLeft();
    if (single.Empty()) return;
    std::array<CellSet, kSide> byDigit;
    ForNineDigits([&](int k) MILLET_ALWAYS_INLINE { byDigit[k] = genExcluded.PossibleCells(k + 1) & single; });
    ForEachCellDigit(byDigit, [&](int column, int row, int digit) MILLET_ALWAYS_INLINE {
        genGrid[column][row] = static_cast<Byte>(digit);
        genExcluded.MarkDigit(digit, column, row);
    });
}

// Rows 3 and 4 of the box are filled by now. (0, 5) always has a possible
// digit; the single fill in between gives (1, 5) or (2, 5) its digit whenever
// it is down to one, before it would be drawn.
void PuzzleMaker::FinishMiddleLeftBox() {
    if (genGrid[0][5] == 0) PlaceRandomDigit(0, 5);
    FillGenerationSingles();
    if (genGrid[1][5] == 0) PlaceRandomDigit(1, 5);
    if (genGrid[2][5] == 0) PlaceRandomDigit(2, 5);
}

namespace {

// The band fill: repeats single fills while some cell of the window is down to
// one digit, and otherwise guesses a low digit into cells with two (or else
// three) possible digits. Cells with more stay for a later single fill, or stay
// empty for the completeness test to reject.
//
// Each round recounts the window, as CountMiddleBandExclusions and
// CountBottomBandExclusions do; the counts are kept as sets of cells while
// the fill runs and written into genExcludedCount once, as the last recount
// left them, since nothing but the fill itself reads them in between.
template <int firstRow, int firstColumn>
void RunBandFill(PuzzleMaker& maker) {
    Byte progress = 0;
    WindowCounts counts{};
    do {
        progress = 0;
        maker.FillGenerationSingles();
        counts = TakeWindowCounts<firstRow, firstColumn>(maker.genExcluded);
        // A cell down to one digit is filled by the next pass's single fill.
        if (counts.Cells(8) != 0) progress = 1;
        if (progress == 0 && counts.Cells(7) != 0) {
            progress = 1;
            GuessScan(maker, counts.Cells(7), firstRow);
        }
        if (progress == 0 && counts.Cells(6) != 0) {
            progress = 1;
            GuessScan(maker, counts.Cells(6), firstRow);
        }
    } while (progress == 1);
    WriteWindowCounts<firstRow, firstColumn>(maker.genExcludedCount, counts);
}

}  // namespace

void PuzzleMaker::FillMiddleBand() {
    RunBandFill<3, 3>(*this);
}

// Column 0 of the bottom band is drawn first: no bottom-band cell can be down
// to one digit yet, so these three draw from the digits column 0 lacks.
void PuzzleMaker::FillBottomBand() {
    for (int r = 6; r < kSide; ++r) {
        if (genGrid[0][r] == 0) PlaceRandomDigit(0, r);
    }
    RunBandFill<6, 1>(*this);
}

void CountMiddleBandExclusions(PuzzleMaker& maker) {
    CountWindowExclusions<3, 3>(maker.genExcludedCount, maker.genExcluded);
}

void CountBottomBandExclusions(PuzzleMaker& maker) {
    CountWindowExclusions<6, 1>(maker.genExcludedCount, maker.genExcluded);
}

// The cells whose recorded count is `count`, scanned by GuessScan above.
void RunGuessScan(PuzzleMaker& maker, int count, int firstRow, int firstColumn) {
    std::uint64_t cells = 0;
    for (int r = firstRow; r < firstRow + 3; ++r) {
        for (int c = firstColumn; c < kSide; ++c) {
            cells |= static_cast<std::uint64_t>(maker.genExcludedCount[c][r] == count) << (3 * c + r - firstRow);
        }
    }
    GuessScan(maker, cells, firstRow);
}

// Only an empty cell or a wrong digit sum fails an attempt; a repeated digit
// does not.
void PuzzleMaker::TestGridCompleteness() {
    gridRetry = 0;
    if (HasEmptyCell(genGrid)) gridRetry = 1;
    if (GridSum(genGrid) != 405) gridRetry = 1;  // at most 81 x 255: a 16-bit sum would hold it too
    if (deadEnd == 1) gridRetry = 1;
}

}  // namespace millet
