// SPDX-License-Identifier: MIT
// The hint's precedence on small boards: a wrong entry before anything else,
// the level's next step (the first step of its explanation), praise for a
// finished board, and where the level stops; measured against the solution
// the engine's count finds where the solver's techniques do not.
#include "explain/hint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "explain/words.h"
#include "texts/texts.h"
#include "platform/random_source.h"
#include "tests/support/attempt_cap.h"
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
        {"givens with many solutions: no entry is judged, and more givens are needed",
         std::string("1") + dots.substr(1), std::string(".2") + dots.substr(2), Level::EasyPlus, HintKind::Stuck, -1,
         -1,
         "この問題は答えが一つに決まりません。「簡単 +」の手筋では、これ以上埋められるマスがありません。"
         "答えを一つにするには、問題の数字がもっと必要です。"},
        {"no givens: no puzzle yet, whatever the entries", dots, std::string("1") + dots.substr(1), Level::Easy,
         HintKind::NoPuzzle, -1, -1,
         "まだ問題がありません。「問題作成」で問題を作るか、「ファイル(F)」の「開く(O)...」で問題を開いてから H "
         "を押してください。"},
        {"givens with many solutions, entries that repeat a digit: the second is named",
         std::string("1") + dots.substr(1), std::string(".55") + dots.substr(3), Level::Easy, HintKind::WrongEntry, 2, 0,
         "1行3列に入れた 5 と同じ数字が、1行目にもう一つあります。右クリックか Delete キーで消して、"
         "もう一度考えてみましょう。"},
        {"givens with many solutions, entries that repeat nothing but leave no solution", std::string("1") + dots.substr(1),
         std::string(".2345678.........9") + dots.substr(18), Level::Easy, HintKind::WrongEntry, -1, -1,
         "この問題は答えが一つに決まりません。今の盤面では、残りのマスをどう埋めても答えになりません。"
         "入れた数字のどれかを消して、もう一度考えてみましょう。"},
        {"an entry that repeats a given's digit in its box", std::string("1") + dots.substr(1),
         dots.substr(0, 10) + std::string("1") + dots.substr(11), Level::Easy, HintKind::WrongEntry, 1, 1,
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
            ASSERT_TRUE(hint.step.has_value());
            EXPECT_EQ(*hint.cell, (Cell{e.steps[0].column, e.steps[0].row}));
            EXPECT_EQ(StepText(*hint.step, Language::Japanese), StepText(e.steps[0], Language::Japanese));
            ASSERT_EQ(hint.stages.size(), 3u);
            EXPECT_EQ(hint.text, LookText(e.steps[0], Language::Japanese) + WhyText(e.steps[0], Language::Japanese) +
                                     CellText(e.steps[0], Language::Japanese));
        } else {
            ASSERT_EQ(hint.stages.size(), 1u);
            EXPECT_EQ(hint.stages[0].text, hint.text);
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

// The made puzzle of a seed at a level, within the tests' attempt cap.
MadePuzzle MadeOf(Level level, std::uint64_t seed) {
    SeededRandomSource random;
    random.Seed(seed);
    const std::optional<MadePuzzle> made = MakePuzzleWithin(level, random, test::kAttemptCap);
    if (!made) ADD_FAILURE() << "no puzzle accepted within " << test::kAttemptCap << " attempts";
    return made.value_or(MadePuzzle{});
}

// The kanji of `text` (UTF-8) outside the window's captions in 「」 that the
// allowed list lacks, and any quoted text that is no caption.
std::string NotForPupils(const std::string& text, const std::u32string& allowed) {
    static const std::u32string kCaptions[] = {U"問題作成", U"難易", U"簡単", U"簡単 +", U"ファイル(F)",
                                               U"開く(O)...", U"終了"};
    std::u32string t;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        t += c;
        i += static_cast<std::size_t>(n);
    }
    std::string wrong;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == U'「') {
            const std::size_t end = t.find(U'」', i);
            const std::u32string quoted = t.substr(i + 1, end - i - 1);
            if (std::find(std::begin(kCaptions), std::end(kCaptions), quoted) == std::end(kCaptions)) {
                wrong += " a quote that is no caption;";
            }
            i = end;
            continue;
        }
        const bool kanji = (t[i] >= U'\u4E00' && t[i] <= U'\u9FFF') || t[i] == U'々';
        if (kanji && allowed.find(t[i]) == std::u32string::npos) wrong += " U+" + std::to_string(t[i]) + ";";
    }
    return wrong;
}

