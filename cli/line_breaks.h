// SPDX-License-Identifier: MIT
// Where the sheet may break a line of an explanation. Japanese is broken by
// the usual rules: never inside a cell name ("9行2列"), a number or a
// bracketed mark ("（手順 12）", "【列の中で一か所】"), never before closing
// punctuation or a small kana, never after an opening bracket, and between
// phrases where a phrase ends; English only at spaces, never before a
// number ("row 4", "(step 12)").
#pragma once

#include <string>
#include <vector>

#include "explain/language.h"

namespace millet::cli {

enum class Break {
    Never,   // the two characters stay on one line
    Inside,  // inside a word: only when no phrase boundary fits the line
    Phrase,  // between phrases, or at a space
};

// For each i in 1..size-1, whether a line may break between text[i - 1]
// and text[i]; entry 0 is Never.
std::vector<Break> BreakOpportunities(const std::u32string& text, Language language);

}  // namespace millet::cli
