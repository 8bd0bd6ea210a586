// SPDX-License-Identifier: MIT
// The hint's precedence, measured against the solution count of the engine.
#include "explain/hint.h"

#include <optional>
#include <string>

#include "explain/words.h"

namespace millet::explain {
namespace {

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
