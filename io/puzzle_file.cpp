// SPDX-License-Identifier: MIT
// The puzzle file: reading and writing its values as text.
#include "io/puzzle_file.h"

#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

#include "texts/texts.h"

namespace millet {

namespace {

constexpr int kMaxValue = 255;

bool IsDigit(int ch) { return ch >= '0' && ch <= '9'; }

// Reads one character at a time and counts lines, treating CR LF, a lone CR
// and a lone LF each as one line end.
class ValueScanner {
public:
    explicit ValueScanner(std::istream& in) : in(in) {}

    int Peek() { return in.peek(); }

    void Take() {
        const int ch = in.get();
        ++taken;
        // The count stops at the largest int rather than overflowing on a
        // file of billions of line ends.
        if ((ch == '\r' || (ch == '\n' && previous != '\r')) && line < std::numeric_limits<int>::max()) ++line;
        previous = ch;
    }

    bool Failed() const { return in.bad(); }
    int Line() const { return line; }
    long long Taken() const { return taken; }

private:
    std::istream& in;
    long long taken = 0;
    int previous = 0;
    int line = 1;
};

}  // namespace

// The values are taken in file order straight into their arrays' places: the
// header first, then digit, filled and given of each cell, rows from the top,
// columns from the left. Everything is collected in a local copy, so a file
// that fails part way hands back nothing.
PuzzleReadResult ReadPuzzleFile(std::istream& in) {
    ValueScanner scan(in);
    PuzzleFileValues values;
    PuzzleReadResult result;
    const auto fail = [&](PuzzleReadError error, int valuesRead) {
        result.failure = {scan.Failed() ? PuzzleReadError::ReadFailed : error, scan.Line(), valuesRead};
        return result;
    };

    // A byte-order mark cannot start a valid file; it is named rather than
    // reported as a character that is not a digit.
    if (scan.Peek() == 0xEF) {
        scan.Take();
        const bool mark = scan.Peek() == 0xBB && (scan.Take(), scan.Peek() == 0xBF);
        return fail(mark ? PuzzleReadError::ByteOrderMark : PuzzleReadError::NotAWholeNumber, 0);
    }

    for (int index = 0; index < kPuzzleFileValueCount; ++index) {
        // The separator before this value (or the leading white space before
        // the first one): spaces, tabs and line ends with at most one comma.
        bool sawComma = false;
        bool sawLineEnd = false;
        int ch = scan.Peek();
        for (;; ch = scan.Peek()) {
            if (scan.Taken() > kMaxPuzzleFileBytes) return fail(PuzzleReadError::TooLarge, index);
            if (ch == ' ' || ch == '\t') {
                scan.Take();
            } else if (ch == '\r' || ch == '\n') {
                sawLineEnd = true;
                scan.Take();
            } else if (ch == ',') {
                if (sawComma || index == 0) return fail(PuzzleReadError::NotAWholeNumber, index);
                sawComma = true;
                scan.Take();
            } else {
                break;
            }
        }
        if (ch == std::char_traits<char>::eof()) return fail(PuzzleReadError::EndsEarly, index);
        if (!IsDigit(ch)) return fail(PuzzleReadError::NotAWholeNumber, index);
        // Two digit runs with only spaces between them are not two values.
        if (index > 0 && !sawComma && !sawLineEnd) return fail(PuzzleReadError::NotAWholeNumber, index);

        // The value itself. It is checked digit by digit, so a long run of
        // digits stops at the first one that passes 255 and never overflows.
        int value = 0;
        while (IsDigit(ch)) {
            value = value * 10 + (ch - '0');
            if (value > kMaxValue) return fail(PuzzleReadError::OutOfRange, index);
            scan.Take();
            ch = scan.Peek();
        }
        if (scan.Failed()) return fail(PuzzleReadError::ReadFailed, index);

        const Byte b = static_cast<Byte>(value);
        if (index == 0) {
            values.fileHeader = b;
        } else {
            const int cell = (index - 1) / 3;
            const int column = cell % kSide;
            const int row = cell / kSide;
            switch ((index - 1) % 3) {
                case 0: values.boardDigits[column][row] = b; break;
                case 1: values.boardFilled[column][row] = b; break;
                default: values.boardGiven[column][row] = b; break;
            }
        }
    }
    // The 244th value must end where a value ends, at a separator or at the
    // end of the file: "5.7" or "5x" is no whole number here either. What
    // follows that separator stays unread.
    const int next = scan.Peek();
    if (next != std::char_traits<char>::eof() && next != ',' && next != ' ' && next != '\t' && next != '\r' &&
        next != '\n') {
        return fail(PuzzleReadError::NotAWholeNumber, kPuzzleFileValueCount - 1);
    }
    if (scan.Failed()) return fail(PuzzleReadError::ReadFailed, kPuzzleFileValueCount - 1);
    result.values = values;
    return result;
}

std::string DescribeReadFailure(const PuzzleReadFailure& failure, Language language) {
    const Texts& t = TextsFor(language);
    const std::string line = std::to_string(failure.line);
    switch (failure.error) {
        case PuzzleReadError::NotAWholeNumber: return Fill(t.readNotAWholeNumber, {line});
        case PuzzleReadError::OutOfRange: return Fill(t.readOutOfRange, {line});
        case PuzzleReadError::EndsEarly:
            return Fill(t.readEndsEarly, {std::to_string(kPuzzleFileValueCount), std::to_string(failure.valuesRead)});
        case PuzzleReadError::ReadFailed: return Fill(t.readFailed, {line});
        case PuzzleReadError::TooLarge: return Fill(t.readTooLarge, {std::to_string(kMaxPuzzleFileBytes)});
        case PuzzleReadError::ByteOrderMark: return t.readByteOrderMark;
    }
    return {};
}

void WritePuzzleFile(std::ostream& out, const PuzzleFileValues& values) {
    out << static_cast<unsigned>(values.fileHeader) << "\r\n";
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            out << static_cast<unsigned>(values.boardDigits[column][row]) << ','
                << static_cast<unsigned>(values.boardFilled[column][row]) << ','
                << static_cast<unsigned>(values.boardGiven[column][row]) << "\r\n";
        }
    }
}

std::string PuzzleFileText(const PuzzleFileValues& values) {
    std::ostringstream out;
    WritePuzzleFile(out, values);
    return out.str();
}

}  // namespace millet