// The allowed kanji, read from the list in the tree.
std::u32string AllowedKanji() {
    std::FILE* file = std::fopen(MILLET_ALLOWED_KANJI, "rb");
    if (file == nullptr) {
        ADD_FAILURE() << "cannot read " << MILLET_ALLOWED_KANJI;
        return {};
    }
    std::string bytes;
    for (int c; (c = std::fgetc(file)) != EOF;) bytes += static_cast<char>(c);
    std::fclose(file);
    std::string kept;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        if (bytes[at] != '#') kept += bytes.substr(at, end - at);
        at = end + 1;
    }
    std::u32string allowed;
    for (std::size_t i = 0; i < kept.size();) {
        const auto b = static_cast<unsigned char>(kept[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        const int n = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = b & (0x7F >> n);
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(kept[i + k]) & 0x3F);
        allowed += c;
        i += static_cast<std::size_t>(n);
    }
    return allowed;
}

// A box single on the small board at easy, in the children's words: the
// box, then the digits that rule cells out with their lines through the box
// and the cells left out, then the cell; each stage keeps the marks of the
// one before.
TEST(Hint, ANextStepComesInThreeStagesWithMarks) {
    const Board board = Split(kSmall, std::string(81, '.').c_str());
    const Hint hint = MakeHint(board.givens, board.entries, Level::Easy, Language::JapaneseKids);
    ASSERT_EQ(hint.kind, HintKind::NextStep);
    ASSERT_EQ(hint.stages.size(), 3u);
    EXPECT_EQ(hint.stages[0].text, "上のブロックで、3 が入るところをさがしましょう。");
    EXPECT_EQ(hint.stages[1].text, "しるしの 3 と同じ行には、3 は入りません。");
    EXPECT_EQ(hint.stages[2].text, "だから、3 が入るのはここです。");

    HintMarks look;
    look.shaded = {Unit{UnitKind::Box, 1}};
    EXPECT_EQ(hint.stages[0].marks, look);
    HintMarks why = look;
    why.digits = {{1, 0}, {6, 1}};  // the 3s at row 1, column 2 and row 2, column 7
    why.lines = {Line{{1, 0}, {5, 0}}, Line{{6, 1}, {3, 1}}};  // each across the box to its far side
    why.ruledOut = {{4, 0}, {5, 0}, {3, 1}};
    EXPECT_EQ(hint.stages[1].marks, why);
    HintMarks cell = why;
    cell.target = Cell{3, 2};
    EXPECT_EQ(hint.stages[2].marks, cell);
    EXPECT_EQ(hint.stages[2].marksText,
              "色のついたところ：上のブロック。しるしの数字：1行2列、2行7列。入らないマス：1行5列、1行6列、2行4列。"
              "わくのマス：3行4列。");
}

// The marks of a one-stage hint: shaded units, ringed digits, a wrong entry.
HintMarks Marks(std::vector<Unit> shaded, std::vector<Cell> digits, std::optional<Cell> wrong) {
    HintMarks marks;
    marks.shaded = std::move(shaded);
    marks.digits = std::move(digits);
    marks.wrong = wrong;
    return marks;
}

