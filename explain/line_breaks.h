// SPDX-License-Identifier: MIT
// Where a line of an explanation may break, on the sheet and in the
// window's hint. Japanese is broken by
// the usual rules: never inside a cell name ("9行2列"), a number or a
// bracketed mark ("（手順 12）", "【列の中で一か所】"), never between a digit
// and the particle after it ("3 が"), never before closing
// punctuation or a small kana, never after an opening bracket, and between
// phrases where a phrase ends; English only at spaces, never before a
// number ("row 4", "(step 12)").
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "texts/language.h"

namespace millet::explain {

enum class Break {
    Never,   // the two characters stay on one line
    Inside,  // inside a word: only when no phrase boundary fits the line
    Phrase,  // between phrases, or at a space
};

// For each i in 1..size-1, whether a line may break between text[i - 1]
// and text[i]; entry 0 is Never.
std::vector<Break> BreakOpportunities(const std::u32string& text, Language language);

// A line of a wrapped text: the characters [begin, end).
struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// `text` in lines no wider than `width`, `advances` holding the width of
// each character. A line breaks at the last phrase boundary that fits, or,
// when that would leave it less than two thirds full, at the last place
// inside a word that fits; where nothing fits, it is cut where it is full.
// No line starts or ends with a space.
std::vector<LineSpan> WrapLines(const std::u32string& text, const std::vector<double>& advances, double width,
                                Language language);

// `text` (UTF-32, as the wrapping reads it) in UTF-8 again.
std::string Utf8(const std::u32string& text);

}  // namespace millet::explain
