// SPDX-License-Identifier: MIT
// libFuzzer target for the line reader behind --rate and --explain. The
// first byte chooses rating or explaining, the level and the language, the
// second seeds the sizes the reads return (from one byte to the whole
// buffer); the rest is the input. Whatever the input and however it arrives,
// the run must see the lines a plain split at line feeds sees: the same
// puzzles in the same order on standard output, one message per malformed
// line with its number on standard error, and the same counts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/explain.h"
#include "explain/explanation.h"
#include "explain/words.h"
#include "cli/options.h"
#include "cli/rate.h"

namespace {

using namespace millet;
using namespace millet::cli;

void Check(bool condition) {
    if (!condition) std::abort();
}

struct Expected {
    std::uint64_t rated = 0;
    std::uint64_t malformed = 0;
    std::string out;
    std::string err;
};

// The input split at its line feeds, with nothing but the standard library:
// a UTF-8 byte-order mark at the start dropped, a CR before the feed
// dropped, blank lines skipped.
Expected PlainSplit(std::string_view input, bool rate, Level level, Language language) {
    Expected expected;
    if (input.starts_with("\xEF\xBB\xBF")) input.remove_prefix(3);
    std::uint64_t number = 0;
    while (!input.empty()) {
        const std::size_t feed = input.find('\n');
        std::string_view line = input.substr(0, feed);
        input.remove_prefix(feed == std::string_view::npos ? input.size() : feed + 1);
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        if (line.ends_with('\r')) line.remove_suffix(1);
        std::string why;
        const std::optional<Grid> puzzle = ParsePuzzleLine(line, why);
        if (!puzzle) {
            ++expected.malformed;
            expected.err += "millet-gen: line " + std::to_string(number) + ": " + why + "\n";
            continue;
        }
        ++expected.rated;
        if (rate) {
            expected.out += RatingLine(*puzzle, RatePuzzle(*puzzle)) + "\n";
        } else {
            expected.out += ExplanationText(explain::Explain(*puzzle, level),
                                            explain::InputPuzzleTitle(number, level, language), language);
        }
    }
    return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const bool rate = (data[0] & 1) == 0;
    const Level level = (data[0] & 2) != 0 ? Level::EasyPlus : Level::Easy;
    const Language language = (data[0] & 4) != 0 ? Language::English : Language::Japanese;
    std::uint32_t state = 2654435761u * (data[1] + 1u);
    const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);

    std::size_t at = 0;
    const ReadBytes read = [&](char* buffer, std::size_t room) -> std::ptrdiff_t {
        state = state * 1664525u + 1013904223u;
        const std::uint32_t pick = state >> 28;
        std::size_t n = room;
        if (pick < 8) {
            n = 1 + (state >> 16) % 8;
        } else if (pick < 14) {
            n = 1 + (state >> 8) % 300;
        }
        n = std::min({n, room, input.size() - at});
        std::memcpy(buffer, input.data() + at, n);
        at += n;
        return static_cast<std::ptrdiff_t>(n);
    };

    std::ostringstream out;
    std::ostringstream err;
    const RateTotals totals = rate ? RateStream(read, out, err) : ExplainStream(read, out, err, level, language);
    const Expected expected = PlainSplit(input, rate, level, language);
    Check(at == input.size());
    Check(totals.readError == 0);
    Check(!totals.outputFailed);
    Check(totals.rated == expected.rated);
    Check(totals.malformed == expected.malformed);
    Check(err.str() == expected.err);
    Check(out.str() == expected.out);
    return 0;
}
