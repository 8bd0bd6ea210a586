// SPDX-License-Identifier: MIT
// Explanations: the steps are the solver's own and give its grid, every
// reason holds on the board as it stood at its step, and the words of a small
// puzzle checked by hand, in both languages.
#include "cli/explain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "cli/batch.h"
#include "cli/output.h"
#include "cli/rate.h"
#include "tests/support/grid_text.h"

namespace millet::cli {
namespace {

using test::GridFromText;

bool Peers(int c1, int r1, int c2, int r2) {
    return (c1 != c2 || r1 != r2) && (c1 == c2 || r1 == r2 || BoxOf(c1, r1) == BoxOf(c2, r2));
}

// Whether `digit` stands in a peer of (column, row).
bool SeenFrom(const Grid& board, int column, int row, Byte digit) {
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            if (board[c][r] == digit && Peers(c, r, column, row)) return true;
        }
    }
    return false;
}

// The board before a step, and which step filled each cell (0: a given or empty).
struct Replay {
    Grid board{};
    std::array<std::array<int, kSide>, kSide> stepOf{};
};

// The step's claims, checked against the board as it stood: by the plain
// rules (the target was empty, and the digit had no other place in the unit,
// or the cell no other digit), and each cited digit is where the reason says,
// placed by the step it names, before this one. What the reason says of the
// unit's other cells (which are filled, which a cited digit rules out) is
// said of the board as the step's pass began, `passStart`: the solver looked
// at nothing else.
void ExpectReasonHolds(const Replay& before, const Grid& passStart, const ExplainedStep& step) {
    SCOPED_TRACE("step " + std::to_string(step.number));
    const Grid& board = before.board;
    ASSERT_EQ(board[step.column][step.row], 0);
    for (const Ruler& r : step.rulers) {
        EXPECT_EQ(board[r.column][r.row], r.digit);
        EXPECT_EQ(before.stepOf[r.column][r.row], r.step);
        EXPECT_LT(r.step, step.number);
        EXPECT_TRUE(InUnit(r.kind, r.index, r.column, r.row));
    }

    if (step.technique == PuzzleMaker::kByNakedSingles) {
        std::set<Byte> others;
        for (const Ruler& r : step.rulers) {
            EXPECT_TRUE(Peers(r.column, r.row, step.column, step.row));
            EXPECT_TRUE(InUnit(r.kind, r.index, step.column, step.row));  // the target's own row, column or box
            others.insert(r.digit);
        }
        EXPECT_EQ(others.size(), 8u);
        EXPECT_EQ(others.count(step.digit), 0u);
        for (Byte e = 1; e <= kSide; ++e) {
            if (e == step.digit) continue;
            EXPECT_TRUE(SeenFrom(board, step.column, step.row, e)) << int(e);
        }
        return;
    }

    EXPECT_FALSE(SeenFrom(board, step.column, step.row, step.digit));
    UnitKind kind = UnitKind::Box;
    int index = BoxOf(step.column, step.row);
    if (step.technique == PuzzleMaker::kByRows) {
        kind = UnitKind::Row;
        index = step.row;
    } else if (step.technique == PuzzleMaker::kByColumns) {
        kind = UnitKind::Column;
        index = step.column;
    }
    int filledAtPassStart = 0;
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            if (!InUnit(kind, index, c, r) || (c == step.column && r == step.row)) continue;
            // An empty cell of the unit: the digit is seen from it, and a
            // cited digit's row, column or box covers it.
            if (board[c][r] == 0) {
                EXPECT_TRUE(SeenFrom(board, c, r, step.digit)) << "row " << r + 1 << " column " << c + 1;
            }
            if (passStart[c][r] != 0) {
                ++filledAtPassStart;
                continue;
            }
            bool covered = false;
            for (const Ruler& ruler : step.rulers) covered |= InUnit(ruler.kind, ruler.index, c, r);
            EXPECT_TRUE(covered) << "row " << r + 1 << " column " << c + 1;
        }
    }
    EXPECT_EQ(step.filledOthers, filledAtPassStart);
    for (const Ruler& ruler : step.rulers) {
        EXPECT_EQ(ruler.digit, step.digit);
        EXPECT_NE(passStart[ruler.column][ruler.row], 0);
        bool coversSome = false;
        for (int c = 0; c < kSide; ++c) {
            for (int r = 0; r < kSide; ++r) {
                coversSome |= InUnit(kind, index, c, r) && InUnit(ruler.kind, ruler.index, c, r) &&
                              passStart[c][r] == 0 && (c != step.column || r != step.row);
            }
        }
        EXPECT_TRUE(coversSome) << "a cited digit that rules out nothing";
    }
}

