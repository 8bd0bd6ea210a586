// SPDX-License-Identifier: MIT
// The sheet's line breaks, on short texts: where a break may fall, where it
// never does, and which places are phrase boundaries.
#include "cli/line_breaks.h"

#include <gtest/gtest.h>

#include <string>

namespace millet::cli {
namespace {

// The text with its break opportunities marked: "|" a phrase boundary, "~"
// a place inside a word.
std::u32string Marked(const std::u32string& text, Language language) {
    // Entry i speaks of the place just before character i, since its mark is added ahead of that
    // character. The loop reads one entry per character, so the result must be at least as long as
    // the text.
    const std::vector<Break> breaks = BreakOpportunities(text, language);
    std::u32string marked;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (breaks[i] == Break::Phrase) marked += U'|';
        if (breaks[i] == Break::Inside) marked += U'~';
        marked += text[i];
    }
    return marked;
}

// Covers characters up to U+FFFF in one to three bytes, which is enough for the texts of these
// cases.
std::string Utf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // For と, U+3068, the three bytes come out as E3 81 A8: the top four bits, the middle
            // six and the low six.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Each expected string is the text itself with marks put in, so a case also pins the places
// without a mark: in 9行12列~と|4行目 nothing may break between 9 and 行.
TEST(LineBreaks, FollowTheUsualRules) {
    const struct Case {
        const char* name;
        std::u32string text;
        Language language;
        std::u32string marked;
    } cases[] = {
        {"a cell name, a row and a column stay whole", U"9行12列と4行目と6列目", Language::Japanese,
         U"9行12列~と|4行目~と|6列目"},
        {"a number keeps its step mark, which stays whole", U"に 3（手順 12）がある", Language::Japanese,
         U"に |3（手順 12）|が~あ~る"},
        {"no line starts with closing punctuation or a small kana", U"入る。ちょっと、", Language::Japanese,
         U"入~る。|ちょっ~と、"},
        {"no line ends with an opening bracket", U"入る「マス」", Language::Japanese, U"入~る|「マス」"},
        {"a count stays whole", U"完成です。17 手順で", Language::Japanese, U"完~成~で~す。|17 手順~で"},
        {"the words of a technique stay whole", U"す。【ブロックの中で一か所】上段", Language::Japanese,
         U"す。|【ブロックの中で一か所】|上~段"},
        {"a particle ends a phrase, but の binds", U"上段中央のブロックで 3 が入る", Language::Japanese,
         U"上~段~中~央~の~ブ~ロッ~ク~で |3 |が|入~る"},
        {"English breaks at spaces, never before a number", U"the 4 at row 4 (step 12) rules out", Language::English,
         U"the 4 |at |row 4 |(step 12) |rules |out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Different characters give different bytes here, so comparing the UTF-8 forms is as
        // strict as comparing the char32_t strings.
        EXPECT_EQ(Utf8(Marked(c.text, c.language)), Utf8(c.marked));
    }
}

}  // namespace
}  // namespace millet::cli
