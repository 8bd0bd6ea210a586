// SPDX-License-Identifier: MIT
// The puzzle file on its own: the bytes the writer produces, what the reader
// accepts and refuses, and that a failed read hands back nothing.
#include "io/puzzle_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/grid_text.h"

namespace millet {
namespace {

using test::GridFromText;

using test::FileBytes;

// The board stored in tests/io/data/small_board.qbx: givens 3 at (0, 0),
// 5 at (4, 0) and 9 at (8, 8); entries 7 at (0, 1) and 2 at (6, 4).
PuzzleFileValues SmallBoard() {
    PuzzleFileValues board;
    board.fileHeader = 1;
    // The grids are indexed [column][row] while the text runs row by row, so the 7 that opens the
    // second row is cell (0, 1).
    board.boardDigits = GridFromText(
        "3...5...." "7........" "........." "........." "......2.."
        "........." "........." "........." "........9");
    // Set for givens and entries alike: five cells, the same five that hold a digit above.
    board.boardFilled = GridFromText(
        "1...1...." "1........" "........." "........." "......1.."
        "........." "........." "........." "........1");
    // Set for the three givens only. The entries 7 and 2 stay clear here, which is all that tells
    // them from givens in the file.
    board.boardGiven = GridFromText(
        "1...1...." "........." "........." "........." "........."
        "........." "........." "........." "........1");
    return board;
}

// Values that cover every byte: the reader stores whatever 0..255 it finds.
PuzzleFileValues OddBoard() {
    PuzzleFileValues board;
    board.fileHeader = 255;
    int v = 0;
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            // The increment belongs to this line, so the two lines below already see the next v.
            // Cell (0, 0) gets 0 * 7 = 0, then 1 * 13 = 13 and 255 - 1 = 254. At the last cell v
            // reaches 81, so the given value bottoms out at 174 and never goes negative. The byte
            // checks in WritesArraysAsTheyStandWithoutLeadingZeros depend on this order.
            board.boardDigits[c][r] = static_cast<Byte>(v++ * 7 % 256);
            board.boardFilled[c][r] = static_cast<Byte>(v * 13 % 256);
            board.boardGiven[c][r] = static_cast<Byte>(255 - v);
        }
    return board;
}

// The stream is gone once this returns, so callers work only with what the result itself carries.
PuzzleReadResult ReadText(const std::string& text) {
    std::istringstream in(text);
    return ReadPuzzleFile(in);
}

// The header comes as its own argument so that a caller can name the expected one directly. EXPECT
// rather than ASSERT lets all four parts be compared even when an early one differs.
void ExpectSameValues(const PuzzleFileValues& values, const PuzzleFileValues& board, Byte header) {
    EXPECT_EQ(values.fileHeader, header);
    EXPECT_EQ(values.boardDigits, board.boardDigits);
    EXPECT_EQ(values.boardFilled, board.boardFilled);
    EXPECT_EQ(values.boardGiven, board.boardGiven);
}

// The 244 values of `board` in file order, each followed by `separator`
// except the last.
std::string ValuesJoined(const PuzzleFileValues& board, const std::string& separator) {
    // The header plus 81 cells of three values gives 1 + 243 = 244. Rows are the outer loop
    // although the column is the first index; swapping the loops would transpose the board. With
    // "," the small board starts 1,3,1,1,0,0,0.
    std::string text = std::to_string(board.fileHeader);
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            for (Byte v : {board.boardDigits[c][r], board.boardFilled[c][r], board.boardGiven[c][r]})
                text += separator + std::to_string(v);
    return text;
}

// The comparison is byte for byte, so the stored file has to keep its CR LF line ends. A
// deliberate change of format means changing the golden file too.
TEST(WritePuzzleFile, SmallBoardMatchesGoldenFile) {
    EXPECT_EQ(PuzzleFileText(SmallBoard()), FileBytes(MILLET_IO_TEST_DATA "/small_board.qbx"));
}

// Only the header is set; the zeros in every cell rest on the default values of PuzzleFileValues.
TEST(WritePuzzleFile, EmptyBoardIsHeaderAndEightyOneEmptyCells) {
    PuzzleFileValues board;
    board.fileHeader = 1;
    std::string expected = "1\r\n";
    for (int i = 0; i < 81; ++i) expected += "0,0,0\r\n";
    EXPECT_EQ(PuzzleFileText(board), expected);
}

TEST(WritePuzzleFile, WritesArraysAsTheyStandWithoutLeadingZeros) {
    const std::string text = PuzzleFileText(OddBoard());
    // 82 lines, each ended by CR LF, only digits and commas in between.
    int lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r') {
            // Ends the test if a CR is the last byte, before the next byte is looked at.
            ASSERT_LT(i + 1, text.size());
            EXPECT_EQ(text[i + 1], '\n');
            ++lines;
            // Steps over the LF just checked. A LF without a CR before it therefore reaches the
            // other branch and fails there.
            ++i;
        } else {
            EXPECT_TRUE((ch >= '0' && ch <= '9') || ch == ',') << "byte " << i;
        }
    }
    EXPECT_EQ(lines, 82);
    EXPECT_EQ(text.substr(0, 5), "255\r\n");
    // Cell (0, 0) holds 0 / 13 / 254; cell (1, 0) holds 7 / 26 / 253.
    EXPECT_EQ(text.substr(5, 20), "0,13,254\r\n7,26,253\r\n");
    // The first cell starts with 0, so both searches land at offset 3, right after the header 255.
    // A first cell written as 00,13,254 would still match the left search but push the right one
    // further on.
    EXPECT_EQ(text.find("\r\n0"), text.find("\r\n0,"));  // no leading zeros
}