// Replays the steps on the puzzle, checking each reason on the way; returns
// the grid they give.
Grid ReplaySteps(const Explanation& e) {
    Replay replay;
    replay.board = e.puzzle;
    Grid passStart = e.puzzle;
    int pass = 0;
    for (std::size_t i = 0; i < e.steps.size(); ++i) {
        const ExplainedStep& step = e.steps[i];
        EXPECT_EQ(step.number, static_cast<int>(i) + 1);
        EXPECT_GE(step.pass, pass);
        if (step.pass != pass) passStart = replay.board;
        pass = step.pass;
        ExpectReasonHolds(replay, passStart, step);
        replay.board[step.column][step.row] = step.digit;
        replay.stepOf[step.column][step.row] = step.number;
    }
    return replay.board;
}

// The units a reason names: boxes are numbered left to right and then down,
// and a cell lies in its own row, column and box only. The reasons below are
// checked with these.
TEST(Explain, UnitsHoldTheirOwnCells) {
    const struct Case {
        UnitKind kind;
        int index;
        int column;
        int row;
        bool in;
    } cases[] = {
        {UnitKind::Row, 4, 7, 4, true},     {UnitKind::Row, 4, 4, 3, false},
        {UnitKind::Column, 6, 6, 0, true},  {UnitKind::Column, 6, 5, 6, false},
        {UnitKind::Box, 0, 2, 2, true},     {UnitKind::Box, 0, 3, 0, false},
        {UnitKind::Box, 2, 6, 0, true},     {UnitKind::Box, 2, 8, 2, true},
        {UnitKind::Box, 2, 5, 0, false},    {UnitKind::Box, 2, 6, 3, false},
        {UnitKind::Box, 3, 0, 3, true},     {UnitKind::Box, 3, 3, 0, false},
        {UnitKind::Box, 7, 5, 6, true},     {UnitKind::Box, 5, 6, 5, true},
        {UnitKind::Box, 8, 8, 8, true},     {UnitKind::Box, 8, 5, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("unit " + std::to_string(c.index) + " column " + std::to_string(c.column) + " row " +
                     std::to_string(c.row));
        EXPECT_EQ(InUnit(c.kind, c.index, c.column, c.row), c.in);
    }
    EXPECT_EQ(BoxOf(0, 0), 0);
    EXPECT_EQ(BoxOf(8, 0), 2);
    EXPECT_EQ(BoxOf(0, 8), 6);
    EXPECT_EQ(BoxOf(4, 4), 4);
    EXPECT_EQ(BoxOf(3, 2), 1);
    EXPECT_EQ(BoxOf(2, 3), 3);
}

// Made puzzles, a few hundred seeds per level: the steps give the solution
// the puzzle was accepted with, each reason holds where it was given, and
// every technique placed as many digits as the solver counts for it.
TEST(Explain, StepsOfMadePuzzlesReplayToTheSolversGridAndEveryReasonHolds) {
    for (const Level level : {Level::Easy, Level::EasyPlus}) {
        for (std::uint64_t seed = 0; seed < 300; ++seed) {
            SCOPED_TRACE(std::string(LevelName(level)) + " seed " + std::to_string(seed));
            const PuzzleRecord record = MakeRecord(level, seed);
            const Explanation e = Explain(record.puzzle, level);
            EXPECT_EQ(e.ending, Ending::Solved);
            EXPECT_EQ(e.emptyLeft, 0);
            EXPECT_EQ(e.result, record.solution);
            EXPECT_EQ(ReplaySteps(e), record.solution);

            std::array<std::uint32_t, 4> byTechnique{};
            for (const ExplainedStep& step : e.steps) ++byTechnique[step.technique];
            const PuzzleRating rating = RatePuzzle(record.puzzle);
            EXPECT_EQ(byTechnique, level == Level::Easy ? rating.easy.placedBy : rating.easyPlus.placedBy);
            if (HasFailure()) return;  // one failing seed says enough
        }
    }
}

// Puzzles with a given changed, most of them without a solution: the steps
// still give the solver's grid, and the ending says what became of it.
TEST(Explain, PuzzlesWithoutASolutionEndInTheSolversGrid) {
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
        PuzzleRecord record = MakeRecord(Level::EasyPlus, seed);
        // A given changed to another digit.
        for (int c = 0; c < kSide; ++c) {
            if (record.puzzle[c][0] != 0) {
                record.puzzle[c][0] = static_cast<Byte>(record.puzzle[c][0] % 9 + 1);
                break;
            }
        }
        for (const Level level : {Level::Easy, Level::EasyPlus}) {
            SCOPED_TRACE(std::string(LevelName(level)) + " seed " + std::to_string(seed));
            const Explanation e = Explain(record.puzzle, level);
            Grid replayed = e.puzzle;
            for (const ExplainedStep& step : e.steps) {
                EXPECT_EQ(replayed[step.column][step.row], 0);
                replayed[step.column][step.row] = step.digit;
            }
            EXPECT_EQ(replayed, e.result);
        }
    }

    Grid swapped = GridFromText(test::kSolvedGridText);
    std::swap(swapped[0][0], swapped[1][0]);
    const Explanation broken = Explain(swapped, Level::EasyPlus);
    EXPECT_TRUE(broken.steps.empty());
    EXPECT_EQ(broken.ending, Ending::Broken);
    EXPECT_EQ(EndingText(broken, Language::English),
              "Every cell is filled, but some row, column or box holds a digit twice: the puzzle has no solution.");

    const Explanation empty = Explain(Grid{}, Level::Easy);
    EXPECT_TRUE(empty.steps.empty());
    EXPECT_EQ(empty.ending, Ending::Stuck);
    EXPECT_EQ(empty.emptyLeft, 81);
}

