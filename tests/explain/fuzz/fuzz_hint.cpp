// SPDX-License-Identifier: MIT
// libFuzzer target for the hint, whose board comes from a file the user
// opened: any givens and entries. The first byte chooses the level (bit 0)
// and the language (bit 1); each further byte is a cell, top row first: a
// byte from 200 up leaves that many less 199 cells empty, any other gives
// the cell the digit byte % 10 (0: empty), as a given when (byte / 10) is odd
// and as the user's entry otherwise.
// Whatever the board, the solution count decides it within its budget (a
// solution it finds is a solved grid that keeps the givens), and the hint
// says one thing that fits the board: a text, a cell on the board, a wrong
// entry where there is an entry, a next step into an empty cell, praise only
// for a full board, "no solution" exactly when the givens have none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "explain/hint.h"
#include "texts/language.h"
#include "solver/solution_count.h"

namespace {

using namespace millet;
using namespace millet::explain;

void Check(bool condition) {
    if (!condition) std::abort();
}

bool SolvedGrid(const Grid& grid) {
    for (int i = 0; i < kSide; ++i) {
        unsigned row = 0, column = 0, box = 0;
        for (int j = 0; j < kSide; ++j) {
            const int r = grid[j][i], c = grid[i][j], b = grid[(i % 3) * 3 + j % 3][(i / 3) * 3 + j / 3];
            if (r < 1 || r > kSide || c < 1 || c > kSide || b < 1 || b > kSide) return false;
            row |= 1u << r;
            column |= 1u << c;
            box |= 1u << b;
        }
        if (row != 0x3FE || column != 0x3FE || box != 0x3FE) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Level level = (data[0] & 1) != 0 ? Level::EasyPlus : Level::Easy;
    const Language language = (data[0] & 2) != 0 ? Language::English : Language::Japanese;
    Grid givens{}, entries{};
    int cell = 0;
    for (std::size_t i = 1; i < size && cell < kCells; ++i) {
        const std::uint8_t b = data[i];
        if (b >= 200) {
            cell += b - 199;
            continue;
        }
        const Byte digit = static_cast<Byte>(b % 10);
        Grid& into = (b / 10) % 2 == 1 ? givens : entries;
        into[cell % kSide][cell / kSide] = digit;
        ++cell;
    }

    const Solutions solutions = SolutionsOf(givens);
    Check(solutions.decided);
    Check(solutions.count >= 0 && solutions.count <= 2);
    if (solutions.count > 0) {
        Check(SolvedGrid(solutions.first));
        for (int c = 0; c < kSide; ++c) {
            for (int r = 0; r < kSide; ++r) Check(givens[c][r] == 0 || solutions.first[c][r] == givens[c][r]);
        }
    }

    const Hint hint = MakeHint(givens, entries, level, language);
    Check(!hint.text.empty());
    Check(!hint.undecided);
    Check((hint.kind == HintKind::NoSolution) == (solutions.count == 0));
    Check(!hint.manySolutions || solutions.count == 2);
    bool full = true;
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) full = full && (givens[c][r] != 0 || entries[c][r] != 0);
    }
    if (hint.kind == HintKind::Done) Check(full);
    if (hint.cell) {
        const auto [c, r] = *hint.cell;
        Check(c >= 0 && c < kSide && r >= 0 && r < kSide);
        if (hint.kind == HintKind::WrongEntry) Check(entries[c][r] != 0);
        if (hint.kind == HintKind::NextStep) Check(givens[c][r] == 0 && entries[c][r] == 0);
    }
    if (hint.kind == HintKind::WrongEntry && solutions.count == 1 && hint.cell) {
        const auto [c, r] = *hint.cell;
        Check(entries[c][r] != solutions.first[c][r]);
    }
    return 0;
}
