// SPDX-License-Identifier: MIT
// The line-breaking rules of the sheet's explanations.
#include "explain/line_breaks.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace millet::explain {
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

bool IsLatin(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }

// The spans a line never breaks inside: numbers, cell names "9行2列", rows
// "4行目", columns "6列目", counts "17 手順" and "11 マス", short
// bracketed marks, a number with the mark right after it, and a key's name
// with the word after it ("Delete キー").
void KeepSpans(const std::u32string& text, std::vector<Break>& breaks) {
    const std::size_t n = text.size();
    static constexpr std::u32string_view kKey = U" キー";
    for (std::size_t at = text.find(kKey); at != std::u32string::npos; at = text.find(kKey, at + 1)) {
        std::size_t word = at;
        while (word > 0 && IsLatin(text[word - 1])) --word;
        if (word < at) KeepTogether(breaks, word, at + kKey.size() - 1);
    }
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
            if (after.starts_with(U"手")) end = after.starts_with(U"手順") ? j + 3 : j + 2;
            if (after.starts_with(U"マス")) end = j + 3;
        }
        // A number keeps the mark right after it: "3（手順 1）".
        if (end + 1 < n) {
            if (const std::size_t close = Closing(text, end + 1); close != std::u32string::npos) end = close;
        }
        // A digit keeps the particle after it: "3 が", "1（手順 7）が".
        if (end == j || text[end] == U'）') {
            if (end + 2 < n && text[end + 1] == U' ' && IsHiragana(text[end + 2])) {
                end += 2;
            } else if (end + 1 < n && text[end] == U'）' && IsHiragana(text[end + 1])) {
                end += 1;
            }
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

std::vector<LineSpan> WrapLines(const std::u32string& text, const std::vector<double>& advances, double width,
                                Language language) {
    const std::vector<Break> breaks = BreakOpportunities(text, language);
    const std::size_t n = text.size();
    std::vector<double> x(n + 1, 0);  // x[i]: the width of text[0..i)
    for (std::size_t i = 0; i < n && i < advances.size(); ++i) x[i + 1] = x[i] + advances[i];
    std::vector<LineSpan> lines;
    std::size_t start = 0;
    while (start < n) {
        while (start < n && text[start] == U' ') ++start;
        if (start == n) break;
        std::size_t end = n;
        if (x[end] - x[start] > width) {
            std::size_t phrase = 0, inside = 0;
            double phraseWidth = 0;
            for (std::size_t i = start + 1; i < n; ++i) {
                std::size_t trimmed = i;  // a space at the break is not on the line
                while (trimmed > start && text[trimmed - 1] == U' ') --trimmed;
                if (x[trimmed] - x[start] > width) break;
                if (breaks[i] == Break::Phrase) {
                    phrase = i;
                    phraseWidth = x[trimmed] - x[start];
                }
                if (breaks[i] != Break::Never) inside = i;
            }
            if (phrase != 0 && (phraseWidth >= width * 2 / 3 || inside == 0)) {
                end = phrase;
            } else if (inside != 0) {
                end = inside;
            } else {
                end = start + 1;
                while (end < n && x[end + 1] - x[start] <= width) ++end;
            }
        }
        std::size_t last = end;
        while (last > start && text[last - 1] == U' ') --last;
        lines.push_back({start, last});
        start = end;
    }
    return lines;
}

std::string Utf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace millet::explain
