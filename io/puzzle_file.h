// SPDX-License-Identifier: MIT
// The puzzle file: a header value and three values per cell, as text.
//
// A saved file has 82 lines, each ended by CR LF: line 1 holds the header
// value, then one line "digit,filled,given" per cell, row by row from the top
// and left to right within a row. Only ASCII digits, commas and line ends.
//
// The reader takes the 244 values one after another and does not care about
// the line layout. Between two values stands a separator: any run of spaces,
// tabs and line ends (CR, LF) holding at most one comma and at least one comma
// or line end. Spaces and line ends may also precede the first value. Each
// value is a run of decimal digits worth 0..255 and is stored as read;
// nothing checks the header, the range of a cell value or the board for
// repeats. The 244th value ends at a separator or at the end of the file;
// reading stops there, so whatever follows is never looked at. A saved file
// is under 1 KB; the reader takes at most kMaxPuzzleFileBytes of white space
// and separators before it gives up, so no padding keeps it busy for long.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "model/board_set.h"
#include "model/board_values.h"
#include "texts/language.h"

namespace millet {

// Number of values in a puzzle file: the header and three per cell.
constexpr int kPuzzleFileValueCount = 1 + 3 * kSide * kSide;

// The largest puzzle file read (1 MiB): a generous bound over the 1,000 bytes
// or so of a saved file. A larger file is refused before it is read.
constexpr long long kMaxPuzzleFileBytes = 1 << 20;

// Everything a puzzle file holds, as read: the board's values.
using PuzzleFileValues = BoardValues;

// Why a read failed.
enum class PuzzleReadError {
    // Something other than a digit, a separator or a single comma where a
    // value or a separator belongs (a sign, a point, a letter, two commas).
    NotAWholeNumber,
    // A value above 255.
    OutOfRange,
    // The file ended before its 244th value.
    EndsEarly,
    // The stream reported a failure of the underlying file.
    ReadFailed,
    // More than kMaxPuzzleFileBytes of input.
    TooLarge,
    // The file starts with a UTF-8 byte-order mark, as some editors write.
    ByteOrderMark,
};

struct PuzzleReadFailure {
    PuzzleReadError error = PuzzleReadError::EndsEarly;
    // Line (from 1) on which the failure was found.
    int line = 1;
    // Number of values read completely before the failure, 0..243.
    int valuesRead = 0;
};

// The outcome of a read: either all 244 values or the reason there are none.
// A failed read hands back nothing of what it read before the failure.
struct PuzzleReadResult {
    std::optional<PuzzleFileValues> values;
    PuzzleReadFailure failure;  // meaningful only when values is empty

    bool Ok() const { return values.has_value(); }
};

// Reads a puzzle file's values from `in`, up to and including the 244th value
// and not one character further than it needs.
PuzzleReadResult ReadPuzzleFile(std::istream& in);

// The user's explanation of a failed read (UTF-8), naming the line, in the
// window's language unless another is asked for.
std::string DescribeReadFailure(const PuzzleReadFailure& failure, Language language = Language::Japanese);

// Writes the header and the three arrays of `values` as they stand, in the
// layout above. The caller checks the stream's state afterwards.
void WritePuzzleFile(std::ostream& out, const PuzzleFileValues& values);

// The exact bytes WritePuzzleFile produces for `values`.
std::string PuzzleFileText(const PuzzleFileValues& values);

}  // namespace millet
