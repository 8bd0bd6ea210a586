// SPDX-License-Identifier: MIT
// The --explain mode of millet-gen: the explanations of explain/ as lines of
// text, for made puzzles and for puzzles read from standard input.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/options.h"
#include "cli/rate.h"
#include "explain/explanation.h"

namespace millet::cli {

// The whole explanation for the text output: `title` and the puzzle line,
// one line a step, the ending, the solver's grid as a line, and an empty
// line after.
std::string ExplanationText(const explain::Explanation& explanation, const std::string& title, Language language);

// Explains every puzzle line of the input, in `order`, (read as RateStream reads it: blank
// lines skipped, a malformed line reported on `err` with its number and the
// run going on) to `out`, each titled by its line number. `rated` counts the
// puzzles explained; a failed read ends the run with readError set.
RateTotals ExplainStream(const ReadBytes& read, std::ostream& out, std::ostream& err, Level level,
                         Language language, explain::StepOrder order = explain::StepOrder::Pupil);

// The order of the steps the options ask for.
inline explain::StepOrder OrderOf(const Options& options) {
    return options.solverOrder ? explain::StepOrder::Solver : explain::StepOrder::Pupil;
}

}  // namespace millet::cli
