// SPDX-License-Identifier: MIT
// Lines of text read from any source in bounded memory: the reader behind
// the batch tool's --rate and --explain, which take one puzzle a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace millet {

// Reads up to `size` bytes of input into `buffer`: the number of bytes read,
// 0 at the end of the input, or -1 with errno set when the read failed.
using ReadBytes = std::function<std::ptrdiff_t(char* buffer, std::size_t size)>;

// One line of input, without its line end (LF, or CR LF).
struct InputLine {
    std::uint64_t number = 0;  // from 1
    std::uint64_t length = 0;  // in bytes, however long
    // The line's first bytes: all of it when length == text.size().
    std::string_view text;
    // Nothing but spaces, tabs and CRs, or nothing at all.
    bool blank = true;
};

// Splits input into lines in bounded memory: of a line longer than kKept
// bytes only the start is kept, the rest is counted and dropped. A UTF-8
// byte-order mark at the start of the input is skipped.
class LineReader {
public:
    static constexpr std::size_t kKept = 128;

    explicit LineReader(ReadBytes read);

    // The next line into `line` (valid until the next call); false at the end
    // of the input or when a read failed (then Error() says why).
    bool Next(InputLine& line);

    // The errno of the read that failed, or 0.
    int Error() const { return error; }

private:
    bool Fill();
    void SkipByteOrderMark();

    ReadBytes read;
    std::vector<char> buffer;
    std::size_t position = 0;
    std::size_t end = 0;
    bool atEnd = false;
    int error = 0;
    std::uint64_t number = 0;
    std::string kept;
};

}  // namespace millet
