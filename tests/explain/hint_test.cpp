// SPDX-License-Identifier: MIT
// The hint's precedence on small boards: a wrong entry before anything else,
// the level's next step (the first step of its explanation), praise for a
// finished board, and where the level stops; measured against the solution
// the engine's count finds where the solver's techniques do not.
#include "explain/hint.h"

#include <gtest/gtest.h>

#include <string>

#include "explain/words.h"
#include "tests/support/grid_text.h"

namespace millet::explain {
namespace {

using test::GridFromText;
using test::kSolvedGridText;

// The solved fixture grid with 17 cells emptied: level easy places six
// digits and stops, level easy-plus finishes it.
constexpr const char* kSmall = "5346.....672.9534.198.4256785976..23426.5.7..713..4.56961537284287419635345286179";
// kSmall with the six digits level easy places: stuck at easy, not at easy-plus.
constexpr const char* kSmallAfterEasy =
    "53467...2672.9534.19834256785976.423426.537..713.24.56961537284287419635345286179";
// A puzzle with one solution that singles alone do not finish.
constexpr const char* kHard = "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..";

// A board of givens and entries; a cell of `entries` with a digit is an
// entry (and no given) whatever `givens` holds there.
struct Board {
    Grid givens;
    Grid entries;
};

Board Split(const char* givens, const char* entries) {
    Board board{GridFromText(givens), GridFromText(entries)};
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            if (board.entries[c][r] != 0) board.givens[c][r] = 0;
        }
    }
    return board;
}

// The solution's digits in the empty cells of `puzzle`, as entries.
std::string SolutionEntries(const char* puzzle) {
    std::string entries(81, '.');
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (puzzle[i] == '.') entries[i] = kSolvedGridText[i];
    }
    return entries;
}

