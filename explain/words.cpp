// SPDX-License-Identifier: MIT
// The sentences made from the tables of texts.
#include "explain/words.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace millet::explain {
namespace {


// Turns solver steps and final outcomes into sentences by filling the patterns of one language's
// table with digits, names and counts. Cell and unit names go into the reasons, and FillStage
// passes the reason on to the patterns for the three hint stages. StepBody then combines the
// reason with those stages, and StepText puts the label in front. Nothing is kept between calls:
// the table is looked up by language and the text is built afresh. Rows, columns and units arrive
// counted from 0 and are raised by one where they are printed as numbers.
std::string N(long long n) { return std::to_string(n); }

// "a", "a and b", "a, b and c" with the table's separators.
std::string JoinList(const std::vector<std::string>& items, const char* separator, const char* last) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // With three items, i = 1 gets `separator` and i = 2 gets `last`; with two, the single gap
        // gets `last`. One item gets neither, and an empty list gives an empty text.
        if (i > 0) text += i + 1 == items.size() ? last : separator;
        text += items[i];
    }
    return text;
}

std::string Join(const std::vector<std::string>& items, const char* separator) {
    return JoinList(items, separator, separator);
}

// No space after a full-width closing bracket: "5（手順 21）があるので".
std::string Tidy(std::string text) {
    // The bracket takes several bytes in UTF-8, so the positions below step by kClose.size()
    // rather than by one character.
    static constexpr std::string_view kClose = "）";
    for (std::size_t at = text.find(kClose); at != std::string::npos; at = text.find(kClose, at + 1)) {
        // A bracket at the very end makes the position equal to text.size(), which compare
        // accepts: it sees an empty piece, finds no match, and nothing is erased. One space at
        // most goes after a bracket.
        if (text.compare(at + kClose.size(), 1, " ") == 0) text.erase(at + kClose.size(), 1);
    }
    return text;
}

// Zero takes the plural pattern, as 2 and above do.
std::string Count(long long n, const char* one, const char* many) { return Fill(n == 1 ? one : many, {N(n)}); }

// The mark after a cited digit: which step placed it, if any.
std::string MarkOf(int step, const Texts& t) { return step == 0 ? t.givenMark : Fill(t.stepMark, {N(step)}); }

std::string HiddenReason(const ExplainedStep& step, Language language) {
    const Texts& t = TextsFor(language);
    const std::string d = N(step.digit);
    const std::string unit = UnitName(UnitOf(step.technique), UnitIndex(step), language);
    // Without rulers there is nothing to list, so this returns before a head would be written with
    // an empty list behind it.
    if (step.rulers.empty()) return Fill(t.hiddenLastEmpty, {d, unit});
    std::vector<std::string> parts;
    for (const Ruler& r : step.rulers) {
        // The digit shown is the step's own, since these rulers are copies of it elsewhere;
        // r.digit is not read here, unlike in NakedReason.
        parts.push_back(Fill(t.hiddenRuler, {d, CellName(r.column, r.row, language), MarkOf(r.step, t),
                                             UnitName(r.kind, r.index, language)}));
    }
    std::string text = Fill(t.hiddenHead, {d, unit});
    text += Fill(t.hiddenRulers, {Join(parts, t.hiddenRulerSeparator)});
    text += step.filledOthers > 0 ? t.hiddenOthersFilled : t.hiddenNoneFilled;
    return text;
}

