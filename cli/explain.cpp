// SPDX-License-Identifier: MIT
// The --explain mode of millet-gen: the steps and their reasons.
#include "cli/explain.h"

#include <ostream>

#include "cli/output.h"
#include "explain/words.h"
#include "texts/texts.h"

namespace millet::cli {

std::string ExplanationText(const explain::Explanation& explanation, const std::string& title, Language language) {
    std::string text = title + TextsFor(language).titleSeparator + GridLine(explanation.puzzle) + "\n";
    // With no steps the loop adds nothing; the title, ending and result lines still come out.
    for (const explain::ExplainedStep& step : explanation.steps) text += explain::StepText(step, language) + "\n";
    text += explain::EndingText(explanation, language) + "\n";
    // The second newline leaves the blank line that parts this explanation from the next in a
    // stream.
    text += explain::ResultLabel(explanation, language) + GridLine(explanation.result) + "\n\n";
    return text;
}

RateTotals ExplainStream(const ReadBytes& read, std::ostream& out, std::ostream& err, Level level,
                         Language language, explain::StepOrder order) {
    // ForEachPuzzleLine supplies each grid with its line number and returns the totals; the lambda
    // only builds the whole text and writes it. The level goes into both the explanation and its
    // title.
    return ForEachPuzzleLine(read, out, err, [&](const Grid& puzzle, std::uint64_t line) {
        out << ExplanationText(explain::Explain(puzzle, level, order), explain::InputPuzzleTitle(line, level, language),
                               language);
    });
}

}  // namespace millet::cli