// The solved fixture grid with 17 cells emptied. Checked by hand: level easy
// fills six cells with box hidden singles and stops; level easy-plus goes on
// with a naked single, a row and column hidden singles, and finishes.
constexpr const char* kSmall = "5346.....672.9534.198.4256785976..23426.5.7..713..4.56961537284287419635345286179";

constexpr const char* kEasyEnglish =
    "Puzzle on line 1 (easy): "
    "5346.....672.9534.198.4256785976..23426.5.7..713..4.56961537284287419635345286179\n"
    "Step 1: 3 at row 3, column 4 [hidden single in a box] 3 can go nowhere else in the top-middle box: the 3 at "
    "row 1, column 2 rules out row 1; the 3 at row 2, column 7 rules out row 2; the other cells are filled.\n"
    "Step 2: 7 at row 1, column 5 [hidden single in a box] 7 can go nowhere else in the top-middle box: the 7 at "
    "row 4, column 4 rules out column 4; the 7 at row 7, column 6 rules out column 6; the other cells are filled.\n"
    "Step 3: 2 at row 6, column 5 [hidden single in a box] 2 can go nowhere else in the centre box: the 2 at row 4, "
    "column 8 rules out row 4; the 2 at row 5, column 2 rules out row 5; the 2 at row 9, column 4 rules out column "
    "4; the other cells are filled.\n"
    "Step 4: 2 at row 1, column 9 [hidden single in a box] 2 can go nowhere else in the top-right box: the 2 at row "
    "2, column 3 rules out row 2; the 2 at row 7, column 7 rules out column 7; the 2 at row 4, column 8 rules out "
    "column 8; the other cells are filled.\n"
    "Step 5: 4 at row 4, column 7 [hidden single in a box] 4 can go nowhere else in the middle-right box: the 4 at "
    "row 5, column 1 rules out row 5; the 4 at row 6, column 6 rules out row 6; the other cells are filled.\n"
    "Step 6: 3 at row 5, column 6 [hidden single in a box] 3 can go nowhere else in the centre box: the 3 at row 4, "
    "column 9 rules out row 4; the 3 at row 3, column 4 (step 1) rules out column 4; the other cells are filled.\n"
    "Stuck here: the techniques of level easy fill no more cells (11 cells left empty).\n"
    "Grid at the end: 53467...2672.9534.19834256785976.423426.537..713.24.56961537284287419635345286179\n"
    "\n";