std::string NakedReason(const ExplainedStep& step, Language language) {
    const Texts& t = TextsFor(language);
    if (step.onlyEmptyIn) {
        return Fill(t.nakedOnlyEmpty, {N(step.digit), UnitName(step.onlyEmptyIn->first, step.onlyEmptyIn->second, language)});
    }
    // The other digits grouped by where they were found: row, column, box.
    std::vector<std::string> groups;
    // The fixed order of kinds sets the order of the groups, however step.rulers is ordered;
    // within a group the digits keep the rulers' order.
    for (const UnitKind kind : {UnitKind::Row, UnitKind::Column, UnitKind::Box}) {
        std::vector<std::string> digits;
        int index = 0;
        for (const Ruler& r : step.rulers) {
            if (r.kind != kind) continue;
            // A given digit stays bare here, whereas MarkOf would add the table's mark for givens.
            digits.push_back(N(r.digit) + (r.step == 0 ? std::string() : Fill(t.stepMark, {N(r.step)})));
            // Overwriting is harmless because the rulers of one kind share an index: the step's
            // cell lies in just one row, one column and one box.
            index = r.index;
        }
        // Without this skip, a kind that has no rulers would be named with the initial index 0, as
        // row 1 for example.
        if (digits.empty()) continue;
        groups.push_back(Fill(t.nakedGroup, {UnitName(kind, index, language),
                                             JoinList(digits, t.listSeparator, t.listLastSeparator)}));
    }
    return Fill(t.naked, {N(step.digit), Join(groups, t.nakedGroupSeparator)});
}

// The kinds of unit the rulers of a hidden single stand in, in the order
// rows, columns, boxes: "行や列".
std::string RulerKinds(const ExplainedStep& step, const Texts& t) {
    std::vector<std::string> kinds;
    for (const UnitKind kind : {UnitKind::Row, UnitKind::Column, UnitKind::Box}) {
        // A kind is named once, however many rulers stand in units of that kind.
        if (std::any_of(step.rulers.begin(), step.rulers.end(), [&](const Ruler& r) { return r.kind == kind; })) {
            // The enum value is the index, so kindNames must be ordered row, column, box.
            kinds.emplace_back(t.kindNames[static_cast<int>(kind)]);
        }
    }
    return Join(kinds, t.kindSeparator);
}

// The other eight digits of a naked single, in digit order: "1・2・4".
std::string RulerDigits(const ExplainedStep& step, const Texts& t) {
    std::vector<Byte> digits;
    for (const Ruler& r : step.rulers) digits.push_back(r.digit);
    std::sort(digits.begin(), digits.end());
    std::vector<std::string> words;
    for (const Byte d : digits) words.push_back(N(d));
    return JoinList(words, t.listSeparator, t.listLastSeparator);
}

// The values a stage's pattern may use: {1} digit, {2} unit, {3} the
// rulers' kinds or digits, {4} the reason, {5} the cell.
std::string FillStage(const char* pattern, const ExplainedStep& step, Language language) {
    // All five values are worked out whether or not the pattern uses them. For a naked single
    // without onlyEmptyIn, {2} is blank, so a pattern used in that case must read well without it.
    const Texts& t = TextsFor(language);
    const bool naked = step.technique == kByNakedSingles;
    const std::string unit =
        naked ? (step.onlyEmptyIn ? UnitName(step.onlyEmptyIn->first, step.onlyEmptyIn->second, language) : "")
              : UnitName(UnitOf(step.technique), UnitIndex(step), language);
    return Tidy(Fill(pattern, {N(step.digit), unit, naked ? RulerDigits(step, t) : RulerKinds(step, t),
                               ReasonText(step, language), CellName(step.column, step.row, language)}));
}

}  // namespace

const char* LevelName(Level level, Language language) {
    return TextsFor(language).levelNames[level == Level::Easy ? 0 : 1];
}

std::string CellName(int column, int row, Language language) {
    // The row fills {1} and the column {2}, the reverse of the parameter order: column 6, row 2
    // gives "row 3, column 7".
    return Fill(TextsFor(language).cell, {N(row + 1), N(column + 1)});
}

std::string UnitName(UnitKind kind, int index, Language language) {
    const Texts& t = TextsFor(language);
    switch (kind) {
        case UnitKind::Row: return Fill(t.row, {N(index + 1)});
        case UnitKind::Column: return Fill(t.column, {N(index + 1)});
        // Boxes go by name, not number, so boxNames must follow BoxOf's order; index 2 is the
        // top-right box.
        case UnitKind::Box: return Fill(t.box, {t.boxNames[index]});
    }
    return "";
}

