// SPDX-License-Identifier: MIT
// The explanations in words: the sentences built from the tables of texts
// (texts/texts.h), one per language. Code picks a table; no sentence is
// written out twice for two languages.
#pragma once

#include <cstdint>
#include <string>

#include "explain/explanation.h"
#include "texts/language.h"
#include "texts/texts.h"

namespace millet::explain {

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