constexpr const char* kEasyJapanese =
    "1 行目の問題(簡単): "
    "5346.....672.9534.198.4256785976..23426.5.7..713..4.56961537284287419635345286179\n"
    "手順 1: 3行4列に 3 [ブロックで一か所] 上中央のブロックで 3 が入るのはここだけ。1行目は 1行2列の 3 で、"
    "2行目は 2行7列の 3 で除かれ、残りのマスは埋まっている。\n"
    "手順 2: 1行5列に 7 [ブロックで一か所] 上中央のブロックで 7 が入るのはここだけ。4列目は 4行4列の 7 で、"
    "6列目は 7行6列の 7 で除かれ、残りのマスは埋まっている。\n"
    "手順 3: 6行5列に 2 [ブロックで一か所] 中央のブロックで 2 が入るのはここだけ。4行目は 4行8列の 2 で、"
    "5行目は 5行2列の 2 で、4列目は 9行4列の 2 で除かれ、残りのマスは埋まっている。\n"
    "手順 4: 1行9列に 2 [ブロックで一か所] 右上のブロックで 2 が入るのはここだけ。2行目は 2行3列の 2 で、"
    "7列目は 7行7列の 2 で、8列目は 4行8列の 2 で除かれ、残りのマスは埋まっている。\n"
    "手順 5: 4行7列に 4 [ブロックで一か所] 右中央のブロックで 4 が入るのはここだけ。5行目は 5行1列の 4 で、"
    "6行目は 6行6列の 4 で除かれ、残りのマスは埋まっている。\n"
    "手順 6: 5行6列に 3 [ブロックで一か所] 中央のブロックで 3 が入るのはここだけ。4行目は 4行9列の 3 で、"
    "4列目は 3行4列の 3(手順 1)で除かれ、残りのマスは埋まっている。\n"
    "ここで行き詰まり: 「簡単」の手筋ではこれ以上埋まらない(残り 11 マス)。\n"
    "最後の盤面: 53467...2672.9534.19834256785976.423426.537..713.24.56961537284287419635345286179\n"
    "\n";