std::string TechniqueName(Technique technique, Language language) {
    // The technique's value is the index, so the table must keep the order of the Technique enum.
    return TextsFor(language).techniqueNames[technique];
}

std::string ReasonText(const ExplainedStep& step, Language language) {
    return step.technique == kByNakedSingles ? NakedReason(step, language)
                                                          : HiddenReason(step, language);
}

std::string StepLabel(const ExplainedStep& step, Language language) {
    return Fill(TextsFor(language).stepLabel, {N(step.number)});
}

std::string StepBody(const ExplainedStep& step, Language language) {
    // The stage texts are already tidied, but ReasonText comes back raw, so the filled whole is
    // tidied again. The three stages are joined with nothing between them; any spacing has to come
    // from their patterns.
    return Tidy(Fill(TextsFor(language).stepBody,
                     {CellName(step.column, step.row, language), N(step.digit), TechniqueName(step.technique, language),
                      ReasonText(step, language),
                      LookText(step, language) + WhyText(step, language) + CellText(step, language)}));
}

std::string LookText(const ExplainedStep& step, Language language) {
    const Texts& t = TextsFor(language);
    return FillStage(step.technique == kByNakedSingles ? t.lookNaked : t.lookHidden, step, language);
}

std::string WhyText(const ExplainedStep& step, Language language) {
    const Texts& t = TextsFor(language);
    if (step.technique == kByNakedSingles) {
        // This is the same test as in NakedReason, so the pattern and the reason filled into it
        // describe the same case.
        return FillStage(step.onlyEmptyIn ? t.whyNakedOnlyEmpty : t.whyNaked, step, language);
    }
    return FillStage(step.rulers.empty() ? t.whyLastEmpty : t.whyHidden, step, language);
}

std::string CellText(const ExplainedStep& step, Language language) {
    const Texts& t = TextsFor(language);
    return FillStage(step.technique == kByNakedSingles ? t.cellNaked : t.cellHidden, step, language);
}

std::string StepText(const ExplainedStep& step, Language language) {
    return StepLabel(step, language) + TextsFor(language).labelSeparator + StepBody(step, language);
}

std::string EndingText(const Explanation& explanation, Language language) {
    const Texts& t = TextsFor(language);
    switch (explanation.ending) {
        case Ending::Solved:
            return Fill(t.solved, {Count(static_cast<long long>(explanation.steps.size()), t.stepsOne, t.stepsMany)});
        case Ending::Stuck: {
            std::string text = Fill(t.stuck, {LevelName(explanation.level, language),
                                              Count(explanation.emptyLeft, t.cellsOne, t.cellsMany)});
            // Exactly one solution adds no remark; the two conditions cannot both hold.
            if (explanation.solutions == 0) text += t.stuckNoSolution;
            if (explanation.solutions > 1) text += t.stuckManySolutions;
            return text;
        }
        case Ending::Broken:
            // Without a recorded repeat, control falls through to the general text below.
            if (const std::optional<Repeat>& repeat = explanation.repeat) {
                return Fill(t.repeated, {UnitName(repeat->kind, repeat->index, language), N(repeat->digit)});
            }
            return t.broken;
    }
    return "";
}

std::string ResultLabel(const Explanation& explanation, Language language) {
    const Texts& t = TextsFor(language);
    return explanation.ending == Ending::Solved ? t.solutionLine : t.endGridLine;
}

std::string MadePuzzleTitle(std::uint64_t number, Level level, std::uint64_t seed, Language language) {
    // N takes a signed long long, so a seed above 9223372036854775807 would print as negative;
    // std::to_string keeps the unsigned value.
    return Fill(TextsFor(language).madeTitle, {std::to_string(number), LevelName(level, language), std::to_string(seed)});
}

std::string InputPuzzleTitle(std::uint64_t line, Level level, Language language) {
    return Fill(TextsFor(language).inputTitle, {std::to_string(line), LevelName(level, language)});
}

}  // namespace millet::explain
