// SPDX-License-Identifier: MIT
// Input for the line reader from a string, handed out in pieces of a chosen
// size as a pipe may deliver it, and a read that fails after the text.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace millet::test {

// `text` handed out `piece` bytes at a time; after the text, the read fails
// with `error` if it is not 0 (and ends the input if it is). The line
// reader's ReadBytes, spelt out: tests/support stands below io/.
inline std::function<std::ptrdiff_t(char* buffer, std::size_t size)> FromText(std::string text, std::size_t piece = 4096, int error = 0) {
    return [text = std::move(text), piece, error, at = std::size_t{0}](char* buffer,
                                                                      std::size_t size) mutable -> std::ptrdiff_t {
        if (at == text.size() && error != 0) {
            errno = error;
            return -1;
        }
        const std::size_t n = std::min({piece, size, text.size() - at});
        std::memcpy(buffer, text.data() + at, n);
        at += n;
        return static_cast<std::ptrdiff_t>(n);
    };
}

}  // namespace millet::test
