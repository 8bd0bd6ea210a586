// SPDX-License-Identifier: MIT
// The explanations in words: one table of texts per language, and the
// sentences built from them. Code picks a table; no sentence is written out
// twice for two languages.
#pragma once

#include <cstdint>
#include <string>

#include "explain/explanation.h"
#include "explain/language.h"

namespace millet::explain {

// Every text of the explanations in one language. Patterns hold {1}, {2}, ...
// where Fill puts its values, so each language keeps its own word order; a
// pattern may leave values out.
struct Texts {
    const char* levelNames[2];  // by Level
    const char* boxNames[kSide];  // left to right and then down
    const char* row;              // {1}: the row's number
    const char* column;           // {1}: the column's number
    const char* box;              // {1}: the box's name
    const char* cell;             // {1}: row, {2}: column
    const char* givenMark;        // after a cited digit that was there from the start
    const char* stepMark;         // after a cited digit placed by step {1}
    const char* techniqueNames[4];  // by Technique
    const char* stepLabel;          // {1}: the step's number
    const char* labelSeparator;     // between the label and the step's text on one line
    // {1}: cell, {2}: digit, {3}: technique, {4}: reason, {5}: the hint's
    // three stages one after another
    const char* stepBody;
    // Hidden singles. {1}: digit, {2}: unit.
    const char* hiddenHead;
    const char* hiddenLastEmpty;  // the unit's other cells are all filled; {1}, {2} as above
    const char* hiddenRuler;  // {1}: digit, {2}: its cell, {3}: its mark, {4}: the unit it rules out
    const char* hiddenRulerSeparator;
    const char* hiddenRulers;        // {1}: the rulers, joined
    const char* hiddenOthersFilled;  // after the rulers, when other cells are filled
    const char* hiddenNoneFilled;    // after the rulers, when none are
    // Naked singles. {1}: digit, {2}: the groups.
    const char* naked;
    const char* nakedGroup;  // {1}: unit, {2}: the digits it holds
    const char* nakedGroupSeparator;
    const char* nakedOnlyEmpty;  // the unit {2} has every other cell filled; {1}: digit
    const char* listSeparator;      // between digits of a group
    const char* listLastSeparator;  // before the last of them
    // Endings.
    const char* stepsOne;   // {1}: 1
    const char* stepsMany;  // {1}: a number of steps
    const char* cellsOne;
    const char* cellsMany;
    const char* solved;  // {1}: the steps
    const char* stuck;   // {1}: the level's name, {2}: the cells left
    const char* stuckNoSolution;     // after stuck, when the puzzle has no solution
    const char* stuckManySolutions;  // after stuck, when it has more than one
    const char* repeated;  // the puzzle repeats a digit; {1}: the unit, {2}: the digit
    const char* broken;
    const char* solutionLine;  // before the solver's grid as a line
    const char* endGridLine;   // the same when it is not solved
    const char* titleSeparator;  // between a title and the puzzle as a line
    // Titles. {1}: number, {2}: level, {3}: seed; {1}: input line, {2}: level.
    const char* madeTitle;
    const char* inputTitle;
    // The window's hint (explain/hint.h).
    const char* optionNames[2];  // the window's captions of the levels, by Level
    const char* hintTitle;
    const char* hintWrongEntry;  // {1}: cell, {2}: the digit entered
    const char* hintEntriesNoSolution;  // the entries leave the board with no solution
    const char* hintRepeatedEntry;  // {1}, {2} as above; {3}: the unit where the digit is twice
    const char* hintDone;
    const char* hintStuck;       // {1}: the chosen level's caption
    const char* hintOtherLevel;  // after hintStuck; {1}: the other level's caption
    const char* hintNoLevel;     // after hintStuck, when neither level goes on
    const char* hintNeedsGivens;  // after hintStuck instead, when the puzzle has more than one solution
    const char* hintNoSolution;
    const char* hintManySolutions;  // before the rest
    const char* hintUndecided;      // before the rest, when the search ran out of time
    // A pupil's page: the sheet's puzzle pages and the window's print.
    const char* pupilHeading;  // over the puzzles
    const char* pupilName;     // before the line for the pupil's name
    const char* pupilDate;     // before the line for the date
    const char* rule;          // the puzzle's rule in one short sentence
    const char* hintNoPuzzle;       // H before the board shows a puzzle
    // The hint's stages of a step: where to look, why, and the cell. {1}:
    // digit, {2}: the unit, {3}: the kinds of unit the ruling digits stand in
    // (hidden singles) or those digits (naked singles), {4}: the reason as
    // the explanation gives it, {5}: the cell.
    const char* lookHidden;
    const char* lookNaked;
    const char* whyHidden;
    const char* whyLastEmpty;
    const char* whyNaked;
    const char* whyNakedOnlyEmpty;
    const char* cellHidden;
    const char* cellNaked;
    const char* kindNames[3];  // by UnitKind, for {3} of whyHidden
    const char* kindSeparator;
    // The marks in words, for screen readers. {1}: what is marked.
    const char* marksShaded;
    const char* marksDigits;
    const char* marksRuledOut;
    const char* marksTarget;
    const char* marksWrong;
    const char* marksSeparator;  // between cells
};

const Texts& TextsFor(Language language);

// `pattern` with each {n} (n from 1 to 9) replaced by the n-th of `values`.
std::string Fill(const char* pattern, std::initializer_list<std::string> values);

const char* LevelName(Level level, Language language);
// "row 3, column 7" or "3行7列".
std::string CellName(int column, int row, Language language);
// "row 3", "column 2", "the top-left box"; "3行目", "2列目", "上段左のブロック".
std::string UnitName(UnitKind kind, int index, Language language);
// The technique's short name, e.g. "hidden single in a box" or "ブロックで一か所".
std::string TechniqueName(Technique technique, Language language);
// One step on one line, without a newline: "Step 4: 5 at row 3, column 7
// [hidden single in a box] 5 can go nowhere else in the top-right box: ...".
std::string StepText(const ExplainedStep& step, Language language);
// StepText in two parts: "Step 4:" and the rest.
std::string StepLabel(const ExplainedStep& step, Language language);
std::string StepBody(const ExplainedStep& step, Language language);
// The reason alone, the part of StepText after the technique.
std::string ReasonText(const ExplainedStep& step, Language language);
// The hint's three stages of a step: where to look, why, and the cell.
std::string LookText(const ExplainedStep& step, Language language);
std::string WhyText(const ExplainedStep& step, Language language);
std::string CellText(const ExplainedStep& step, Language language);
// The last line: solved, or where the level stops, or the repeated digits.
std::string EndingText(const Explanation& explanation, Language language);
// The label of the solver's grid as a line, by how it ended.
std::string ResultLabel(const Explanation& explanation, Language language);

// "Puzzle 2 (easy, seed 8)" / "問題 2(簡単、シード 8)", for a made puzzle.
std::string MadePuzzleTitle(std::uint64_t number, Level level, std::uint64_t seed, Language language);
// "Puzzle on line 3 (easy)" / "3 行目の問題(簡単)", for a puzzle read from input.
std::string InputPuzzleTitle(std::uint64_t line, Level level, Language language);

}  // namespace millet::explain
