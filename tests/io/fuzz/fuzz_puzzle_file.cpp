// SPDX-License-Identifier: MIT
// libFuzzer target for the puzzle file reader. Any input must come back either
// as 244 values or as a failure, without a sanitizer report, and a successful
// read must survive a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "io/puzzle_file.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace millet;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream in(input);
    const PuzzleReadResult result = ReadPuzzleFile(in);

    if (!result.Ok()) {
        const PuzzleReadFailure& f = result.failure;
        Check(f.valuesRead >= 0 && f.valuesRead < kPuzzleFileValueCount);
        Check(f.line >= 1 && static_cast<std::size_t>(f.line) <= size + 1);
        Check(f.error != PuzzleReadError::ReadFailed);  // a string never fails to read
        Check(!DescribeReadFailure(f).empty());
        return 0;
    }

    // The reader stops at the 244th value, so it never needs more than the
    // input; the rest of the stream must still be there.
    in.clear();
    const std::streamoff consumed = in.tellg();
    Check(consumed >= 2 * kPuzzleFileValueCount - 1 && consumed <= static_cast<std::streamoff>(size));

    const std::string written = PuzzleFileText(*result.values);
    std::istringstream again(written);
    const PuzzleReadResult reread = ReadPuzzleFile(again);
    Check(reread.Ok());
    Check(reread.values->fileHeader == result.values->fileHeader);
    Check(reread.values->boardDigits == result.values->boardDigits);
    Check(reread.values->boardFilled == result.values->boardFilled);
    Check(reread.values->boardGiven == result.values->boardGiven);
    // Writing the reread values gives the same bytes again.
    Check(PuzzleFileText(*reread.values) == written);
    return 0;
}
