// SPDX-License-Identifier: MIT
// The acceptance test: forming the candidate puzzle, probing the top-row
// givens and validating the solver's grid. The fixtures are solution grids and
// given patterns set directly, each chosen to take one path of the probe.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/random_source.h"
#include "solver/puzzle_maker.h"
#include "tests/support/expect_grid.h"
#include "tests/support/grid_text.h"
#include "tests/support/reference_marking.h"
#include "tests/support/solution_counter.h"

namespace millet {
namespace {

using test::GridFromText;
using test::WithCell;

// A pattern written with '1' for a given and '.' for an empty cell.
Grid PatternFromText(const char* text) { return GridFromText(text); }

// genGrid's digits where the pattern has a given, 0 elsewhere.
Grid Masked(const Grid& grid, const Grid& pattern) {
    Grid out{};
    for (int c = 0; c < kSide; ++c)
        for (int r = 0; r < kSide; ++r) out[c][r] = pattern[c][r] == 1 ? grid[c][r] : 0;
    return out;
}

struct Fixture {
    const char* gen;
    const char* pattern;
};

// The leftmost top-row given, (0, 0), keeps its generated 5 and the level
// finishes the generated puzzle.
const Fixture kAcceptedAsGenerated = {
    "583192467127864359694573128875931246961247583432658791248716935756329814319485672",
    "1..111..1..1...1..11.....11...111...1..111..1...111...11.....11..1...1..1..111..1"};

// The leftmost top-row given (1, 0) holds 8; the lower candidate 4 already
// gives a valid grid at both levels.
const Fixture kLowerCandidateAccepted = {
    "482731695965824713173965842624187359839542167517396284251478936748613528396259471",
    ".11...11....111....1..1..1.1..1.1..1.11.1.11.1..1.1..1.1..1..1....111....11...11."};
const char* const kLowerCandidateSolution =
    "142735698963824517875961243624157389739248165518396724251479836487613952396582471";

// "簡単": the leftmost top-row given (3, 0) holds 8, and the candidate 1 gives
// a full grid adding up to 405 with repeated digits. The generated puzzle
// itself would pass.
const Fixture kLowerCandidateInvalidEasy = {
    "256814739893752146714963528962178354571346982348295617635489271427631895189527463",
    "...1.1...1..111..1.1..1..1..11...11..11.1.11..11...11..1..1..1.1..111..1...1.1..."};

// "簡単 +": the leftmost top-row given (0, 0) holds 2, and the candidate 1
// gives a grid adding up to 405 with (0, 2) still empty. The generated puzzle
// itself would pass.
const Fixture kLowerCandidateInvalidEasyPlus = {
    "256387194948516723173924865462158379719463258835792416524631987391875642687249531",
    "11.....111...1...1..1.1.1...1.1.1.1..11.1.11..1.1.1.1...1.1.1..1...1...111.....11"};

// "簡単": no candidate of the leftmost top-row given (2, 0) reaches 405; the
// next one, (3, 0), does with 8 in place of its generated 2.
const Fixture kSecondGivenAccepted = {
    "983217645475968213126453978839124756257386194614795382742539861561872439398641527",
    "..11111..1.......1..1...1...11.1.11.1..111..1.11.1.11...1...1..1.......1..11111.."};
const char* const kSecondGivenSolution =
    "923817645487569213156432978839124756275386194614795382742953861561278439398641527";

// "簡単": no probe of any top-row given reaches 405.
const Fixture kNoProbeReaches = {
    "251496837376852419984173256762318594839524671145769328417635982623987145598241763",
    ".1.111.1.1.......1..1...1..11..1..111..111..111..1..11..1...1..1.......1.1.111.1."};

class AcceptanceTest : public ::testing::Test {
protected:
    SeededRandomSource random{1};
    PuzzleMaker maker{random};