// Hints of one stage mark only what they speak of: a wrong entry its cell;
// an entry that repeats a digit its cell, the other digit and their unit;
// givens that repeat a digit both cells and their unit; the rest nothing.
TEST(Hint, OneStageHintsMarkWhatTheySpeakOf) {
    const std::string dots(81, '.');
    std::string wrong = dots;
    wrong[8] = '3';  // row 1, column 9: the solution has 2
    const struct Case {
        const char* name;
        std::string givens, entries;
        HintKind kind;
        HintMarks marks;
        const char* text;
    } cases[] = {
        {"a wrong entry", kSmall, wrong, HintKind::WrongEntry, Marks({}, {}, Cell{8, 0}),
         "しるしのマスの 3 は、ちがう数字です。右クリックか Delete キーで消して、もう一度考えてみましょう。"},
        {"an entry that repeats a given's digit in its box", std::string("1") + dots.substr(1),
         dots.substr(0, 10) + std::string("1") + dots.substr(11), HintKind::WrongEntry,
         Marks({Unit{UnitKind::Box, 0}}, {{0, 0}}, Cell{1, 1}),
         "しるしのマスの 1 と同じ数字が、左上のブロックにもう一つあります。右クリックか Delete キーで消して、"
         "もう一度考えてみましょう。"},
        {"givens that repeat a digit", std::string("5........5") + dots.substr(10), dots, HintKind::NoSolution,
         Marks({Unit{UnitKind::Column, 0}}, {{0, 0}, {0, 1}}, std::nullopt),
         "この問題には答えがありません。左から 1 ばん目の列に 5 が二つあります。"},
        {"a finished board", kSmall, SolutionEntries(kSmall), HintKind::Done, HintMarks(), "できあがりです。よくできました！"},
        {"stuck at easy", kSmallAfterEasy, dots, HintKind::Stuck, HintMarks(),
         "ここから先は、「簡単」のやり方では進めません。「難易」を「簡単 +」にして H をおすと、つづきのヒントが出ます。"},
        {"many solutions", std::string("1") + dots.substr(1), dots, HintKind::Stuck, HintMarks(),
         "この問題は答えが一つに決まりません。ここから先は、「簡単」のやり方では進めません。"
         "答えを一つにするには、問題の数字がもっといります。"},
        {"no puzzle", dots, dots, HintKind::NoPuzzle, HintMarks(),
         "まだ問題がありません。「問題作成」をおして問題を作るか、「ファイル(F)」の「開く(O)...」で問題を開いてから、"
         "H をおしましょう。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Board board = Split(c.givens.c_str(), c.entries.c_str());
        const Hint hint = MakeHint(board.givens, board.entries, Level::Easy, Language::JapaneseKids);
        EXPECT_EQ(hint.kind, c.kind);
        ASSERT_EQ(hint.stages.size(), 1u);
        EXPECT_EQ(hint.stages[0].marks, c.marks);
        EXPECT_EQ(hint.stages[0].text, c.text);
    }
}

// H again on the same board shows the next stage, up to the last; any
// change of the board or of the level starts a new hint at its first.
TEST(HintStages, PressesGoThroughTheStagesOfOneBoard) {
    const Board board = Split(kSmall, std::string(81, '.').c_str());
    HintStages stages;
    const auto press = [&](const Grid& entries, Level level) {
        const HintStage& stage = stages.Press(board.givens, entries, level, Language::JapaneseKids);
        EXPECT_EQ(&stage, &stages.Current().stages[static_cast<std::size_t>(stages.Stage())]);
        return stages.Stage();
    };
    EXPECT_EQ(press(board.entries, Level::Easy), 0);
    EXPECT_EQ(press(board.entries, Level::Easy), 1);
    EXPECT_EQ(press(board.entries, Level::Easy), 2);
    EXPECT_EQ(press(board.entries, Level::Easy), 2);
    EXPECT_EQ(press(board.entries, Level::EasyPlus), 0);
    Grid entered = board.entries;
    entered[3][2] = 3;  // the step followed
    EXPECT_EQ(press(entered, Level::EasyPlus), 0);
    EXPECT_NE(stages.Current().cell, (std::optional<Cell>{Cell{3, 2}}));
    EXPECT_EQ(press(entered, Level::EasyPlus), 1);
    stages.Forget();
    EXPECT_EQ(press(entered, Level::EasyPlus), 0);
    // A one-stage hint stays at its stage.
    Grid wrong = board.entries;
    wrong[8][0] = 3;
    EXPECT_EQ(press(wrong, Level::Easy), 0);
    EXPECT_EQ(press(wrong, Level::Easy), 0);
    EXPECT_EQ(stages.Current().kind, HintKind::WrongEntry);
}

// The marks of a next step, checked by the plain rules on the board: the
// shaded unit holds the target; each ringed digit is a cited digit of the
// step; each line runs along one row or column from a ringed digit to a
// cell of the unit; the cells left out are the unit's other empty cells.
void ExpectMarksFit(const Hint& hint, const Grid& board) {
    ASSERT_TRUE(hint.step.has_value());
    const ExplainedStep& step = *hint.step;
    const Cell target{step.column, step.row};
    const HintMarks& why = hint.stages[1].marks;
    EXPECT_EQ(hint.stages[2].marks.target, target);
    EXPECT_FALSE(why.target.has_value());
    EXPECT_EQ(board[target.first][target.second], 0);
    ASSERT_EQ(why.digits.size(), step.rulers.size());
    for (const Cell& ringed : why.digits) EXPECT_NE(board[ringed.first][ringed.second], 0);
    if (step.technique == kByNakedSingles) {
        EXPECT_EQ(hint.stages[0].marks.shadedCells, std::vector<Cell>{target});
        for (const Cell& ringed : why.digits) EXPECT_TRUE(Peers(ringed, target));
        for (const Unit& unit : why.shaded) EXPECT_TRUE(InUnit(unit.kind, unit.index, step.column, step.row));
        return;
    }
    ASSERT_EQ(why.shaded.size(), 1u);
    const Unit unit = why.shaded[0];
    EXPECT_EQ(hint.stages[0].marks.shaded, why.shaded);
    EXPECT_TRUE(InUnit(unit.kind, unit.index, step.column, step.row));
    for (const Cell& ringed : why.digits) EXPECT_EQ(board[ringed.first][ringed.second], step.digit);
    for (const Line& line : why.lines) {
        EXPECT_TRUE(line.from.first == line.to.first || line.from.second == line.to.second);
        EXPECT_NE(std::find(why.digits.begin(), why.digits.end(), line.from), why.digits.end());
        EXPECT_TRUE(InUnit(unit.kind, unit.index, line.to.first, line.to.second));
    }
    int empty = 0;
    for (const auto& [c, r] : UnitCells(unit.kind, unit.index)) empty += board[c][r] == 0 ? 1 : 0;
    EXPECT_EQ(why.ruledOut.size(), static_cast<std::size_t>(empty - 1));
    for (const Cell& out : why.ruledOut) {
        EXPECT_EQ(board[out.first][out.second], 0);
        EXPECT_NE(out, target);
        EXPECT_TRUE(InUnit(unit.kind, unit.index, out.first, out.second));
    }
}

// Boards taken mid-game, 1,000 per level, from made puzzles: half with a
// random part of the solution entered, half as a pupil following the hints
// has them, right before a step of the pupil's order (one that is not a box
// single where there is one, as most boards have a box single). The hint
// names the step --explain names first on the same board, in the same
// words, and its marks fit the board; and every text the window's hint says
// there uses only the allowed kanji, in one or two sentences a stage.
TEST(Hint, AgreesWithExplainOnBoardsMidGame) {
    const std::u32string allowed = AllowedKanji();
    ASSERT_EQ(allowed.size(), 440u);
    std::mt19937 random(28);
    std::array<int, 4> byTechnique{};
    for (const Level level : {Level::Easy, Level::EasyPlus}) {
        for (std::uint64_t seed = 0; seed < 40; ++seed) {
            const MadePuzzle made = MadeOf(level, seed);
            const Explanation whole = Explain(made.puzzle, level);
            std::vector<std::size_t> harder;  // the steps that are not box singles
            for (std::size_t i = 0; i < whole.steps.size(); ++i) {
                if (whole.steps[i].technique != kByBoxes) harder.push_back(i);
            }
            for (int b = 0; b < 25; ++b) {
                SCOPED_TRACE(::testing::Message() << "level " << static_cast<int>(level) << " seed " << seed << " board " << b);
                Grid entries{};
                Grid board = made.puzzle;
                if (b % 2 == 0) {
                    const unsigned share = random() % 100;
                    for (int c = 0; c < kSide; ++c) {
                        for (int r = 0; r < kSide; ++r) {
                            if (made.puzzle[c][r] == 0 && random() % 100 < share) entries[c][r] = made.solution[c][r];
                        }
                    }
                } else {
                    const std::size_t upTo = !harder.empty() && b % 4 == 1 ? harder[random() % harder.size()]
                                                                           : random() % whole.steps.size();
                    for (std::size_t i = 0; i < upTo; ++i) {
                        entries[whole.steps[i].column][whole.steps[i].row] = whole.steps[i].digit;
                    }
                }
                for (int c = 0; c < kSide; ++c) {
                    for (int r = 0; r < kSide; ++r) {
                        if (entries[c][r] != 0) board[c][r] = entries[c][r];
                    }
                }
                const Hint hint = MakeHint(made.puzzle, entries, level, Language::JapaneseKids);
                const Explanation e = Explain(board, level);
                if (e.steps.empty()) {
                    EXPECT_EQ(hint.kind, HintKind::Done);
                    continue;
                }
                ASSERT_EQ(hint.kind, HintKind::NextStep);
                ASSERT_TRUE(hint.step.has_value());
                EXPECT_EQ(StepText(*hint.step, Language::Japanese), StepText(e.steps[0], Language::Japanese));
                EXPECT_EQ(StepText(*hint.step, Language::JapaneseKids), StepText(e.steps[0], Language::JapaneseKids));
                ++byTechnique[hint.step->technique];
                ExpectMarksFit(hint, board);
                for (const HintStage& stage : hint.stages) {
                    EXPECT_EQ(NotForPupils(stage.text, allowed), "") << stage.text;
                    EXPECT_EQ(NotForPupils(stage.marksText, allowed), "") << stage.marksText;
                    EXPECT_GE(std::count(stage.text.begin(), stage.text.end(), '\xE3'), 1);
                    int sentences = 0;
                    for (std::size_t at = stage.text.find("。"); at != std::string::npos; at = stage.text.find("。", at + 1)) {
                        ++sentences;
                    }
                    EXPECT_LE(sentences, 2) << stage.text;
                }
                if (HasFailure()) return;
            }
        }
    }
    // Every technique came up: the words of each were checked.
    for (int t = 0; t < 4; ++t) EXPECT_GT(byTechnique[t], 0) << "technique " << t;
}

// Every text of one stage the window's hint can say, on boards that bring
// each about, and every unit's name: only the allowed kanji.
TEST(Hint, EveryOtherTextUsesOnlyAllowedKanji) {
    const std::u32string allowed = AllowedKanji();
    const std::string dots(81, '.');
    std::string wrong = dots;
    wrong[8] = '3';
    const struct {
        std::string givens, entries;
        Level level;
        long budget;
    } boards[] = {
        {kSmall, wrong, Level::Easy, kSearchBudget},                                   // a wrong entry
        {std::string("1") + dots.substr(1), dots.substr(0, 10) + std::string("1") + dots.substr(11), Level::Easy, kSearchBudget},  // a repeat
        {std::string("1") + dots.substr(1), std::string(".2345678.........9") + dots.substr(18), Level::Easy, kSearchBudget},  // no way on
        {std::string("5........5") + dots.substr(10), dots, Level::Easy, kSearchBudget},           // givens repeat
        {std::string("12345678.........9") + dots.substr(18), dots, Level::Easy, kSearchBudget},   // givens without solution
        {kSmall, SolutionEntries(kSmall), Level::Easy, kSearchBudget},                // done
        {kSmallAfterEasy, dots, Level::Easy, kSearchBudget},                          // stuck, the other level goes on
        {kHard, dots, Level::EasyPlus, kSearchBudget},                                // stuck at both
        {std::string("1") + dots.substr(1), dots, Level::EasyPlus, kSearchBudget},                 // many solutions
        {kHard, dots, Level::EasyPlus, 1},                                            // undecided
        {dots, dots, Level::Easy, kSearchBudget},                                     // no puzzle
    };
    std::set<HintKind> kinds;
    for (const auto& b : boards) {
        const Board board = Split(b.givens.c_str(), b.entries.c_str());
        const Hint hint = MakeHint(board.givens, board.entries, b.level, Language::JapaneseKids, b.budget);
        kinds.insert(hint.kind);
        for (const HintStage& stage : hint.stages) {
            EXPECT_EQ(NotForPupils(stage.text, allowed), "") << stage.text;
            EXPECT_EQ(NotForPupils(stage.marksText, allowed), "") << stage.marksText;
        }
    }
    EXPECT_EQ(kinds.size(), 5u);  // every kind but a next step, which the test above checks
    for (const UnitKind kind : {UnitKind::Row, UnitKind::Column, UnitKind::Box}) {
        for (int i = 0; i < kSide; ++i) {
            const std::string name = UnitName(kind, i, Language::JapaneseKids);
            EXPECT_EQ(NotForPupils(name, allowed), "") << name;
        }
    }
    // The check itself: a kanji beyond the third year, and a quote that is no caption.
    EXPECT_NE(NotForPupils("盤面", allowed), "");
    EXPECT_NE(NotForPupils("「手筋」", allowed), "");
    EXPECT_EQ(NotForPupils("「問題作成」", allowed), "");
}

// The sheet in the children's words: its headings, the captions under its
// puzzles and solutions with the level as the window names it, and the
// pupil's lines use only the allowed kanji, like the steps on it.
TEST(Hint, TheChildrensSheetUsesOnlyAllowedKanji) {
    const std::u32string allowed = AllowedKanji();
    const Texts& t = TextsFor(Language::JapaneseKids);
    // A sheet pattern with %1, %2, ... replaced as the sheet replaces them.
    auto filled = [](const std::string& pattern, std::initializer_list<std::string> values) {
        std::string text;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const std::size_t n = i + 1 < pattern.size() ? static_cast<std::size_t>(pattern[i + 1] - '1') : 9;
            if (pattern[i] == '%' && n < values.size()) {
                text += values.begin()[n];
                ++i;
            } else {
                text += pattern[i];
            }
        }
        return text;
    };
    for (const char* level : t.optionNames) {
        SCOPED_TRACE(level);
        for (const std::string& text :
             {std::string(t.pupilHeading), std::string(t.pupilName), std::string(t.pupilDate), std::string(t.rule),
              std::string(t.sheetSolutions), filled(t.sheetCaption, {"1", level}),
              filled(t.sheetSolutionCaption, {"1", level, "42"}), filled(t.sheetExplanation, {"1", level, ""}),
              filled(t.sheetExplanation, {"1", level, t.sheetContinued})}) {
            EXPECT_EQ(NotForPupils(text, allowed), "") << text;
        }
    }
}

}  // namespace
}  // namespace millet::explain
