// SPDX-License-Identifier: MIT
// The line reader: the lines a plain split at line feeds gives, whatever
// pieces the input comes in, with CR LF ends, blank lines, a byte-order mark
// at the start only, long lines kept in part but counted whole, and a failed
// read said as such.
#include "io/line_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/text_input.h"

namespace millet {
namespace {

using test::FromText;

struct Seen {
    std::uint64_t number, length;
    std::string text;
    bool blank;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> ReadAll(LineReader& reader) {
    std::vector<Seen> lines;
    InputLine line;
    while (reader.Next(line)) lines.push_back({line.number, line.length, std::string(line.text), line.blank});
    return lines;
}

TEST(LineReader, GivesTheLinesOfAnyInputInAnyPieces) {
    const std::string kLong(LineReader::kKept + 5, '7');
    struct Case {
        const char* name;
        std::string input;
        std::vector<Seen> lines;
    };
    const Case cases[] = {
        {"nothing", "", {}},
        {"one line without a line end", "abc", {{1, 3, "abc", false}}},
        {"LF and CR LF ends", "ab\ncd\r\nef\n", {{1, 2, "ab", false}, {2, 2, "cd", false}, {3, 2, "ef", false}}},
        {"blank lines: empty, spaces and tabs, a CR alone", "\n \t\n\r\nx\n",
         {{1, 0, "", true}, {2, 2, " \t", true}, {3, 0, "", true}, {4, 1, "x", false}}},
        {"a CR inside a line stays", "a\rb\n", {{1, 3, "a\rb", false}}},
        {"a byte-order mark at the start is skipped, elsewhere kept", "\xEF\xBB\xBF" "a\n\xEF\xBB\xBF" "b\n",
         {{1, 1, "a", false}, {2, 4, "\xEF\xBB\xBF" "b", false}}},
        {"a byte-order mark alone", "\xEF\xBB\xBF", {}},
        {"part of a byte-order mark is text", "\xEF\xBB" "a", {{1, 3, "\xEF\xBB" "a", false}}},
        {"a long line: its start kept, its length whole", kLong + "\r\nz",
         {{1, kLong.size(), kLong.substr(0, LineReader::kKept), false}, {2, 1, "z", false}}},
    };
    for (const Case& c : cases) {
        for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{1} << 20}) {
            SCOPED_TRACE(testing::Message() << c.name << ", pieces of " << piece);
            LineReader reader(FromText(c.input, piece));
            EXPECT_EQ(ReadAll(reader), c.lines);
            EXPECT_EQ(reader.Error(), 0);
        }
    }
}

// A failed read ends the lines: the unfinished last line is not given, and
// the reader says why.
TEST(LineReader, AFailedReadEndsTheLinesWithItsReason) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{4096}}) {
        SCOPED_TRACE(piece);
        LineReader reader(FromText("ab\ncd", piece, EIO));
        const std::vector<Seen> expected{{1, 2, "ab", false}};
        EXPECT_EQ(ReadAll(reader), expected);
        EXPECT_EQ(reader.Error(), EIO);
    }
    LineReader empty(FromText("", 1, EISDIR));
    InputLine line;
    EXPECT_FALSE(empty.Next(line));
    EXPECT_EQ(empty.Error(), EISDIR);
}

}  // namespace
}  // namespace millet