    void Test(const Fixture& f, Level level) {
        maker.genGrid = GridFromText(f.gen);
        maker.givenPattern = PatternFromText(f.pattern);
        maker.level = level;
        maker.TestCandidatePuzzle();
    }
    // Runs the level on trialGrid as it stands and validates the result.
    void SolveAndValidate(Level level) {
        if (level == Level::Easy) {
            maker.SolveEasy();
        } else {
            maker.SolveEasyPlus();
        }
        maker.ValidateSolvedGrid();
    }
    // An accepted puzzle has exactly one solution, and it is solveGrid.
    void ExpectUniqueSolutionIsSolveGrid() {
        Grid solution{};
        EXPECT_EQ(test::CountSolutions(maker.trialGrid, 2, &solution), 1);
        EXPECT_GRID(solution, maker.solveGrid);
    }
};

TEST_F(AcceptanceTest, RowZeroWithoutGivensIsRejected) {
    // Every cell below row 0 is a given, so the rest alone would fix the grid.
    std::string pattern(9, '.');
    pattern += std::string(72, '1');
    const Fixture f = {kAcceptedAsGenerated.gen, pattern.c_str()};
    for (Level level : {Level::Easy, Level::EasyPlus}) {
        Test(f, level);
        EXPECT_EQ(maker.probeFailed, 1);
        EXPECT_GRID(maker.trialGrid, Masked(maker.genGrid, maker.givenPattern));
        for (int c = 0; c < kSide; ++c) EXPECT_EQ(maker.rowZeroGivens[c], 0);
    }
}

// The paths by which a puzzle is accepted: the probe stops at a top-row given
// with a valid grid, and the puzzle shows the digit that gave it.
TEST_F(AcceptanceTest, AcceptedPuzzleShowsTheDigitItsProbeStoppedAt) {
    struct Case {
        const char* name;
        Fixture fixture;
        std::vector<Level> levels;
        int probeCell;            // column of the top-row given the probe stopped at
        Byte generated;           // genGrid's digit there
        Byte shown;               // the digit the accepted puzzle shows there
        const char* solution;     // nullptr: the generated grid
        int failedGiven = -1;     // a top-row given probed before without success
    };
    const Case kCases[] = {
        {"generated puzzle accepted unchanged", kAcceptedAsGenerated, {Level::Easy, Level::EasyPlus},
         0, 5, 5, nullptr},
        {"lower candidate accepted with its digit shown", kLowerCandidateAccepted,
         {Level::Easy, Level::EasyPlus}, 1, 8, 4, kLowerCandidateSolution},
        // (2, 0) holds its generated 3 again; (3, 0) holds 8 instead of 2.
        {"failing probe restores its digit, the next given is probed", kSecondGivenAccepted, {Level::Easy},
         3, 2, 8, kSecondGivenSolution, 2},
    };
    for (const Case& c : kCases) {
        for (Level level : c.levels) {
            SCOPED_TRACE(std::string(c.name) + (level == Level::Easy ? ", easy" : ", easy-plus"));
            Test(c.fixture, level);
            EXPECT_EQ(maker.probeFailed, 0);
            EXPECT_EQ(maker.invalidSolution, 0);
            EXPECT_EQ(maker.probeCell, c.probeCell);
            EXPECT_EQ(maker.genGrid[c.probeCell][0], c.generated);
            if (c.failedGiven >= 0) {
                EXPECT_EQ(maker.rowZeroGivens[c.failedGiven], 1);
            }
            EXPECT_GRID(maker.trialGrid, WithCell(Masked(maker.genGrid, maker.givenPattern), c.probeCell, 0, c.shown));
            if (c.solution == nullptr) {
                EXPECT_GRID(maker.solveGrid, maker.genGrid);
            } else {
                EXPECT_GRID(maker.solveGrid, GridFromText(c.solution));
                EXPECT_NE(maker.solveGrid, maker.genGrid);
            }
            ExpectUniqueSolutionIsSolveGrid();
        }
    }
}

// The first candidate to reach 405 decides the attempt even when its grid is
// invalid and the generated digit, tried later, would have passed.
TEST_F(AcceptanceTest, LowerCandidateReaching405ButInvalidRejects) {
    struct Case {
        const char* name;
        Fixture fixture;
        Level level;
        int column;
        Byte lower;
    };
    const Case kCases[] = {
        {"easy, full grid with repeats", kLowerCandidateInvalidEasy, Level::Easy, 3, 1},
        {"easy-plus, grid with an empty cell", kLowerCandidateInvalidEasyPlus, Level::EasyPlus, 0, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Test(c.fixture, c.level);
        EXPECT_EQ(maker.probeFailed, 0);
        EXPECT_EQ(maker.invalidSolution, 1);
        EXPECT_EQ(maker.probeCell, c.column);
        EXPECT_LT(c.lower, maker.genGrid[c.column][0]);
        // The lower digit stays in the trial puzzle.
        const Grid generated = Masked(maker.genGrid, maker.givenPattern);
        EXPECT_GRID(maker.trialGrid, WithCell(generated, c.column, 0, c.lower));

        // The generated puzzle would have passed at this level.
        maker.trialGrid = generated;
        SolveAndValidate(c.level);
        EXPECT_EQ(maker.invalidSolution, 0);
        EXPECT_GRID(maker.solveGrid, maker.genGrid);
    }
}

TEST_F(AcceptanceTest, NoProbeReaching405RejectsWithGivensRestored) {
    Test(kNoProbeReaches, Level::Easy);
    EXPECT_EQ(maker.probeFailed, 1);
    EXPECT_GRID(maker.trialGrid, Masked(maker.genGrid, maker.givenPattern));
    // The last top-row given was the last one probed.
    EXPECT_EQ(maker.probeCell, 7);
}

// A stale invalidSolution from an earlier attempt does not survive an attempt
// whose probe stops at a valid grid.
TEST_F(AcceptanceTest, ValidationResultBelongsToTheCurrentAttempt) {
    maker.invalidSolution = 1;
    Test(kAcceptedAsGenerated, Level::Easy);
    EXPECT_EQ(maker.invalidSolution, 0);
}

// The probe as its rules read, with nothing cut short: every candidate of
// every top-row given run whole, lowest first, on the level's own entry
// point, until one adds up to 405. `laterValid` tells whether, after a first
// 405 that is invalid, some later run would have given a valid grid: the
// attempts where a run the probe stops early decides the outcome.
struct PlainProbe {
    bool stopped = false;
    Byte invalid = 0;
    int probeCell = -1;
    Grid trial{}, solved{};
    bool laterValid = false;
};

PlainProbe PlainTestCandidatePuzzle(PuzzleMaker& m, Level level) {
    PlainProbe result;
    m.trialGrid = Masked(m.genGrid, m.givenPattern);
    for (int c = 0; c < kSide; ++c) {
        if (m.givenPattern[c][0] != 1) continue;
        const Byte generated = m.trialGrid[c][0];
        m.trialGrid[c][0] = 0;
        ExclusionCube without{};
        test::ReferenceMark(m.trialGrid, without);
        for (int d = 1; d <= kSide; ++d) {
            if (without.IsExcluded(d, c, 0)) continue;
            m.trialGrid[c][0] = static_cast<Byte>(d);
            if (level == Level::Easy) {
                m.SolveEasy();
            } else {
                m.SolveEasyPlus();
            }
            int sum = 0;
            for (const auto& column : m.solveGrid) {
                for (const Byte cell : column) sum += cell;
            }
            if (sum != 405) continue;
            m.ValidateSolvedGrid();
            if (!result.stopped) {
                result = {true, m.invalidSolution, c, m.trialGrid, m.solveGrid, false};
                if (result.invalid == 0) return result;
            } else if (m.invalidSolution == 0) {
                result.laterValid = true;
                return result;
            }
        }
        m.trialGrid[c][0] = generated;
    }
    return result;
}

// Random attempts of both levels, each tested by the probe and by the plain
// transcription above: the same attempts are accepted, with the same puzzle,
// probed column and solution. The attempts include the kinds where the
// probe's shortcuts have an edge: probes after a failed one (the generated
// puzzle skipped), a first 405 that is invalid, and one followed by a valid
// grid, where a stopped run has to be replayed to be found.
TEST_F(AcceptanceTest, ShortcutsDecideEveryAttemptAsThePlainProbe) {
    for (Level level : {Level::Easy, Level::EasyPlus}) {
        SCOPED_TRACE(level == Level::Easy ? "easy" : "easy-plus");
        SeededRandomSource source(level == Level::Easy ? 11 : 12);
        PuzzleMaker m(source);
        m.level = level;
        int accepted = 0, acceptedAfterFirstProbe = 0, invalid405 = 0, invalidThenValid = 0;
        for (int attempt = 0; attempt < 6000; ++attempt) {
            m.BuildSolutionGrid();
            m.BuildGivenPattern();
            m.TestCandidatePuzzle();
            const bool fast = m.probeFailed == 0 && m.invalidSolution == 0;
            const Grid fastTrial = m.trialGrid, fastSolved = m.solveGrid;
            const int fastCell = m.probeCell;

            const PlainProbe plain = PlainTestCandidatePuzzle(m, level);
            const bool expected = plain.stopped && plain.invalid == 0;
            ASSERT_EQ(fast, expected) << "attempt " << attempt;
            if (expected) {
                ++accepted;
                EXPECT_EQ(fastCell, plain.probeCell) << "attempt " << attempt;
                EXPECT_GRID(fastTrial, plain.trial);
                EXPECT_GRID(fastSolved, plain.solved);
                int firstGiven = 0;
                while (m.givenPattern[firstGiven][0] != 1) ++firstGiven;
                if (plain.probeCell != firstGiven) ++acceptedAfterFirstProbe;
            } else if (plain.stopped) {
                ++invalid405;
                if (plain.laterValid) ++invalidThenValid;
            }
        }
        EXPECT_GT(accepted, 0);
        EXPECT_GT(acceptedAfterFirstProbe, 0);
        EXPECT_GT(invalid405, 0);
        EXPECT_GT(invalidThenValid, 0);
    }
}

TEST(ValidateSolvedGrid, FlagsEveryKindOfFault) {
    const char* const kValid = test::kSolvedGridText;
    // Every row and column holds 1..9 once, but each box repeats digits.
    const char* const kLatinSquare =
        "123456789" "234567891" "345678912"
        "456789123" "567891234" "678912345"
        "789123456" "891234567" "912345678";
    // (0, 0) emptied and (1, 0) raised by the same 5: still adds up to 405.
    const char* const kEmptyCellSum405 =
        ".84678912" "672195348" "198342567"
        "859761423" "426853791" "713924856"
        "961537284" "287419635" "345286179";
    struct Case {
        const char* name;
        Grid grid;
        Byte invalid;
    };
    // Two cells of one box swapped: every box still holds 1..9 and every digit
    // stands nine times, but two columns (or two rows) repeat a digit.
    Grid columnRepeat = GridFromText(kValid);
    std::swap(columnRepeat[0][0], columnRepeat[1][0]);
    Grid rowRepeat = GridFromText(kValid);
    std::swap(rowRepeat[0][0], rowRepeat[0][1]);
    // Rows 2 and 3 swapped, across two bands: every row and column still holds
    // 1..9, but the boxes of bands 0 and 1 hold some digits exactly twice (and
    // none three times, unlike the Latin square).
    Grid boxTwice = GridFromText(kValid);
    for (auto& column : boxTwice) std::swap(column[2], column[3]);
    const Case kCases[] = {
        {"valid grid", GridFromText(kValid), 0},
        {"rows and columns valid, boxes repeat", GridFromText(kLatinSquare), 1},
        {"rows and columns valid, boxes hold a digit exactly twice", boxTwice, 1},
        {"empty cell, sum 405", GridFromText(kEmptyCellSum405), 1},
        {"columns repeat", columnRepeat, 1},
        {"rows repeat", rowRepeat, 1},
        {"empty grid", Grid{}, 1},
    };
    SeededRandomSource random(1);
    PuzzleMaker maker(random);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        for (Byte before : {Byte{0}, Byte{1}}) {
            maker.solveGrid = c.grid;
            maker.invalidSolution = before;
            maker.ValidateSolvedGrid();
            EXPECT_EQ(maker.invalidSolution, c.invalid);
        }
    }
}

}  // namespace
}  // namespace millet
