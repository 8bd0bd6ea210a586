// SPDX-License-Identifier: MIT
// Solution grid generator: builds a random, completely filled grid in the
// generation set, region by region. The top band is drawn row by row, with a
// few exclusions set by hand in row 1 so that row 2 can always be completed;
// the middle-left box is seeded from the top band; the rest is filled by a
// deterministic loop of single fills and low-digit guesses. An attempt that
// ends with an empty cell or a wrong digit sum is thrown away whole.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "solver/puzzle_maker.h"

namespace millet {
namespace {

// The number of digits ruled out at a cell, 0..9.
int ExcludedCount(const ExclusionCube& cube, int column, int row) {
    int count = 0;
    for (int k = 0; k < kSide; ++k) count += cube[k][column][row];
    return count;
}

bool IsAmong(int digit, int a, int b, int c) { return digit == a || digit == b || digit == c; }

// Sets genExcludedCount to 0 over a band window (three rows from firstRow,
// columns firstColumn..8), then gives each of its cells the number of its cube
// entries that are 1. The counts are taken for the whole cube at once and only
// the window's are kept.
void CountWindowExclusions(Grid& counts, const ExclusionCube& cube, int firstRow, int firstColumn) {
    Grid all;
    CountExclusions(cube, all);
    for (int c = firstColumn; c < kSide; ++c) {
        for (int r = firstRow; r < firstRow + 3; ++r) counts[c][r] = all[c][r];
    }
}

bool WindowHasCount(const Grid& counts, int firstRow, int firstColumn, int count) {
    for (int r = firstRow; r < firstRow + 3; ++r) {
        for (int c = firstColumn; c < kSide; ++c) {
            if (counts[c][r] == count) return true;
        }
    }
    return false;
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
    CompleteRow1Count3();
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

// genMask and genExcludedCount are left as they are: each is rewritten before
// it is read.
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
    if (ExcludedCount(genExcluded, column, row) == kSide) {
        deadEnd = 1;
        return;
    }
    int d = 0;
    do {
        d = Draw(random, 9) + 1;
    } while (genExcluded[d - 1][column][row] != 0);
    genGrid[column][row] = static_cast<Byte>(d);
    GenerationSet().MarkExclusions();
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
void PuzzleMaker::CompleteRow1Count3() {
    if (ExcludedCount(genExcluded, 3, 1) != 3) return;
    for (int c = 3; c < 6; ++c) {
        for (int i = 0; i < 3; ++i) genExcluded[genGrid[i][0] - 1][c][1] = 1;
    }
    for (int c = 3; c < kSide; ++c) PlaceRandomDigit(c, 1);
}

// Count 4: if (3, 1) takes one of a0..a2, the other two must go to the right
// box, so they are ruled out at (4, 1) and (5, 1).
void PuzzleMaker::CompleteRow1Count4() {
    if (ExcludedCount(genExcluded, 3, 1) != 4) return;
    PlaceRandomDigit(3, 1);
    const int a0 = genGrid[0][0], a1 = genGrid[1][0], a2 = genGrid[2][0];
    const int placed = genGrid[3][1];
    if (IsAmong(placed, a0, a1, a2)) {
        for (int i = 0; i < 3; ++i) {
            const int a = genGrid[i][0];
            if (a == placed) continue;
            genExcluded[a - 1][4][1] = 1;
            genExcluded[a - 1][5][1] = 1;
        }
        for (int c = 4; c < kSide; ++c) PlaceRandomDigit(c, 1);
    } else {
        CompleteRow1FromColumn4();
    }
}

void PuzzleMaker::CompleteRow1Count5() {
    if (ExcludedCount(genExcluded, 3, 1) != 5) return;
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
    if (ExcludedCount(genExcluded, 3, 1) != 6) return;
    for (int c = 3; c < kSide; ++c) PlaceRandomDigit(c, 1);
}

// If (4, 1) takes one of a0..a2, the other two are ruled out at (5, 1).
void PuzzleMaker::CompleteRow1FromColumn4() {
    PlaceRandomDigit(4, 1);
    const int placed = genGrid[4][1];
    if (IsAmong(placed, genGrid[0][0], genGrid[1][0], genGrid[2][0])) {
        for (int i = 0; i < 3; ++i) {
            const int a = genGrid[i][0];
            if (a != placed) genExcluded[a - 1][5][1] = 1;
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
// The stores are not tested; the cube is marked once afterwards.
void PuzzleMaker::CopyShiftedRow3() {
    const int r1 = Draw(random, 2);
    genGrid[0][3] = genGrid[1][r1];
    const int r2 = Draw(random, 2);
    genGrid[1][3] = genGrid[2][r2];
    const int r3 = Draw(random, 2);
    genGrid[2][3] = genGrid[0][r3];
    GenerationSet().MarkExclusions();
}

void PuzzleMaker::StartRow4() {
    for (int c = 0; c < 3; ++c) PlaceRandomDigit(c, 4);
}

// Every cell whose mask leaves a single digit gets that digit. All cells are
// judged on one mask: nothing is marked until the whole group is placed, so
// two cells of one unit left with the same single digit both receive it.
void PuzzleMaker::FillGenerationSingles() {
    const BoardSet set = GenerationSet();
    set.BuildExclusionMask();
    // A mask can equal at most one of the nine single-digit values, so one
    // visit per cell places what a visit per digit would. Most cells have
    // several digits left or none; eight masks at a time are tested for
    // exactly one possible digit, and only those cells are visited.
    std::array<std::uint16_t, kCells + 7> masks{};
    std::memcpy(masks.data(), &genMask, sizeof(genMask));
    Byte* cells = reinterpret_cast<Byte*>(&genGrid);
    for (int i = 0; i < kCells; i += 8) {
        unsigned hits = 0xFF;
#if defined(__SSE2__)
        const __m128i nine = _mm_set1_epi16(kAllExcluded);
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks.data() + i));
        const __m128i possible = _mm_andnot_si128(m, nine);
        const __m128i zero = _mm_setzero_si128();
        const __m128i lowest = _mm_and_si128(possible, _mm_sub_epi16(zero, possible));
        // Exactly one bit: not 0, and equal to its own lowest bit.
        const __m128i one = _mm_andnot_si128(_mm_cmpeq_epi16(possible, zero), _mm_cmpeq_epi16(possible, lowest));
        hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(one, zero)));
#endif
        while (hits != 0) {
            const int cell = i + std::countr_zero(hits);
            hits &= hits - 1;
            if (cell >= kCells) break;
            const unsigned p = ~static_cast<unsigned>(masks[cell]) & kAllExcluded;
            if (p != 0 && (p & (p - 1)) == 0) cells[cell] = static_cast<Byte>(std::countr_zero(p) + 1);
        }
    }
    set.MarkExclusions();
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
template <typename Recount>
void RunBandFill(PuzzleMaker& maker, int firstRow, int firstColumn, Recount recount) {
    Byte progress = 0;
    do {
        progress = 0;
        maker.FillGenerationSingles();
        recount();
        // A cell down to one digit is filled by the next pass's single fill.
        if (WindowHasCount(maker.genExcludedCount, firstRow, firstColumn, 8)) progress = 1;
        if (progress == 0 && WindowHasCount(maker.genExcludedCount, firstRow, firstColumn, 7)) {
            progress = 1;
            maker.RunGuessScan(7, firstRow, firstColumn);
        }
        if (progress == 0 && WindowHasCount(maker.genExcludedCount, firstRow, firstColumn, 6)) {
            progress = 1;
            maker.RunGuessScan(6, firstRow, firstColumn);
        }
    } while (progress == 1);
}

}  // namespace

void PuzzleMaker::FillMiddleBand() {
    RunBandFill(*this, 3, 3, [this] { CountMiddleBandExclusions(); });
}

// Column 0 of the bottom band is drawn first: no bottom-band cell can be down
// to one digit yet, so these three draw from the digits column 0 lacks.
void PuzzleMaker::FillBottomBand() {
    for (int r = 6; r < kSide; ++r) {
        if (genGrid[0][r] == 0) PlaceRandomDigit(0, r);
    }
    RunBandFill(*this, 6, 1, [this] { CountBottomBandExclusions(); });
}

void PuzzleMaker::CountMiddleBandExclusions() { CountWindowExclusions(genExcludedCount, genExcluded, 3, 3); }

void PuzzleMaker::CountBottomBandExclusions() { CountWindowExclusions(genExcludedCount, genExcluded, 6, 1); }

// The found flag is cleared once for the whole scan. The first cell of the
// scan gets its lowest possible digit; every later cell with the recorded count
// gets 1 if 1 is still possible there and is otherwise left for a later pass.
// The recorded counts are not refreshed while the scan runs.
void PuzzleMaker::RunGuessScan(int count, int firstRow, int firstColumn) {
    Byte found = 0;
    for (int r = firstRow; r < firstRow + 3; ++r) {
        for (int c = firstColumn; c < kSide; ++c) {
            if (genExcludedCount[c][r] != count) continue;
            for (int k = 0; k < kSide; ++k) {
                if (genExcluded[k][c][r] == 0) {
                    genGrid[c][r] = static_cast<Byte>(k + 1);
                    found = 1;
                    GenerationSet().MarkExclusions();
                    break;
                }
                if (found == 1) break;
            }
        }
    }
}

// Only an empty cell or a wrong digit sum fails an attempt; a repeated digit
// does not.
void PuzzleMaker::TestGridCompleteness() {
    gridRetry = 0;
    std::int16_t sum = 0;
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            if (genGrid[c][r] == 0) gridRetry = 1;
            sum = static_cast<std::int16_t>(sum + genGrid[c][r]);
        }
    }
    if (sum != 405) gridRetry = 1;
    if (deadEnd == 1) gridRetry = 1;
    if (gridRetry == 1) {
        ++failedGridAttempts;
        if (deadEnd == 1) ++deadEndAttempts;
    }
}

}  // namespace millet