TEST(ReadPuzzleFile, RoundTripRestoresEveryByte) {
    for (const PuzzleFileValues& board : {SmallBoard(), OddBoard(), PuzzleFileValues{}}) {
        // The default board in the list also covers a file written with no field set by hand.
        const PuzzleReadResult result = ReadText(PuzzleFileText(board));
        ASSERT_TRUE(result.Ok());
        ExpectSameValues(*result.values, board, board.fileHeader);
    }
}

// Layouts other than the written one that hold the same 244 values.
TEST(ReadPuzzleFile, AcceptsOtherLayoutsOfTheSameValues) {
    const PuzzleFileValues board = SmallBoard();
    // The separator here is a space, a comma and a tab, which must count as one separator and not
    // as empty values.
    std::string loose = "\r\n  \r\n" + ValuesJoined(board, " ,\t");  // leading blank lines, spaces
    std::string paddedZeros = ValuesJoined(board, ",");
    // The header of the small board is the single character 1, so replacing one character swaps
    // exactly that value. The 10001 digits must be judged by their worth, not their count.
    paddedZeros.replace(0, 1, std::string(10000, '0') + "1");  // a long run of digits worth 1
    const struct Case {
        const char* name;
        std::string text;
    } kCases[] = {
        {"golden file", FileBytes(MILLET_IO_TEST_DATA "/small_board.qbx")},
        {"all values on one line", ValuesJoined(board, ",")},
        {"one value per LF line", ValuesJoined(board, "\n")},
        {"one value per CR line", ValuesJoined(board, "\r")},
        {"blank lines between values", ValuesJoined(board, "\r\n\r\n\n")},
        {"comma then line end", ValuesJoined(board, ",\r\n")},
        {"spaces, tabs and leading blank lines", loose},
        {"leading zeros", paddedZeros},
        {"trailing values and text ignored", PuzzleFileText(board) + "9,9,9\r\nnot a number,-1,256"},
        {"text after the separator that ends the last value ignored", ValuesJoined(board, ",") + " x.5"},
        // Each separator character may end the last value.
        {"the last value ended by a tab", ValuesJoined(board, ",") + "\t"},
        {"the last value ended by a space", ValuesJoined(board, ",") + " "},
        {"the last value ended by a comma", ValuesJoined(board, ",") + ",x"},
        {"the last value ended by a CR", ValuesJoined(board, ",") + "\rx"},
        {"the last value ended by a LF", ValuesJoined(board, ",") + "\nx"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const PuzzleReadResult result = ReadText(c.text);
        // The description is streamed only when the assertion fails, so a successful result is
        // never asked for its failure text.
        ASSERT_TRUE(result.Ok()) << DescribeReadFailure(result.failure);
        ExpectSameValues(*result.values, board, 1);
    }
}

TEST(ReadPuzzleFile, AnyHeaderAndRepeatsLoadAsWritten) {
    PuzzleFileValues board = SmallBoard();
    board.fileHeader = 0;
    // The reader checks no puzzle rules. With these changes the top row starts 3,1,1 then 3,1,0
    // then 0,0,1, and each must come back as it stands.
    board.boardDigits[1][0] = 3;  // a second 3 in the top row
    board.boardFilled[1][0] = 1;
    board.boardGiven[2][0] = 1;  // a given flag on an empty cell
    for (Byte header : {0, 2, 255}) {
        board.fileHeader = header;
        const PuzzleReadResult result = ReadText(PuzzleFileText(board));
        ASSERT_TRUE(result.Ok());
        ExpectSameValues(*result.values, board, header);
    }
}

// Each faulty file: the error, the line it names and how many values came
// before it. A failed read never hands back values.
TEST(ReadPuzzleFile, RefusesFaultyFiles) {
    const std::string good = PuzzleFileText(SmallBoard());
    const std::string line3 = good.substr(0, good.find("0,0,0"));  // header and first cell
    const std::string allButLast = good.substr(0, good.rfind("9,1,1")) + "9,1,";
    const struct Case {
        const char* name;
        std::string text;
        PuzzleReadError error;
        int line;
        int valuesRead;
    } kCases[] = {
        {"empty file", "", PuzzleReadError::EndsEarly, 1, 0},
        {"only blank lines", "\r\n\r\n", PuzzleReadError::EndsEarly, 3, 0},
        {"ends after 243 values", allButLast, PuzzleReadError::EndsEarly, 82, 243},
        {"ends after the first cell", line3, PuzzleReadError::EndsEarly, 3, 4},
        {"letter", line3 + "0,a,0\r\n", PuzzleReadError::NotAWholeNumber, 3, 5},
        {"negative", line3 + "-1,0,0\r\n", PuzzleReadError::NotAWholeNumber, 3, 4},
        {"plus sign", line3 + "+1,0,0\r\n", PuzzleReadError::NotAWholeNumber, 3, 4},
        {"fraction", line3 + "1.5,0,0\r\n", PuzzleReadError::NotAWholeNumber, 3, 5},
        {"two values without separator", line3 + "1 2,0,0\r\n", PuzzleReadError::NotAWholeNumber, 3, 5},
        {"empty value between commas", line3 + "1,,0\r\n", PuzzleReadError::NotAWholeNumber, 3, 5},
        {"leading comma", ",1\r\n", PuzzleReadError::NotAWholeNumber, 1, 0},
        {"256", line3 + "0,256,0\r\n", PuzzleReadError::OutOfRange, 3, 5},
        {"header 1000", "1000\r\n", PuzzleReadError::OutOfRange, 1, 0},
        {"long run of digits", line3 + std::string(100000, '9'), PuzzleReadError::OutOfRange, 3, 4},
        {"NUL byte", std::string("1\r\n\0", 4), PuzzleReadError::NotAWholeNumber, 2, 1},
        {"fraction as the last value", good.substr(0, good.size() - 2) + ".7\r\n", PuzzleReadError::NotAWholeNumber,
         82, 243},
        {"letter right after the last value", good.substr(0, good.size() - 2) + "x", PuzzleReadError::NotAWholeNumber,
         82, 243},
        {"byte-order mark", "\xEF\xBB\xBF" + good, PuzzleReadError::ByteOrderMark, 1, 0},
        {"first two bytes of a byte-order mark", "\xEF\xBB" + good, PuzzleReadError::NotAWholeNumber, 1, 0},
        {"byte-order mark after the header", "1\r\n\xEF\xBB\xBF" + good.substr(3), PuzzleReadError::NotAWholeNumber, 2,
         1},
        {"more padding than the bound", std::string(kMaxPuzzleFileBytes, ' ') + "\r\n" + good,
         PuzzleReadError::TooLarge, 2, 0},
        {"padding past the bound between values", line3 + std::string(kMaxPuzzleFileBytes, '\n') + good.substr(3),
         PuzzleReadError::TooLarge, static_cast<int>(4 + kMaxPuzzleFileBytes - line3.size()), 4},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const PuzzleReadResult result = ReadText(c.text);
        // The failure fields are compared only once the read is known to have failed.
        ASSERT_FALSE(result.Ok());
        EXPECT_EQ(result.failure.error, c.error);
        EXPECT_EQ(result.failure.line, c.line);
        EXPECT_EQ(result.failure.valuesRead, c.valuesRead);
    }
}

TEST(DescribeReadFailure, NamesTheLineOrTheCount) {
    // The initializers are error, line and values read. The two numbers differ in each pair, so a
    // message that used the wrong one would not match.
    EXPECT_NE(DescribeReadFailure({PuzzleReadError::NotAWholeNumber, 17, 50}).find("17 行目"), std::string::npos);
    EXPECT_NE(DescribeReadFailure({PuzzleReadError::OutOfRange, 5, 12}).find("5 行目"), std::string::npos);
    // For this error the message gives the count of values, not the line.
    EXPECT_NE(DescribeReadFailure({PuzzleReadError::EndsEarly, 30, 88}).find("88"), std::string::npos);
    EXPECT_NE(DescribeReadFailure({PuzzleReadError::TooLarge, 1, 0}).find("1048576 バイト"), std::string::npos);
    EXPECT_NE(DescribeReadFailure({PuzzleReadError::ByteOrderMark, 1, 0}).find("BOM"), std::string::npos);
    // Each reason in each language from its own table, with its values.
    const struct Case {
        PuzzleReadFailure failure;
        const char* japanese;
        const char* english;
    } kCases[] = {
        {{PuzzleReadError::NotAWholeNumber, 17, 50}, "17 行目に 0 から 255 までの整数でない値があります。",
         "Line 17 holds a value that is no whole number from 0 to 255."},
        {{PuzzleReadError::EndsEarly, 30, 88}, "値が 244 個そろう前にファイルが終わっています（88 個まで）。",
         "The file ends before its 244 values (after 88)."},
        {{PuzzleReadError::ReadFailed, 3, 7}, "3 行目を読み取れませんでした。", "Line 3 could not be read."},
    };
    for (const Case& c : kCases) {
        // Without a language argument the text is Japanese.
        EXPECT_EQ(DescribeReadFailure(c.failure), c.japanese);
        EXPECT_EQ(DescribeReadFailure(c.failure, Language::English), c.english);
    }
}

// A stream that holds a valid file followed by an endless run of bytes that
// are not part of it. If the reader went past its 244th value it would never
// return (or fail on the filler).
class EndlessTail : public std::streambuf {
public:
    explicit EndlessTail(std::string head, char filler) : head(std::move(head)), filler(filler) {
        // The parameter has been moved from and hides the member, hence this->head. The get area
        // points into the object's own string, so a copy of the buffer would still point at the
        // original's bytes.
        setg(this->head.data(), this->head.data(), this->head.data() + this->head.size());
    }
    // Counts bytes made available, not bytes consumed: one refill adds 4096 even if the reader
    // looks at a single character.
    std::size_t TailBytesServed() const { return tailServed; }

protected:
    // Called when the get area is used up, first at the end of head and then after each 4096
    // filler bytes. It never returns end of file, which is what makes the stream endless.
    int_type underflow() override {
        tail.assign(4096, filler);
        tailServed += tail.size();
        setg(tail.data(), tail.data(), tail.data() + tail.size());
        // Goes through to_int_type so that no character value can be mistaken for end of file.
        return traits_type::to_int_type(tail[0]);
    }

private:
    std::string head;
    // A member, not a local, because the get area keeps pointing into it after underflow returns.
    std::string tail;
    char filler;
    std::size_t tailServed = 0;
};

TEST(ReadPuzzleFile, StopsAtTheLastValueOfAnEndlessStream) {
    for (char filler : {' ', ',', '\n'}) {
        // The joined text ends on the last digit with no separator, so the reader has to look one
        // byte into the tail to learn that the value is over. Each filler is a character that may
        // end it.
        EndlessTail buffer(ValuesJoined(SmallBoard(), ","), filler);
        std::istream in(&buffer);
        const PuzzleReadResult result = ReadPuzzleFile(in);
        ASSERT_TRUE(result.Ok());
        ExpectSameValues(*result.values, SmallBoard(), 1);
        // One refill is 4096 bytes; a second would make 8192 and show that the reader went on.
        EXPECT_LE(buffer.TailBytesServed(), 4096u);  // at most one look past the last digit
    }
}

// A stream whose source fails part way, as a file on a failing disk does.
class FailingSource : public std::streambuf {
public:
    explicit FailingSource(std::string head) : head(std::move(head)) {
        setg(this->head.data(), this->head.data(), this->head.data() + this->head.size());
    }

protected:
    // Throws instead of returning end of file, which would look like a file that merely stops
    // short. The input functions of std::istream catch this and set badbit, by default without
    // rethrowing.
    int_type underflow() override { throw std::runtime_error("device error"); }

private:
    std::string head;
};

TEST(ReadPuzzleFile, ReportsAFailingSourceAsReadFailure) {
    // The first head breaks off where a value is due, the second right after a digit, where the
    // number might have gone on. Both must be told apart from EndsEarly, and the 0 of the second
    // must not pass as a finished file.
    for (const std::string& head : {std::string("1\r\n0,0,"), std::string("1\r\n0,0,0")}) {
        FailingSource buffer(head);
        std::istream in(&buffer);
        const PuzzleReadResult result = ReadPuzzleFile(in);
        ASSERT_FALSE(result.Ok());
        EXPECT_EQ(result.failure.error, PuzzleReadError::ReadFailed) << head;
    }
}

}  // namespace
}  // namespace millet
