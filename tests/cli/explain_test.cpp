// SPDX-License-Identifier: MIT
// The explanations as text: the words of a small puzzle checked by hand, in
// both languages, the titles, and the puzzles read from standard input.
#include "cli/explain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>

#include "explain/words.h"
#include "tests/support/grid_text.h"

namespace millet::cli {
namespace {

using explain::Cell;
using explain::Explain;
using explain::Explanation;
using explain::InputPuzzleTitle;
using explain::MadePuzzleTitle;
using test::GridFromText;

// The solved fixture grid with 17 cells emptied. Checked by hand: level easy
// fills six cells with box hidden singles and stops; level easy-plus's
// solver goes on with a naked single, a row and column hidden singles, and
// finishes. The texts below are in the solver's order.
constexpr const char* kSmall = "5346.....672.9534.198.4256785976..23426.5.7..713..4.56961537284287419635345286179";

constexpr const char* kEasyEnglish =
    "Puzzle on line 1 (easy): "
    "5346.....672.9534.198.4256785976..23426.5.7..713..4.56961537284287419635345286179\n"
    "Step 1: 3 at row 3, column 4 [only place in the box] 3 can go nowhere else in the top-middle box: "
    "the 3 at row 1, column 2 rules out row 1; the 3 at row 2, column 7 rules out row 2; "
    "the other cells are filled.\n"
    "Step 2: 7 at row 1, column 5 [only place in the box] 7 can go nowhere else in the top-middle box: "
    "the 7 at row 2, column 2 rules out row 2; the 7 at row 7, column 6 rules out column 6; "
    "the other cells are filled.\n"
    "Step 3: 2 at row 6, column 5 [only place in the box] 2 can go nowhere else in the centre box: "
    "the 2 at row 4, column 8 rules out row 4; the 2 at row 5, column 2 rules out row 5; "
    "the 2 at row 9, column 4 rules out column 4; the other cells are filled.\n"
    "Step 4: 2 at row 1, column 9 [only place in the box] 2 can go nowhere else in the top-right box: "
    "the 2 at row 2, column 3 rules out row 2; the 2 at row 7, column 7 rules out column 7; "
    "the 2 at row 4, column 8 rules out column 8; the other cells are filled.\n"
    "Step 5: 4 at row 4, column 7 [only place in the box] 4 can go nowhere else in the middle-right box: "
    "the 4 at row 5, column 1 rules out row 5; the 4 at row 6, column 6 rules out row 6; "
    "the other cells are filled.\n"
    "Step 6: 3 at row 5, column 6 [only place in the box] 3 can go nowhere else in the centre box: "
    "the 3 at row 4, column 9 rules out row 4; the 3 at row 3, column 4 (step 1) rules out column 4; "
    "the other cells are filled.\n"
    "Stuck here: the techniques of level easy fill no more cells (11 cells left empty).\n"
    "Grid at the end: 53467...2672.9534.19834256785976.423426.537..713.24.56961537284287419635345286179\n"
    "\n";

constexpr const char* kEasyJapanese =
    "入力の 1 行目の問題（簡単）：5346.....672.9534.198.4256785976..23426.5.7..713..4.56961537284287419635345286179\n"
    "手順 1：3行4列に 3 が入ります。【ブロックの中で一か所】上段中央のブロックで 3 が入るのはこのマスだけです。"
    "1行目には 1行2列に 3、2行目には 2行7列に 3 があるので、ほかのマスには入りません。残りのマスはもう埋まっています。\n"
    "手順 2：1行5列に 7 が入ります。【ブロックの中で一か所】上段中央のブロックで 7 が入るのはこのマスだけです。"
    "2行目には 2行2列に 7、6列目には 7行6列に 7 があるので、ほかのマスには入りません。残りのマスはもう埋まっています。\n"
    "手順 3：6行5列に 2 が入ります。【ブロックの中で一か所】中段中央のブロックで 2 が入るのはこのマスだけです。"
    "4行目には 4行8列に 2、5行目には 5行2列に 2、4列目には 9行4列に 2 があるので、ほかのマスには入りません。残りのマスはもう埋まっています。\n"
    "手順 4：1行9列に 2 が入ります。【ブロックの中で一か所】上段右のブロックで 2 が入るのはこのマスだけです。"
    "2行目には 2行3列に 2、7列目には 7行7列に 2、8列目には 4行8列に 2 があるので、ほかのマスには入りません。残りのマスはもう埋まっています。\n"
    "手順 5：4行7列に 4 が入ります。【ブロックの中で一か所】中段右のブロックで 4 が入るのはこのマスだけです。"
    "5行目には 5行1列に 4、6行目には 6行6列に 4 があるので、ほかのマスには入りません。残りのマスはもう埋まっています。\n"
    "手順 6：5行6列に 3 が入ります。【ブロックの中で一か所】中段中央のブロックで 3 が入るのはこのマスだけです。"
    "4行目には 4行9列に 3、4列目には 3行4列に 3（手順 1）があるので、ほかのマスには入りません。残りのマスはもう埋まっています。\n"
    "ここで行き詰まりました。「簡単」の手筋では、これ以上埋められるマスがありません（残り 11 マス）。\n"
    "ここまでの盤面：53467...2672.9534.19834256785976.423426.537..713.24.56961537284287419635345286179\n"
    "\n";

// Steps 1 to 6 are those of level easy; these are the lines from step 7 on.
constexpr const char* kEasyPlusEnglishTail =
    "Step 7: 1 at row 4, column 6 [only digit left in the cell] 1 is the only digit missing from row 4: "
    "its other cells are all filled.\n"
    "Step 8: 1 at row 1, column 8 [only place in the row] 1 can go nowhere else in row 1: "
    "the 1 at row 4, column 6 (step 7) rules out column 6; the 1 at row 9, column 7 rules out column 7; "
    "the other cells are filled.\n"
    "Step 9: 1 at row 2, column 4 [only place in the column] 1 can go nowhere else in column 4: "
    "the 1 at row 4, column 6 (step 7) rules out the centre box; the other cells are filled.\n"
    "Step 10: 8 at row 1, column 6 [only place in the column] 8 can go nowhere else in column 6: "
    "the other cells are all filled.\n"
    "Step 11: 9 at row 5, column 8 [only place in the column] 9 can go nowhere else in column 8: "
    "the other cells are all filled.\n"
    "Step 12: 1 at row 5, column 9 [only place in the column] 1 can go nowhere else in column 9: "
    "the 1 at row 2, column 4 (step 9) rules out row 2; the other cells are filled.\n"
    "Step 13: 9 at row 6, column 4 [only place in the box] 9 can go nowhere else in the centre box: "
    "the 9 at row 5, column 8 (step 11) rules out row 5; the other cells are filled.\n"
    "Step 14: 9 at row 1, column 7 [only place in the box] 9 can go nowhere else in the top-right box: "
    "the 9 at row 2, column 5 rules out row 2; the other cells are filled.\n"
    "Step 15: 8 at row 2, column 9 [only place in the box] 8 can go nowhere else in the top-right box: "
    "the other cells are all filled.\n"
    "Step 16: "
    "8 at row 6, column 7 [only place in the box] 8 can go nowhere else in the middle-right box: "
    "the other cells are all filled.\n"
    "Step 17: 8 at row 5, column 4 [only place in the box] 8 can go nowhere else in the centre box: "
    "the other cells are all filled.\n"
    "Solved: every cell is filled after 17 steps.\n"
    "Solution: 534678912672195348198342567859761423426853791713924856961537284287419635345286179\n"
    "\n";

constexpr const char* kEasyPlusJapaneseTail =
    "手順 7：4行6列に 1 が入ります。【入る数字が一つだけのマス】4行目で空いているのはこのマスだけなので、残りの 1 が入ります。\n"
    "手順 8：1行8列に 1 が入ります。【行の中で一か所】1行目で 1 が入るのはこのマスだけです。"
    "6列目には 4行6列に 1（手順 7）、7列目には 9行7列に 1 があるので、ほかのマスには入りません。残りのマスはもう埋まっています。\n"
    "手順 9：2行4列に 1 が入ります。【列の中で一か所】4列目で 1 が入るのはこのマスだけです。中段中央のブロックには 4行6列に 1（手順 7）があるので、ほかのマスには入りません。"
    "残りのマスはもう埋まっています。\n"
    "手順 10：1行6列に 8 が入ります。【列の中で一か所】6列目で空いているのはこのマスだけなので、残りの 8 が入ります。\n"
    "手順 11：5行8列に 9 が入ります。【列の中で一か所】8列目で空いているのはこのマスだけなので、残りの 9 が入ります。\n"
    "手順 12：5行9列に 1 が入ります。【列の中で一か所】9列目で 1 が入るのはこのマスだけです。2行目には 2行4列に 1（手順 9）があるので、ほかのマスには入りません。"
    "残りのマスはもう埋まっています。\n"
    "手順 13：6行4列に 9 が入ります。【ブロックの中で一か所】中段中央のブロックで 9 が入るのはこのマスだけです。5行目には 5行8列に 9（手順 11）があるので、ほかのマスには入りません。"
    "残りのマスはもう埋まっています。\n"
    "手順 14：1行7列に 9 が入ります。【ブロックの中で一か所】上段右のブロックで 9 が入るのはこのマスだけです。2行目には 2行5列に 9 があるので、ほかのマスには入りません。"
    "残りのマスはもう埋まっています。\n"
    "手順 15：2行9列に 8 が入ります。【ブロックの中で一か所】上段右のブロックで空いているのはこのマスだけなので、残りの 8 が入ります。\n"
    "手順 16：6行7列に 8 が入ります。【ブロックの中で一か所】中段右のブロックで空いているのはこのマスだけなので、残りの 8 が入ります。\n"
    "手順 17：5行4列に 8 が入ります。【ブロックの中で一か所】中段中央のブロックで空いているのはこのマスだけなので、残りの 8 が入ります。\n"
    "完成です。17 手ですべてのマスが埋まりました。\n"
    "解答：534678912672195348198342567859761423426853791713924856961537284287419635345286179\n"
    "\n";

// The first six step lines of an explanation text (after the title line).
std::string FirstSteps(const std::string& text) {
    // Moves past the title line, so that the position is the start of step 1. The text must hold
    // at least seven newlines: a failed find gives npos, and adding 1 wraps that to 0, which would
    // start the count again from the top.
    std::size_t at = text.find('\n') + 1;
    for (int i = 0; i < 6; ++i) at = text.find('\n', at) + 1;
    // The cut starts at 0, so the result is seven lines, the title and six steps, and keeps the
    // last newline. A tail can therefore be appended directly.
    return text.substr(0, at);
}

TEST(Explain, SmallPuzzleInWordsInBothLanguages) {
    const Grid puzzle = GridFromText(kSmall);
    const std::string easyEnglish = ExplanationText(Explain(puzzle, Level::Easy, explain::StepOrder::Solver),
                                                    InputPuzzleTitle(1, Level::Easy, Language::English),
                                                    Language::English);
    EXPECT_EQ(easyEnglish, kEasyEnglish);
    const std::string easyJapanese = ExplanationText(Explain(puzzle, Level::Easy, explain::StepOrder::Solver),
                                                     InputPuzzleTitle(1, Level::Easy, Language::Japanese),
                                                     Language::Japanese);
    EXPECT_EQ(easyJapanese, kEasyJapanese);

    const Explanation plus = Explain(puzzle, Level::EasyPlus, explain::StepOrder::Solver);
    const std::string plusEnglish =
        ExplanationText(plus, InputPuzzleTitle(1, Level::EasyPlus, Language::English), Language::English);
    std::string expected = FirstSteps(kEasyEnglish) + kEasyPlusEnglishTail;
    expected.replace(0, expected.find(':'), "Puzzle on line 1 (easy-plus)");
    EXPECT_EQ(plusEnglish, expected);
    const std::string plusJapanese =
        ExplanationText(plus, InputPuzzleTitle(1, Level::EasyPlus, Language::Japanese), Language::Japanese);
    expected = FirstSteps(kEasyJapanese) + kEasyPlusJapaneseTail;
    expected.replace(0, expected.find("："), "入力の 1 行目の問題（簡単 +）");
    EXPECT_EQ(plusJapanese, expected);
}

// In the pupil's order the easiest technique comes first at every step. On
// the small puzzle at easy-plus the solver's seventh step is a naked single
// at row 4, column 6, whose row has every other cell filled: a pupil sees
// the row's one empty cell first, and the boxes that step opens before the
// solver's row and column singles. At easy the boxes come in box order.
TEST(Explain, PupilOrderTakesTheEasiestTechniqueFirst) {
    const Grid puzzle = GridFromText(kSmall);
    const Explanation plus = Explain(puzzle, Level::EasyPlus);
    ASSERT_EQ(plus.steps.size(), 17u);
    const std::string text =
        ExplanationText(plus, InputPuzzleTitle(1, Level::EasyPlus, Language::English), Language::English);
    EXPECT_NE(text.find("Step 7: 1 at row 4, column 6 [only place in the row] 1 can go nowhere else in row 4: "
                        "the other cells are all filled.\n"
                        "Step 8: 1 at row 2, column 4 [only place in the box] "),
              std::string::npos)
        << text;
    for (std::size_t i = 7; i < plus.steps.size(); ++i) EXPECT_EQ(plus.steps[i].technique, kByBoxes) << i;
    EXPECT_EQ(plus.ending, Ending::Solved);

    // Boxes in order: the top-right box's 2 before the centre box's.
    const Explanation easy = Explain(puzzle, Level::Easy);
    ASSERT_EQ(easy.steps.size(), 6u);
    EXPECT_EQ((Cell{easy.steps[2].column, easy.steps[2].row}), (Cell{8, 0}));
    EXPECT_EQ((Cell{easy.steps[3].column, easy.steps[3].row}), (Cell{4, 5}));
    EXPECT_EQ(easy.result, Explain(puzzle, Level::Easy, explain::StepOrder::Solver).result);

    // The children's words: the window's three stages after the cell.
    const std::string kids =
        ExplanationText(plus, InputPuzzleTitle(1, Level::EasyPlus, Language::JapaneseKids), Language::JapaneseKids);
    EXPECT_NE(kids.find("\n7. （4行6列）上から 4 ばん目の行で、1 が入るところをさがしましょう。"
                        "上から 4 ばん目の行で空いているのは、一つだけです。だから、1 が入るのはここです。\n"),
              std::string::npos)
        << kids;
    EXPECT_NE(kids.find("できあがりです。17 回で、ぜんぶのマスに数字が入りました。\n答え："), std::string::npos) << kids;
}

TEST(Explain, TitlesOfMadePuzzles) {
    EXPECT_EQ(MadePuzzleTitle(2, Level::EasyPlus, 8, Language::English), "Puzzle 2 (easy-plus, seed 8)");
    EXPECT_EQ(MadePuzzleTitle(2, Level::EasyPlus, 8, Language::Japanese), "問題 2（簡単 +、シード 8）");
}

// Lines are read as --rate reads them; a malformed one is reported by its
// number and the rest are still explained, titled by their own line numbers.
// Givens that repeat a digit have no answer: the explanation says so and
// where the digit is twice, before any step, rather than steps that only
// look right.
TEST(Explain, GivensThatRepeatADigitHaveNoAnswer) {
    const struct Case {
        const char* name;
        const char* givens;
        Language language;
        const char* ending;
    } cases[] = {
        {"twice in a row", "11", Language::Japanese, "この問題の数字には矛盾があり、答えがありません。1行目に 1 が二つあります。"},
        {"twice in a column, in English", "3........3", Language::English,
         "The givens contradict each other: column 1 holds 3 twice, so the puzzle has no solution."},
        {"twice in a box only", "7.........7", Language::Japanese,
         "この問題の数字には矛盾があり、答えがありません。上段左のブロックに 7 が二つあります。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.givens;
        text.resize(81, '.');
        for (const Level level : {Level::Easy, Level::EasyPlus}) {
            const Explanation e = Explain(GridFromText(text), level);
            EXPECT_TRUE(e.steps.empty());
            EXPECT_EQ(explain::EndingText(e, c.language), c.ending);
            // Said right after the title, before any step.
            const std::string lines = ExplanationText(e, "T", c.language);
            EXPECT_EQ(lines.substr(lines.find('\n') + 1, std::strlen(c.ending)), c.ending);
        }
    }
}

TEST(ExplainStream, ReportsMalformedLinesAndGoesOn) {
    const std::string text = std::string(kSmall) + "\r\n12345\n\n" + std::string(81, '.') + "\n";
    std::size_t at = 0;
    const ReadBytes read = [&](char* buffer, std::size_t size) -> std::ptrdiff_t {
        const std::size_t n = std::min<std::size_t>({7, size, text.size() - at});  // a pipe's small pieces
        std::memcpy(buffer, text.data() + at, n);
        at += n;
        return static_cast<std::ptrdiff_t>(n);
    };
    std::ostringstream out, err;
    const RateTotals totals =
        ExplainStream(read, out, err, Level::Easy, Language::English, explain::StepOrder::Solver);
    EXPECT_EQ(totals.rated, 2u);
    EXPECT_EQ(totals.malformed, 1u);
    EXPECT_FALSE(totals.outputFailed);
    EXPECT_EQ(totals.readError, 0);
    EXPECT_EQ(err.str(), "millet-gen: line 2: expected 81 characters, got 5\n");
    EXPECT_EQ(out.str(), std::string(kEasyEnglish) + "Puzzle on line 4 (easy): " + std::string(81, '.') +
                             "\nStuck here: the techniques of level easy fill no more cells (81 cells left "
                             "empty). The puzzle has more than one solution: it needs more givens.\nGrid at the end: " +
                             std::string(81, '.') + "\n\n");
}

// Where the techniques stop, the ending says why when the puzzle itself is
// the cause: more than one solution (it needs more givens) or none.
TEST(Explain, StuckEndingSaysWhenThePuzzleHasNoOneSolution) {
    const struct Case {
        const char* name;
        std::string puzzle;
        int solutions;
        const char* tail;  // after the stuck sentence
    } cases[] = {
        {"one solution, beyond singles",
         "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..", 1, "（残り 60 マス）。"},
        {"a sparse board", "1" + std::string(80, '.'), 2,
         "（残り 80 マス）。この問題は答えが一つに決まりません。答えを一つにするには、問題の数字がもっと必要です。"},
        // Row 1 needs a 9 that column 9's given rules out of its one empty cell.
        {"no solution, no repeat", "12345678." + std::string(8, '.') + "9" + std::string(63, '.'), 0,
         "この問題には答えがありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Explanation e = Explain(GridFromText(c.puzzle), Level::EasyPlus);
        EXPECT_EQ(e.ending, Ending::Stuck);
        EXPECT_EQ(e.solutions, c.solutions);
        const std::string ending = explain::EndingText(e, Language::Japanese);
        EXPECT_TRUE(ending.ends_with(c.tail)) << ending;
    }
}

}  // namespace
}  // namespace millet::cli