// Steps 1 to 6 are those of level easy; these are the lines from step 7 on.
constexpr const char* kEasyPlusEnglishTail =
    "Step 7: 1 at row 4, column 6 [naked single] 1 is the only digit left in this cell: row 4 holds 2, 3, 4 (step "
    "5), 5, 6, 7, 8 and 9.\n"
    "Step 8: 1 at row 1, column 8 [hidden single in a row] 1 can go nowhere else in row 1: the 1 at row 4, column 6 "
    "(step 7) rules out column 6; the 1 at row 9, column 7 rules out column 7; the other cells are filled.\n"
    "Step 9: 1 at row 2, column 4 [hidden single in a column] 1 can go nowhere else in column 4: the 1 at row 4, "
    "column 6 (step 7) rules out the centre box; the other cells are filled.\n"
    "Step 10: 8 at row 1, column 6 [hidden single in a column] 8 can go nowhere else in column 6: the other cells "
    "are all filled.\n"
    "Step 11: 9 at row 5, column 8 [hidden single in a column] 9 can go nowhere else in column 8: the other cells "
    "are all filled.\n"
    "Step 12: 1 at row 5, column 9 [hidden single in a column] 1 can go nowhere else in column 9: the 1 at row 1, "
    "column 8 (step 8) rules out the top-right box; the other cells are filled.\n"
    "Step 13: 9 at row 6, column 4 [hidden single in a box] 9 can go nowhere else in the centre box: the 9 at row 5, "
    "column 8 (step 11) rules out row 5; the other cells are filled.\n"
    "Step 14: 9 at row 1, column 7 [hidden single in a box] 9 can go nowhere else in the top-right box: the 9 at row "
    "2, column 5 rules out row 2; the other cells are filled.\n"
    "Step 15: 8 at row 2, column 9 [hidden single in a box] 8 can go nowhere else in the top-right box: the 8 at row "
    "1, column 6 (step 10) rules out row 1; the other cells are filled.\n"
    "Step 16: 8 at row 6, column 7 [hidden single in a box] 8 can go nowhere else in the middle-right box: the other "
    "cells are all filled.\n"
    "Step 17: 8 at row 5, column 4 [hidden single in a box] 8 can go nowhere else in the centre box: the other cells "
    "are all filled.\n"
    "Solved: every cell is filled after 17 steps.\n"
    "Solution: 534678912672195348198342567859761423426853791713924856961537284287419635345286179\n"
    "\n";

constexpr const char* kEasyPlusJapaneseTail =
    "手順 7: 4行6列に 1 [マスに一つ] このマスに入るのは 1 だけ。4行目に 2・3・4(手順 5)・5・6・7・8・9 がある。\n"
    "手順 8: 1行8列に 1 [行で一か所] 1行目で 1 が入るのはここだけ。6列目は 4行6列の 1(手順 7)で、"
    "7列目は 9行7列の 1 で除かれ、残りのマスは埋まっている。\n"
    "手順 9: 2行4列に 1 [列で一か所] 4列目で 1 が入るのはここだけ。中央のブロックは 4行6列の 1(手順 7)で除かれ、"
    "残りのマスは埋まっている。\n"
    "手順 10: 1行6列に 8 [列で一か所] 6列目で 8 が入るのはここだけ。残りのマスはすべて埋まっている。\n"
    "手順 11: 5行8列に 9 [列で一か所] 8列目で 9 が入るのはここだけ。残りのマスはすべて埋まっている。\n"
    "手順 12: 5行9列に 1 [列で一か所] 9列目で 1 が入るのはここだけ。右上のブロックは 1行8列の 1(手順 8)で除かれ、"
    "残りのマスは埋まっている。\n"
    "手順 13: 6行4列に 9 [ブロックで一か所] 中央のブロックで 9 が入るのはここだけ。5行目は 5行8列の 9(手順 11)で"
    "除かれ、残りのマスは埋まっている。\n"
    "手順 14: 1行7列に 9 [ブロックで一か所] 右上のブロックで 9 が入るのはここだけ。2行目は 2行5列の 9 で除かれ、"
    "残りのマスは埋まっている。\n"
    "手順 15: 2行9列に 8 [ブロックで一か所] 右上のブロックで 8 が入るのはここだけ。1行目は 1行6列の 8(手順 10)で"
    "除かれ、残りのマスは埋まっている。\n"
    "手順 16: 6行7列に 8 [ブロックで一か所] 右中央のブロックで 8 が入るのはここだけ。残りのマスはすべて埋まっている。\n"
    "手順 17: 5行4列に 8 [ブロックで一か所] 中央のブロックで 8 が入るのはここだけ。残りのマスはすべて埋まっている。\n"
    "完成: 17 手順ですべてのマスが埋まった。\n"
    "解答: 534678912672195348198342567859761423426853791713924856961537284287419635345286179\n"
    "\n";

