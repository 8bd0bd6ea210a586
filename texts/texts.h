// SPDX-License-Identifier: MIT
// Every text a user reads, one table per language: the explanations and the
// hint, the printed sheet, the window's captions and messages, the puzzle
// file's messages and the board's descriptions for screen readers. Code
// picks a table; no text is written out in code, nor twice for two
// languages. Plain C++, below every room that speaks.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/board_set.h"
#include "texts/language.h"

namespace millet {

// Every text in one language. Patterns hold {1}, {2}, ...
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

    // The window (ui/): its captions, exactly as given, and its messages.
    const char* windowTitle;
    const char* levelFrame;    // the frame around the level's two options (optionNames)
    const char* createButton;
    const char* quitButton;
    const char* fileMenu;      // with its access key
    const char* openItem;
    const char* saveItem;
    const char* boardName;     // the board's and the palette's names for screen readers
    const char* paletteName;
    const char* printKey;      // after the board's description, where printing is offered
    const char* hintLead;      // before the hint's words in the board's description
    const char* saveFailed;    // the first line of a failed command's message
    const char* openFailed;
    // A file command's reasons, by what the system said.
    const char* reasonNotAFile;      // a folder, pipe or device in place of a file
    const char* reasonNoWrite;       // no permission, saving
    const char* reasonNoRead;        // no permission, opening
    const char* reasonReadOnly;      // a read-only file system
    const char* reasonDiskFull;
    const char* reasonQuota;
    const char* reasonTooLarge;      // past the file size limit
    const char* reasonNameTooLong;
    const char* reasonNoSuchFile;
    const char* reasonNotAFolder;    // a part of the path is no folder
    const char* reasonIsAFolder;
    const char* reasonTooManyLinks;
    const char* reasonInputOutput;
    const char* reasonBusy;
    // The file dialog's filters and the type its list gives a puzzle file.
    const char* puzzleFileFilter;
    const char* allFilesFilter;
    const char* puzzleFileType;
    // Why a puzzle file could not be read (io/puzzle_file.h). {1}: the line;
    // for readEndsEarly {1}: the values a file holds, {2}: those read; for
    // readTooLarge {1}: the largest size read, in bytes.
    const char* readNotAWholeNumber;
    const char* readOutOfRange;
    const char* readEndsEarly;
    const char* readFailed;
    const char* readTooLarge;
    const char* readByteOrderMark;
    // The board's cells and the palette for screen readers (board/play.h).
    const char* cellGiven;        // {1}: the digit
    const char* cellEntry;        // {1}: the digit
    const char* cellEmpty;
    const char* cellDescription;  // {1}: row, {2}: column, {3}: what the cell holds
    const char* cellHintKey;      // after it, once there is a puzzle
    const char* paletteNone;
    const char* paletteChosen;    // {1}: the digit
    // The printed sheet (cli/pdf_sheet.cpp): its font, and patterns with %1,
    // %2, ... for QString::arg.
    const char* sheetFont;             // the face of captions and steps
    const char* sheetSolutions;        // the heading of the solution pages
    const char* sheetCaption;          // under a puzzle; %1: number, %2: level
    const char* sheetSolutionCaption;  // under a solution; %1: number, %2: level, %3: seed
    const char* sheetExplanation;      // a puzzle's steps; %1: number, %2: level, %3: continued or nothing
    const char* sheetContinued;        // in the heading of a page that goes on
    const char* sheetWidestLabel;      // the widest step label of a page, for its column
};

const Texts& TextsFor(Language language);

// `pattern` with each {n} (n from 1 to 9) replaced by the n-th of `values`.
// Messages are whole patterns read at run time rather than pieced together
// inline from literals: pieced together, a message would stand in the
// program in the pieces the compiler copies (8 or 16 bytes at a time), side
// by side, and Debian's package checker reads the seams between pieces as
// misspelt words ("--format qbx nee" beside "eds --output DIR").
std::string Fill(const char* pattern, std::initializer_list<std::string_view> values = {});

}  // namespace millet
