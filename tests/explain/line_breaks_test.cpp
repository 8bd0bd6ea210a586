// SPDX-License-Identifier: MIT
// The explanations' line breaks, on short texts: where a break may fall,
// where it never does, and which places are phrase boundaries; and lines
// wrapped by them.
#include "explain/line_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace millet::explain {
namespace {

// The text with its break opportunities marked: "|" a phrase boundary, "~"
// a place inside a word.
std::u32string Marked(const std::u32string& text, Language language) {
    // Entry i speaks of the place just before text[i], so the loop below needs at least one entry
    // per code point. The place after the last character is never shown.
    const std::vector<Break> breaks = BreakOpportunities(text, language);
    std::u32string marked;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A place with any other value stays bare, so the marked text also states where a break is
        // forbidden: in "入~る。" nothing may part る from its full stop.
        if (breaks[i] == Break::Phrase) marked += U'|';
        if (breaks[i] == Break::Inside) marked += U'~';
        marked += text[i];
    }
    return marked;
}

// The wrapped lines go back to UTF-8 whole, in every length of sequence:
// the page hands on whatever the hint's words hold.
TEST(LineBreaks, Utf8WritesEveryLengthOfSequence) {
    // The rows sit on the edges where the sequence length changes: U+07FF is the last of two bytes
    // and U+0800 the first of three, U+FFFF the last of three and U+10000 the first of four. One
    // expected literal is split before its 6 because a hex escape takes in every hex digit that
    // follows it.
    const struct {
        std::u32string text;
        std::string utf8;
    } kCases[] = {
        {U"", ""},
        {U"a 1\n", "a 1\n"},
        {U"\u00E9", "\xC3\xA9"},
        {U"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80"},
        {U"4行6列", "4\xE8\xA1\x8C" "6\xE5\x88\x97"},
        {U"\uFFFF\U00010000\U0001F600", "\xEF\xBF\xBF\xF0\x90\x80\x80\xF0\x9F\x98\x80"},
    };
    for (const auto& c : kCases) EXPECT_EQ(Utf8(c.text), c.utf8);
}

TEST(LineBreaks, FollowTheUsualRules) {
    const struct Case {
        const char* name;
        std::u32string text;
        Language language;
        // Holds the whole text with its marks, so a missing, extra or wrong kind of mark fails the
        // case.
        std::u32string marked;
    } cases[] = {
        {"a cell name, a row and a column stay whole", U"9行12列と4行目と6列目", Language::Japanese,
         U"9行12列~と|4行目~と|6列目"},
        {"a number keeps its step mark, which stays whole, and the particle after", U"に 3（手順 12）がある",
         Language::Japanese, U"に |3（手順 12）が~あ~る"},
        {"no line starts with closing punctuation or a small kana", U"入る。ちょっと、", Language::Japanese,
         U"入~る。|ちょっ~と、"},
        {"no line ends with an opening bracket", U"入る「マス」", Language::Japanese, U"入~る|「マス」"},
        {"a count stays whole", U"完成です。17 手順で", Language::Japanese, U"完~成~で~す。|17 手順~で"},
        {"a count of moves too", U"完成です。48 手で", Language::Japanese, U"完~成~で~す。|48 手~で"},
        {"the words of a technique stay whole", U"す。【ブロックの中で一か所】上段", Language::Japanese,
         U"す。|【ブロックの中で一か所】|上~段"},
        {"a particle ends a phrase, but の binds; a digit keeps its particle", U"上段中央のブロックで 3 が入る",
         Language::Japanese, U"上~段~中~央~の~ブ~ロッ~ク~で |3 が|入~る"},
        {"a key's name keeps the word after it", U"右クリックか Delete キーで消して", Language::JapaneseKids,
         U"右~ク~リッ~ク~か |Delete キー~で|消~し~て"},
        {"English breaks at spaces, never before a number", U"the 4 at row 4 (step 12) rules out", Language::English,
         U"the 4 |at |row 4 |(step 12) |rules |out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8(Marked(c.text, c.language)), Utf8(c.marked));
    }
}

// Every character one unit wide, ten to a line.
TEST(LineBreaks, WrapAtPhrasesAndInsideWordsOnlyWhenNeeded) {
    const struct Case {
        const char* name;
        std::u32string text;
        Language language;
        // Expected lines, without the space at a break. "上段中央のブロックで" is exactly ten wide, so the
        // space after it does not count against the limit. In the English case "row 4 rules" would
        // be eleven wide, so "row 4" stands alone.
        std::vector<std::u32string> lines;
    } cases[] = {
        {"a line that fits", U"入るのはここ", Language::Japanese, {U"入るのはここ"}},
        {"at a phrase boundary", U"上段中央のブロックで 3 が入ります。", Language::Japanese,
         {U"上段中央のブロックで", U"3 が入ります。"}},
        {"a cell name goes whole to the next line", U"ほかの数字は、12行34列に", Language::Japanese,
         {U"ほかの数字は、", U"12行34列に"}},
        {"inside a word when a phrase would leave the line too short", U"あ、いうえおかきくけこさしすせそ",
         Language::Japanese, {U"あ、いうえおかきくけ", U"こさしすせそ"}},
        {"English at spaces, the spaces dropped", U"the 4 at row 4 rules out", Language::English,
         {U"the 4 at", U"row 4", U"rules out"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::u32string> lines;
        for (const LineSpan& line : WrapLines(c.text, std::vector<double>(c.text.size(), 1.0), 10, c.language)) {
            // The span is half open, and spans need not touch: the English case gives 0 to 8, 9 to
            // 14 and 15 to 24, with the dropped spaces at 8 and 14.
            lines.push_back(c.text.substr(line.begin, line.end - line.begin));
        }
        // Whole vectors are compared, so a wrong number of lines fails too, and UTF-8 strings keep
        // the failure message readable.
        std::vector<std::string> got, expected;
        for (const auto& l : lines) got.push_back(Utf8(l));
        for (const auto& l : c.lines) expected.push_back(Utf8(l));
        EXPECT_EQ(got, expected);
    }
}

}  // namespace
}  // namespace millet::explain