// The first six step lines of an explanation text (after the title line).
std::string FirstSteps(const std::string& text) {
    std::size_t at = text.find('\n') + 1;
    for (int i = 0; i < 6; ++i) at = text.find('\n', at) + 1;
    return text.substr(0, at);
}

TEST(Explain, SmallPuzzleInWordsInBothLanguages) {
    const Grid puzzle = GridFromText(kSmall);
    const std::string easyEnglish = ExplanationText(Explain(puzzle, Level::Easy),
                                                    InputPuzzleTitle(1, Level::Easy, Language::English),
                                                    Language::English);
    EXPECT_EQ(easyEnglish, kEasyEnglish);
    const std::string easyJapanese = ExplanationText(Explain(puzzle, Level::Easy),
                                                     InputPuzzleTitle(1, Level::Easy, Language::Japanese),
                                                     Language::Japanese);
    EXPECT_EQ(easyJapanese, kEasyJapanese);

    const Explanation plus = Explain(puzzle, Level::EasyPlus);
    const std::string plusEnglish =
        ExplanationText(plus, InputPuzzleTitle(1, Level::EasyPlus, Language::English), Language::English);
    std::string expected = FirstSteps(kEasyEnglish) + kEasyPlusEnglishTail;
    expected.replace(0, expected.find(':'), "Puzzle on line 1 (easy-plus)");
    EXPECT_EQ(plusEnglish, expected);
    const std::string plusJapanese =
        ExplanationText(plus, InputPuzzleTitle(1, Level::EasyPlus, Language::Japanese), Language::Japanese);
    expected = FirstSteps(kEasyJapanese) + kEasyPlusJapaneseTail;
    expected.replace(0, expected.find(':'), "1 行目の問題(簡単 +)");
    EXPECT_EQ(plusJapanese, expected);
}

TEST(Explain, TitlesOfMadePuzzles) {
    EXPECT_EQ(MadePuzzleTitle(2, Level::EasyPlus, 8, Language::English), "Puzzle 2 (easy-plus, seed 8)");
    EXPECT_EQ(MadePuzzleTitle(2, Level::EasyPlus, 8, Language::Japanese), "問題 2(簡単 +、シード 8)");
}

// Lines are read as --rate reads them; a malformed one is reported by its
// number and the rest are still explained, titled by their own line numbers.
TEST(ExplainStream, ReportsMalformedLinesAndGoesOn) {
    const std::string text = std::string(kSmall) + "\r\n12345\n\n" + std::string(81, '.') + "\n";
    std::size_t at = 0;
    const ReadBytes read = [&](char* buffer, std::size_t size) -> std::ptrdiff_t {
        const std::size_t n = std::min<std::size_t>({7, size, text.size() - at});  // a pipe's small pieces
        std::memcpy(buffer, text.data() + at, n);
        at += n;
        return static_cast<std::ptrdiff_t>(n);
    };
    std::ostringstream out, err;
    const RateTotals totals = ExplainStream(read, out, err, Level::Easy, Language::English);
    EXPECT_EQ(totals.rated, 2u);
    EXPECT_EQ(totals.malformed, 1u);
    EXPECT_FALSE(totals.outputFailed);
    EXPECT_EQ(totals.readError, 0);
    EXPECT_EQ(err.str(), "millet-gen: line 2: expected 81 characters, got 5\n");
    EXPECT_EQ(out.str(), std::string(kEasyEnglish) + "Puzzle on line 4 (easy): " + std::string(81, '.') +
                             "\nStuck here: the techniques of level easy fill no more cells (81 cells left "
                             "empty).\nGrid at the end: " + std::string(81, '.') + "\n\n");
}

}  // namespace
}  // namespace millet::cli