TEST(Hint, SaysOneThingByPrecedence) {
    // Entries on kSmall: two wrong ones after a right one, and right ones alone.
    const std::string dots(81, '.');
    std::string twoWrong = dots;
    twoWrong[4] = '7';   // row 1, column 5: right
    twoWrong[8] = '3';   // row 1, column 9: wrong (the solution has 2)
    twoWrong[21] = '5';  // row 3, column 4: wrong too (3), but later in row order
    std::string right = dots;
    right[4] = '7';
    right[5] = '8';

    struct Case {
        const char* name;
        std::string givens;
        std::string entries;
        Level level;
        HintKind kind;
        int column, row;  // -1: no cell
        const char* text;
    };
    const Case cases[] = {
        {"a wrong entry among right ones: the first in row order", kSmall, twoWrong, Level::EasyPlus,
         HintKind::WrongEntry, 8, 0, "1行9列に入れた 3 はまちがいです。右クリックか Delete キーで消して、もう一度考えてみましょう。"},
        {"a wrong entry comes before the next step at easy too", kSmall, twoWrong, Level::Easy, HintKind::WrongEntry,
         8, 0, "1行9列に入れた 3 はまちがいです。右クリックか Delete キーで消して、もう一度考えてみましょう。"},
        {"right entries: the next step at easy", kSmall, right, Level::Easy, HintKind::NextStep, 3, 1, nullptr},
        {"right entries: the next step at easy-plus", kSmall, right, Level::EasyPlus, HintKind::NextStep, 3, 1,
         nullptr},
        {"stuck at easy, with easy-plus going on", kSmallAfterEasy, dots, Level::Easy, HintKind::Stuck, -1, -1,
         "「簡単」の手筋では、これ以上埋められるマスがありません。難易を「簡単 +」にして H を押すと、続きのヒントが出ます。"},
        {"the same board at easy-plus: its next step", kSmallAfterEasy, dots, Level::EasyPlus, HintKind::NextStep, 5,
         3, nullptr},
        {"a full right board", kSmall, SolutionEntries(kSmall), Level::Easy, HintKind::Done, -1, -1,
         "完成です。よくできました！"},
        {"a full board of givens", kSolvedGridText, dots, Level::EasyPlus, HintKind::Done, -1, -1,
         "完成です。よくできました！"},
        {"stuck at both levels", kHard, dots, Level::EasyPlus, HintKind::Stuck, -1, -1,
         "「簡単 +」の手筋では、これ以上埋められるマスがありません。ここから先は、もっと難しい手筋が必要です。"},
        {"givens that repeat a digit", std::string("55") + dots.substr(2), dots, Level::Easy, HintKind::NoSolution,
         -1, -1, "この問題の数字には矛盾があり、答えがありません。1行目に 5 が二つあります。"},
        {"givens with many solutions: no entry is judged", dots, std::string("1") + dots.substr(1), Level::EasyPlus,
         HintKind::Stuck, -1, -1,
         "この問題は答えが一つに決まりません。「簡単 +」の手筋では、これ以上埋められるマスがありません。"
         "ここから先は、もっと難しい手筋が必要です。"},
        {"givens with many solutions, entries that repeat a digit: the second is named",
         std::string("1") + dots.substr(1), std::string(".55") + dots.substr(3), Level::Easy, HintKind::WrongEntry, 2, 0,
         "1行3列に入れた 5 と同じ数字が、1行目にもう一つあります。右クリックか Delete キーで消して、"
         "もう一度考えてみましょう。"},
        {"givens with many solutions, entries that repeat nothing but leave no solution", std::string("1") + dots.substr(1),
         std::string(".2345678.........9") + dots.substr(18), Level::Easy, HintKind::WrongEntry, -1, -1,
         "この問題は答えが一つに決まりません。今の盤面では、残りのマスをどう埋めても答えになりません。"
         "入れた数字のどれかを消して、もう一度考えてみましょう。"},
        {"an entry that repeats a given's digit in its box", std::string("1") + dots.substr(1),
         dots.substr(0, 10) + "1" + dots.substr(11), Level::Easy, HintKind::WrongEntry, 1, 1,
         "2行2列に入れた 1 と同じ数字が、上段左のブロックにもう一つあります。右クリックか Delete キーで消して、"
         "もう一度考えてみましょう。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Board board = Split(c.givens.c_str(), c.entries.c_str());
        const Hint hint = MakeHint(board.givens, board.entries, c.level, Language::Japanese);
        EXPECT_EQ(hint.kind, c.kind);
        if (c.column < 0) {
            EXPECT_FALSE(hint.cell.has_value());
        } else {
            ASSERT_TRUE(hint.cell.has_value());
            EXPECT_EQ(*hint.cell, (Cell{c.column, c.row}));
        }
        if (c.text != nullptr) {
            EXPECT_EQ(hint.text, c.text);
        }
        if (c.kind == HintKind::NextStep) {
            // The same step and words as the first step of --explain on the board as it stands.
            Grid now = board.givens;
            for (int col = 0; col < kSide; ++col)
                for (int row = 0; row < kSide; ++row)
                    if (board.entries[col][row] != 0) now[col][row] = board.entries[col][row];
            const Explanation e = Explain(now, c.level);
            ASSERT_FALSE(e.steps.empty());
            EXPECT_EQ(*hint.cell, (Cell{e.steps[0].column, e.steps[0].row}));
            EXPECT_EQ(hint.text, "次の一手です。" + StepBody(e.steps[0], Language::Japanese));
        }
    }
}

// On a board whose solution only the search finds, a wrong entry is named
// all the same.
TEST(Hint, NamesAWrongEntryOnABoardFoundBySearch) {
    Board board = Split(kHard, std::string(81, '.').c_str());
    board.entries[1][0] = 9;  // row 1, column 2: the solution has 1
    board.entries[2][0] = 2;  // row 1, column 3: right
    const Hint hint = MakeHint(board.givens, board.entries, Level::EasyPlus, Language::Japanese);
    EXPECT_EQ(hint.kind, HintKind::WrongEntry);
    EXPECT_EQ(hint.text, "1行2列に入れた 9 はまちがいです。右クリックか Delete キーで消して、もう一度考えてみましょう。");
}

// A search that runs out of its budget says it could not decide, and the
// hint then judges no entry and says so before the rest.
TEST(Hint, SearchOutOfBudgetSaysItCouldNotDecide) {
    ASSERT_FALSE(SolutionsOf(GridFromText(kHard), 1).decided);
    Board board = Split(kHard, std::string(81, '.').c_str());
    board.entries[1][0] = 2;  // wrong (the solution has 1), repeating nothing, but it cannot be known
    const Hint hint = MakeHint(board.givens, board.entries, Level::EasyPlus, Language::Japanese, 1);
    EXPECT_TRUE(hint.undecided);
    EXPECT_FALSE(hint.manySolutions);
    EXPECT_NE(hint.kind, HintKind::WrongEntry);
    EXPECT_EQ(hint.text.rfind(TextsFor(Language::Japanese).hintUndecided, 0), 0u) << hint.text;
}

}  // namespace
}  // namespace millet::explain
