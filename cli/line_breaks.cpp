// SPDX-License-Identifier: MIT
// The line-breaking rules of the sheet's explanations.
#include "cli/line_breaks.h"

#include <algorithm>
#include <string_view>

namespace millet::cli {
namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsHiragana(char32_t c) { return c >= U'\u3041' && c <= U'\u309F'; }
bool IsKatakana(char32_t c) { return c >= U'\u30A0' && c <= U'\u30FF'; }
bool IsKanji(char32_t c) { return (c >= U'\u4E00' && c <= U'\u9FFF') || c == U'々'; }
bool IsWide(char32_t c) { return IsHiragana(c) || IsKatakana(c) || IsKanji(c) || (c >= U'\u3000' && c <= U'\u303F') || (c >= U'\uFF00' && c <= U'\uFFEF'); }

bool In(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

// No line starts with these: closing brackets and punctuation, the
// prolonged sound mark and the small kana.
constexpr std::u32string_view kNoStart =
    U"。、，．）」』】〕〉》・：；！？ー)]},.:;!?ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ";
// No line ends with these: opening brackets.
constexpr std::u32string_view kNoEnd = U"（「『【〔〈《([{";
// A clause ends after these.
constexpr std::u32string_view kClauseEnd = U"。、）」』】：！？";

// The matching closing bracket of text[open], or npos.
std::size_t Closing(const std::u32string& text, std::size_t open) {
    static constexpr std::u32string_view kOpen = U"（【「(";
    static constexpr std::u32string_view kClose = U"）】」)";
    const std::size_t kind = kOpen.find(text[open]);
    if (kind == std::u32string_view::npos) return std::u32string::npos;
    const std::size_t end = text.find(kClose[kind], open + 1);
    // A bracketed mark is short; a long bracketed text may break inside.
    return end != std::u32string::npos && end - open <= 16 ? end : std::u32string::npos;
}

// Keeps text[from..to] (both included) on one line.
void KeepTogether(std::vector<Break>& breaks, std::size_t from, std::size_t to) {
    for (std::size_t i = from + 1; i <= to && i < breaks.size(); ++i) breaks[i] = Break::Never;
}

// The spans a line never breaks inside: numbers, cell names "9行2列", rows
// "4行目", columns "6列目", counts "17 手順" and "11 マス", short
// bracketed marks, and a number with the mark right after it.
void KeepSpans(const std::u32string& text, std::vector<Break>& breaks) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (const std::size_t end = Closing(text, i); end != std::u32string::npos) KeepTogether(breaks, i, end);
        if (!IsDigit(text[i]) || (i > 0 && IsDigit(text[i - 1]))) continue;
        std::size_t j = i;
        while (j + 1 < n && IsDigit(text[j + 1])) ++j;
        std::size_t end = j;  // the number itself
        if (j + 1 < n && (text[j + 1] == U'行' || text[j + 1] == U'列')) {
            end = j + 1;
            if (end + 1 < n && text[end + 1] == U'目') {
                end += 1;
            } else if (text[j + 1] == U'行' && end + 1 < n && IsDigit(text[end + 1])) {
                std::size_t k = end + 1;
                while (k + 1 < n && IsDigit(text[k + 1])) ++k;
                if (k + 1 < n && text[k + 1] == U'列') end = k + 1;
            }
        } else if (j + 2 < n && text[j + 1] == U' ') {
            const std::u32string_view after(text.data() + j + 2, n - j - 2);
            if (after.starts_with(U"手順")) end = j + 3;
            if (after.starts_with(U"マス")) end = j + 3;
        }
        // A number keeps the mark right after it: "3（手順 1）".
        if (end + 1 < n) {
            if (const std::size_t close = Closing(text, end + 1); close != std::u32string::npos) end = close;
        }
        KeepTogether(breaks, i, end);
    }
}

}  // namespace

std::vector<Break> BreakOpportunities(const std::u32string& text, Language language) {
    const std::size_t n = text.size();
    std::vector<Break> breaks(n, Break::Never);
    for (std::size_t i = 1; i < n; ++i) {
        const char32_t a = text[i - 1], b = text[i];
        if (b == U' ' || In(kNoStart, b) || In(kNoEnd, a)) continue;
        if (a == U' ') {
            // A number stays with the word before it: "row 4", "step 12".
            if (language == Language::English && IsDigit(b)) continue;
            breaks[i] = Break::Phrase;
        } else if (language == Language::English) {
            continue;  // inside a word
        } else if (In(kClauseEnd, a) || In(kNoEnd, b)) {
            breaks[i] = Break::Phrase;
        } else if (IsHiragana(a) && a != U'の' && (IsKanji(b) || IsKatakana(b) || IsDigit(b))) {
            // A particle or an ending, then a new word; "の" binds the
            // words on both sides ("4行目のマス").
            breaks[i] = Break::Phrase;
        } else if (IsWide(a) || IsWide(b)) {
            breaks[i] = Break::Inside;
        }
    }
    KeepSpans(text, breaks);
    return breaks;
}

}  // namespace millet::cli
