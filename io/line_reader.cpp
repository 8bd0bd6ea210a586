// SPDX-License-Identifier: MIT
// The line reader: a buffer of input at a time, each line's first bytes kept.
#include "io/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace millet {

LineReader::LineReader(ReadBytes read) : read(std::move(read)), buffer(64 * 1024) {
    kept.reserve(kKept);
}

bool LineReader::Fill() {
    if (atEnd || error != 0) return false;
    const std::ptrdiff_t n = read(buffer.data(), buffer.size());
    if (n < 0) {
        error = errno != 0 ? errno : EIO;
        return false;
    }
    position = 0;
    end = static_cast<std::size_t>(n);
    if (n == 0) atEnd = true;
    return n > 0;
}

void LineReader::SkipByteOrderMark() {
    // The byte-order mark some editors put at the start of a UTF-8 file. A
    // read may return fewer bytes than asked for, so the first three are
    // gathered before they are compared.
    constexpr char kMark[] = "\xEF\xBB\xBF";
    constexpr std::size_t kSize = sizeof kMark - 1;
    while (end < kSize && !atEnd && error == 0) {
        const std::ptrdiff_t n = read(buffer.data() + end, buffer.size() - end);
        if (n < 0) {
            error = errno != 0 ? errno : EIO;
        } else if (n == 0) {
            atEnd = true;
        } else {
            end += static_cast<std::size_t>(n);
        }
    }
    if (end >= kSize && std::memcmp(buffer.data(), kMark, kSize) == 0) position = kSize;
}

bool LineReader::Next(InputLine& line) {
    if (number == 0 && end == 0) SkipByteOrderMark();
    kept.clear();
    std::uint64_t length = 0;
    bool blank = true;
    bool endsInCr = false;
    bool ended = false;  // by a line feed
    while (!ended) {
        if (position == end && !Fill()) break;
        const char* from = buffer.data() + position;
        const std::size_t available = end - position;
        const void* feed = std::memchr(from, '\n', available);
        const std::size_t size = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - from) : available;
        if (kept.size() < kKept) kept.append(from, std::min(size, kKept - kept.size()));
        if (size > 0) {
            for (std::size_t i = 0; blank && i < size; ++i) {
                const char ch = from[i];
                blank = ch == ' ' || ch == '\t' || ch == '\r';
            }
            endsInCr = from[size - 1] == '\r';
            length += size;
        }
        position += feed ? size + 1 : size;
        ended = feed != nullptr;
    }
    if (error != 0 || (!ended && length == 0)) return false;

    if (endsInCr) --length;
    line.number = ++number;
    line.length = length;
    line.text = std::string_view(kept).substr(0, std::min<std::uint64_t>(kept.size(), length));
    line.blank = blank;
    return true;
}

}  // namespace millet
