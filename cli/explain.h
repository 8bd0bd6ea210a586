// SPDX-License-Identifier: MIT
// Explaining a puzzle step by step: the digits the chosen level's solver
// places, in its own order, each with the reason it had, in words a beginner
// reads. The steps come from the solver's log (solver/solve_log.h); the
// reasons are worked out here from the grid as it stood when the step's pass
// began, which is all the solver looked at.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/rate.h"
#include "solver/puzzle_maker.h"

namespace millet::cli {

enum class UnitKind { Row, Column, Box };

// The box (0..8, left to right and then down) that holds (column, row).
int BoxOf(int column, int row);
// Whether (column, row) lies in row, column or box `index`.
bool InUnit(UnitKind kind, int index, int column, int row);

// A filled cell that rules a digit out. For a hidden single: a digit of the
// same value whose row, column or box (`kind`, `index`) covers other cells of
// the target's unit. For a naked single: one of the other eight digits, found
// in the target's row, column or box (`kind`, `index`).
struct Ruler {
    UnitKind kind = UnitKind::Row;
    int index = 0;  // row, column, or box (0..8, left to right and then down)
    int column = 0;
    int row = 0;
    Byte digit = 0;
    int step = 0;  // 0: a given; otherwise the number of the step that placed it
};

struct ExplainedStep {
    int number = 0;  // from 1
    PuzzleMaker::Technique technique = PuzzleMaker::kByBoxes;
    int column = 0;
    int row = 0;
    Byte digit = 0;
    int pass = 0;  // the solver's pass; the reason holds on the grid as that pass began
    // Hidden singles: the fewest cells holding the digit whose lines and boxes
    // cover the unit's other empty cells, in the order rows, columns, boxes.
    // Naked singles: the other eight digits, each where it was first found
    // (the target's row, then its column, then its box), in digit order.
    std::vector<Ruler> rulers;
    int filledOthers = 0;  // hidden singles: other cells of the unit already filled
};

enum class Ending {
    Solved,  // every cell filled, a valid grid
    Stuck,   // the level's techniques left cells empty
    Broken,  // every cell filled, but some digit repeats (the puzzle has no solution)
};

struct Explanation {
    Level level = Level::Easy;
    Grid puzzle{};
    Grid result{};  // the solver's grid
    std::vector<ExplainedStep> steps;
    Ending ending = Ending::Stuck;
    int emptyLeft = 0;
};

// Runs the level's solver on `puzzle` with a log and explains every step.
// Throws std::logic_error if a step cannot be explained from the grid its
// pass saw, which would mean the solver and this explanation disagree.
Explanation Explain(const Grid& puzzle, Level level);

// "row 3, column 7" or "3行7列".
std::string CellName(int column, int row, Language language);
// The technique's short name, e.g. "hidden single in a box" or "ブロックで一か所".
std::string TechniqueName(PuzzleMaker::Technique technique, Language language);
// One step on one line, without a newline: "Step 4: 5 at row 3, column 7
// [hidden single in a box] 5 can go nowhere else in the top-right box: ...".
std::string StepText(const ExplainedStep& step, Language language);
// StepText in two parts: "Step 4:" and the rest.
std::string StepLabel(const ExplainedStep& step, Language language);
std::string StepBody(const ExplainedStep& step, Language language);
// The reason alone, the part of StepText after the technique.
std::string ReasonText(const ExplainedStep& step, Language language);
// The last line: solved, or where the level stops, or the repeated digits.
std::string EndingText(const Explanation& explanation, Language language);

// The whole explanation for the text output: `title` and the puzzle line,
// one line a step, the ending, the solver's grid as a line, and an empty
// line after.
std::string ExplanationText(const Explanation& explanation, const std::string& title, Language language);

// "Puzzle 2 (easy, seed 8)" / "問題 2(簡単、シード 8)", for a made puzzle.
std::string MadePuzzleTitle(std::uint64_t number, Level level, std::uint64_t seed, Language language);
// "Puzzle on line 3 (easy)" / "3 行目の問題(簡単)", for a puzzle read from input.
std::string InputPuzzleTitle(std::uint64_t line, Level level, Language language);

// Explains every puzzle line of the input (read as RateStream reads it: blank
// lines skipped, a malformed line reported on `err` with its number and the
// run going on) to `out`, each titled by its line number. `rated` counts the
// puzzles explained; a failed read ends the run with readError set.
RateTotals ExplainStream(const ReadBytes& read, std::ostream& out, std::ostream& err, Level level,
                         Language language);

}  // namespace millet::cli
