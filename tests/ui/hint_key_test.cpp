// SPDX-License-Identifier: MIT
// The hint key: H shows the next stage of the hint in a panel beside the
// board that never takes the keyboard, with the stage's marks over the
// board; the keys and clicks of the game go on while it shows, and any of
// them, or Escape, closes it and leaves the board exactly as it was. The
// cursor goes to the cell the hint speaks of only once it shows the cell.
// Without a puzzle it says what to do; on a board opened from a file it says
// when the givens have no single solution.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include "board/board_file.h"
#include "board/play.h"
#include "explain/hint.h"
#include "platform/qt/file_chooser.h"
#include "platform/random_source.h"
#include "solver/engine.h"
#include "tests/support/attempt_cap.h"
#include "tests/support/grid_text.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/form_test_support.h"
#include "ui/board_geometry.h"
#include "ui/hint_panel.h"

namespace millet::test {
namespace {

// The text without its line breaks and spaces (a space at a break goes).
QString Unbroken(QString text) { return text.remove(QChar('\n')).remove(QChar(' ')); }
QString Unbroken(const std::string& text) { return Unbroken(QString::fromStdString(text)); }

// No line starts with closing punctuation, and none ends inside a cell name
// or between a key's name and キー.
void ExpectLinesBrokenWell(const QString& text) {
    const QStringList lines = text.split(QChar('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        ASSERT_FALSE(lines[i].isEmpty());
        EXPECT_FALSE(QStringLiteral("。、）】：").contains(lines[i].front())) << text.toStdString();
        if (i + 1 < lines.size()) {
            EXPECT_FALSE((lines[i].back().isDigit() || lines[i].back() == QChar(0x884C)) &&  // 行
                         QStringLiteral("0123456789行列目").contains(lines[i + 1].front()))
                << text.toStdString();
            EXPECT_FALSE(lines[i + 1].startsWith(QStringLiteral("キー"))) << text.toStdString();
        }
    }
}

// kPlayPuzzle's solution is the solved fixture grid.
constexpr const char* kSolution = kSolvedGridText;
// kSmall of the explanation tests with the six digits level easy places:
// easy is stuck there, easy-plus goes on.
constexpr const char* kStuckAtEasy =
    "53467...2672.9534.19834256785976.423426.537..713.24.56961537284287419635345286179";

class HintKey : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        panel = form->findChild<HintPanel*>(QStringLiteral("hintPanel"));
        ASSERT_NE(panel, nullptr);
    }

    // Presses H; the panel must show, and the main window keep the keyboard.
    void PressH(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_H, modifiers);
        ASSERT_TRUE(panel->Showing());
        ASSERT_TRUE(panel->Stage().has_value());
        EXPECT_FALSE(panel->isActiveWindow());
        EXPECT_TRUE(form->isActiveWindow());
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->window(), form.get());
        EXPECT_TRUE(Picture1->HasOverlay() || panel->Stage()->marks == explain::HintMarks{});
    }

    // The hint the engine side gives for the board as it stands.
    explain::Hint Expected(Level level) const {
        const HintBoard read = HintBoardOf(Board());
        return explain::MakeHint(read.givens, read.entries, level, Language::JapaneseKids);
    }

    // The panel covers none of the cells its stage speaks of, nor the
    // level buttons.
    void ExpectNothingCovered() const {
        const QRect shown = panel->frameGeometry();
        EXPECT_FALSE(shown.intersects(QRect(Frame1->mapToGlobal(QPoint(0, 0)), Frame1->size())));
        for (const explain::Cell& cell : MarkedCells(panel->Stage()->marks)) {
            const QRect r(Picture1->mapToGlobal(QPoint(Picture1->Border() + kCellSize * cell.first,
                                                       Picture1->Border() + kCellSize * cell.second)),
                          QSize(kCellSize, kCellSize));
            EXPECT_FALSE(shown.intersects(r)) << "covers cell " << cell.first << "," << cell.second;
        }
    }

    HintPanel* panel = nullptr;

public:
    // Places with the mouse, in the first empty cell (row order) where it
    // is accepted, a digit other than the solution's; returns the cell.
    explain::Cell PlaceWrongDigit() {
        const Grid solution = GridFromText(kSolution);
        for (int r = 0; r < kSide; ++r) {
            for (int c = 0; c < kSide; ++c) {
                if (Board().boardFilled[c][r] != 0) continue;
                for (int d = 1; d <= kSide; ++d) {
                    if (d == solution[c][r]) continue;
                    ChooseDigit(d);
                    ClickCell(c, r);
                    if (Board().boardFilled[c][r] != 0) return {c, r};
                }
            }
        }
        ADD_FAILURE() << "no wrong digit could be placed";
        return {0, 0};
    }

    // Fills every empty cell with the solution's digit, with the mouse.
    void PlaceSolution() {
        const Grid solution = GridFromText(kSolution);
        for (int c = 0; c < kSide; ++c) {
            for (int r = 0; r < kSide; ++r) {
                if (Board().boardFilled[c][r] != 0) continue;
                ChooseDigit(solution[c][r]);
                ClickCell(c, r);
            }
        }
    }
};

// Each press of H shows the next stage and its marks, the last stays; the
// board, the arrays and the chosen digit stay as they were, and after
// Escape the board on the screen is exactly as before.
TEST_F(HintKey, ShowsItsStagesAndChangesNothing) {
    struct Case {
        const char* name;
        const char* puzzle;
        void (*play)(HintKey&);
        bool easyPlus;
        explain::HintKind kind;
        std::size_t stages;
    };
    const Case cases[] = {
        {"a new puzzle at easy: the next step", kPlayPuzzle, [](HintKey&) {}, false, explain::HintKind::NextStep, 3},
        {"at easy-plus: the next step of that level", kPlayPuzzle, [](HintKey&) {}, true,
         explain::HintKind::NextStep, 3},
        {"a wrong digit that repeats nothing", kPlayPuzzle, [](HintKey& t) { t.PlaceWrongDigit(); }, false,
         explain::HintKind::WrongEntry, 1},
        {"a full right board", kPlayPuzzle, [](HintKey& t) { t.PlaceSolution(); }, false, explain::HintKind::Done, 1},
        {"stuck at easy", kStuckAtEasy, [](HintKey&) {}, false, explain::HintKind::Stuck, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowFixture(c.puzzle);
        (c.easyPlus ? Option2 : Option1)->setChecked(true);
        c.play(*this);
        ChooseDigit(6);
        Picture1->setFocus(Qt::OtherFocusReason);
        const BoardState before = Board();
        const std::int32_t spriteY = form->PaletteSpriteY();
        const QImage surface = Picture1->Surface().copy();
        const QImage palette = Picture2->Surface().copy();
        const QImage onScreen = ShownOnScreen(Picture1);
        const explain::Hint expected = Expected(c.easyPlus ? Level::EasyPlus : Level::Easy);
        EXPECT_EQ(expected.kind, c.kind);
        ASSERT_EQ(expected.stages.size(), c.stages);
        const explain::Cell cursor{form->CursorColumn(), form->CursorRow()};

        for (std::size_t press = 0; press <= c.stages; ++press) {
            SCOPED_TRACE("press " + std::to_string(press + 1));
            PressH();
            const explain::HintStage& stage = expected.stages[std::min(press, c.stages - 1)];
            EXPECT_EQ(Unbroken(panel->Text()), Unbroken(stage.text));
            ExpectLinesBrokenWell(panel->Text());
            EXPECT_TRUE(panel->Stage()->marks == stage.marks);
            ExpectNothingCovered();
            // The marks show over the board, never in its picture.
            EXPECT_TRUE(Picture1->Surface() == surface);
            if (!(stage.marks == explain::HintMarks{})) {
                EXPECT_FALSE(ShownOnScreen(Picture1) == onScreen);
            }
            // Screen readers hear the words and the marks.
            EXPECT_TRUE(Picture1->accessibleDescription().contains(QString::fromStdString(stage.text)));
            EXPECT_TRUE(Picture1->accessibleDescription().contains(QString::fromStdString(stage.marksText)));
            const std::optional<explain::Cell> named = stage.marks.target ? stage.marks.target : stage.marks.wrong;
            const explain::Cell at{form->CursorColumn(), form->CursorRow()};
            EXPECT_EQ(at, named.value_or(cursor)) << "the cursor goes to the cell only once the hint shows it";
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(panel->Showing());
        EXPECT_FALSE(Picture1->HasOverlay());
        EXPECT_FALSE(Picture1->accessibleDescription().contains(QStringLiteral("ヒント：")));

        EXPECT_EQ(Board().boardDigits, before.boardDigits);
        EXPECT_EQ(Board().boardFilled, before.boardFilled);
        EXPECT_EQ(Board().boardGiven, before.boardGiven);
        EXPECT_EQ(Board().selectedDigit, before.selectedDigit);
        EXPECT_EQ(form->PaletteSpriteY(), spriteY);
        EXPECT_TRUE(Picture1->Surface() == surface) << "the board's picture changed";
        EXPECT_TRUE(Picture2->Surface() == palette) << "the palette changed";
        const explain::Cell now{form->CursorColumn(), form->CursorRow()};
        const QImage expectedScreen =
            Picture1->KeyboardFrameShown() ? WithKeyboardFrame(surface, now.first, now.second) : surface;
        EXPECT_TRUE(ShownOnScreen(Picture1) == expectedScreen) << "the board is not as it was";
        if (expected.cell) {
            EXPECT_EQ(now, *expected.cell);
            EXPECT_TRUE(Picture1->hasFocus());
        }
    }
}

// A wrong entry is named (and framed) even when an earlier cell in row order
// is empty and the level's next step would be elsewhere; once it is erased,
// the hint goes back to the next step, from its first stage.
TEST_F(HintKey, NamesTheWrongEntryUntilItIsErased) {
    ShowFixture(kPlayPuzzle);
    const explain::Cell wrong = PlaceWrongDigit();
    PressH();
    EXPECT_EQ(form->Hints().Current().kind, explain::HintKind::WrongEntry);
    EXPECT_EQ(panel->Stage()->marks.wrong, (std::optional<explain::Cell>{wrong}));
    EXPECT_EQ((explain::Cell{form->CursorColumn(), form->CursorRow()}), wrong);
    EXPECT_TRUE(Unbroken(panel->Text()).startsWith(QStringLiteral("しるしのマスの")));
    ClickCell(wrong.first, wrong.second, Qt::RightButton);
    EXPECT_FALSE(panel->Showing());
    EXPECT_EQ(Board().boardFilled[wrong.first][wrong.second], 0);
    PressH();
    EXPECT_EQ(form->Hints().Current().kind, explain::HintKind::NextStep);
    EXPECT_EQ(form->Hints().Stage(), 0);
}

// While the hint shows, the game's keys and clicks work as ever; the first
// of them closes it. A new hint starts at its first stage once the board
// changed, and goes on where it was while it did not.
TEST_F(HintKey, KeysAndClicksPlayWhileTheHintShows) {
    ShowFixture(kPlayPuzzle);
    Picture1->setFocus(Qt::OtherFocusReason);
    PressH();
    PressH();
    PressH();
    ASSERT_TRUE(form->Hints().Current().step.has_value());
    const explain::ExplainedStep step = *form->Hints().Current().step;
    ASSERT_EQ(form->Hints().Stage(), 2);

    // A digit key: the digit is chosen and the hint goes.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(Qt::Key_0 + step.digit));
    EXPECT_FALSE(panel->Showing());
    EXPECT_FALSE(Picture1->HasOverlay());
    EXPECT_EQ(Board().selectedDigit, step.digit);

    // The board did not change: H shows the last stage again. An arrow key
    // moves the cursor, and closes it.
    PressH();
    EXPECT_EQ(form->Hints().Stage(), 2);
    const int column = form->CursorColumn();
    QTest::keyClick(QApplication::focusWidget(), column == 0 ? Qt::Key_Right : Qt::Key_Left);
    EXPECT_FALSE(panel->Showing());
    EXPECT_NE(form->CursorColumn(), column);

    // A click on the cell places the digit there, and the next hint starts at its first stage.
    PressH();
    ClickCell(step.column, step.row);
    EXPECT_FALSE(panel->Showing());
    EXPECT_EQ(Board().boardDigits[step.column][step.row], step.digit);
    PressH();
    EXPECT_EQ(form->Hints().Stage(), 0);
    ASSERT_TRUE(form->Hints().Current().step.has_value());
    EXPECT_NE((explain::Cell{form->Hints().Current().step->column, form->Hints().Current().step->row}),
              (explain::Cell{step.column, step.row}));

    // A click on the palette closes it too, and chooses.
    ClickPalette(kCellSize * 2 + kCellSize / 2);
    EXPECT_FALSE(panel->Showing());
    EXPECT_EQ(Board().selectedDigit, 3);
    // Shift+H is H.
    PressH(Qt::ShiftModifier);
    EXPECT_EQ(form->Hints().Stage(), 1);
}

// A whole game at each level, played by pressing H three times at each step
// and doing what the third stage shows: the digit it names, in the framed
// cell; by keys and by clicks in turn. Every step is right: the game ends
// with the solution and the hint's praise.
TEST_F(HintKey, AWholeGameByFollowingTheHints) {
    for (const Level level : {Level::Easy, Level::EasyPlus}) {
        SCOPED_TRACE(level == Level::Easy ? "easy" : "easy-plus");
        SeededRandomSource random;
        random.Seed(28);
        const std::optional<MadePuzzle> made = MakePuzzleWithin(level, random, kAttemptCap);
        ASSERT_TRUE(made.has_value());
        std::string text;
        int empty = 0;
        for (int r = 0; r < kSide; ++r) {
            for (int c = 0; c < kSide; ++c) {
                text += made->puzzle[c][r] == 0 ? '.' : static_cast<char>('0' + made->puzzle[c][r]);
                empty += made->puzzle[c][r] == 0 ? 1 : 0;
            }
        }
        ShowFixture(text);
        (level == Level::Easy ? Option1 : Option2)->setChecked(true);
        Picture1->setFocus(Qt::OtherFocusReason);
        int steps = 0;
        for (; steps <= empty; ++steps) {
            PressH();
            if (form->Hints().Current().kind != explain::HintKind::NextStep) break;
            PressH();
            PressH();
            const std::optional<explain::Cell> target = panel->Stage()->marks.target;
            ASSERT_TRUE(target.has_value());
            const Byte digit = form->Hints().Current().step->digit;
            EXPECT_NE(Unbroken(panel->Text()).indexOf(QString::number(digit)), -1) << "the third stage names the digit";
            if (steps % 2 == 0) {
                // The cursor is on the framed cell: the digit key, then Space.
                QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(Qt::Key_0 + digit));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            } else {
                ChooseDigit(digit);
                ClickCell(target->first, target->second);
            }
            ASSERT_EQ(Board().boardDigits[target->first][target->second], digit);
        }
        EXPECT_EQ(steps, empty);
        EXPECT_EQ(form->Hints().Current().kind, explain::HintKind::Done);
        EXPECT_EQ(HintBoardOf(Board()).entries, [&] {
            Grid entries{};
            for (int c = 0; c < kSide; ++c)
                for (int r = 0; r < kSide; ++r)
                    if (made->puzzle[c][r] == 0) entries[c][r] = made->solution[c][r];
            return entries;
        }());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
}

// Before the first puzzle, H says what to do; the cursor stays.
TEST_F(HintKey, BeforeAnyPuzzleSaysWhatToDo) {
    PressH();
    EXPECT_EQ(form->Hints().Current().kind, explain::HintKind::NoPuzzle);
    EXPECT_TRUE(Unbroken(panel->Text()).contains(QStringLiteral("「問題作成」")));
    ExpectNothingCovered();
    EXPECT_EQ(form->CursorColumn(), 0);
    EXPECT_EQ(form->CursorRow(), 0);
    // The create button makes a puzzle, and the hint goes.
    QTest::mouseClick(Command1, Qt::LeftButton);
    EXPECT_FALSE(panel->Showing());
}

// Answers the open dialog with one path.
class OnePath : public FileChooser {
public:
    explicit OnePath(QString path) : path(std::move(path)) {}
    std::optional<QString> ChooseOpenPath() override { return path; }
    std::optional<QString> ChooseSavePath() override { return std::nullopt; }
    void ShowFailure(const QString& message) override { ADD_FAILURE() << message.toStdString(); }

private:
    QString path;
};

// A board opened from a file before any puzzle was made: the hint works from
// its givens, whose solutions the search counts. Givens with more than one
// solution judge no entry, and the panel says why; givens that repeat a
// digit have no solution.
class HintKeyOnAnOpenedBoard : public TempFolderTest {};

TEST_F(HintKeyOnAnOpenedBoard, SaysWhenTheGivensHaveNoSingleSolution) {
    const struct Case {
        const char* name;
        const char* givens;
        const char* entries;
        const char* starts;
    } cases[] = {
        {"many solutions", "53..7....6..195....98....6.", "..4", "この問題は答えが一つに決まりません。"},
        {"a repeated digit", "55", "", "この問題には答えがありません。上から 1 ばん目の行に 5 が二つあります。"},
        {"one solution: a wrong entry", kPlayPuzzle, "..1", "しるしのマスの 1 は、ちがう数字です。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardState board;
        const std::string givens = std::string(c.givens) + std::string(81 - std::strlen(c.givens), '.');
        board.LoadNewPuzzle(GridFromText(givens));
        for (std::size_t i = 0; c.entries[i] != '\0'; ++i) {
            if (c.entries[i] == '.') continue;
            board.boardDigits[i % kSide][i / kSide] = static_cast<Byte>(c.entries[i] - '0');
            board.boardFilled[i % kSide][i / kSide] = 1;
        }
        const std::string path = (dir / "opened.qbx").string();
        std::ofstream(path, std::ios::binary) << PuzzleFileText(PuzzleFileValuesOf(board));

        Form1 form(std::make_unique<OnePath>(QString::fromStdString(path)));
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.findChild<QAction*>(QStringLiteral("menO"))->trigger();
        ASSERT_EQ(form.Board().boardDigits, board.boardDigits);
        QTest::keyClick(&form, Qt::Key_H);
        auto* panel = form.findChild<HintPanel*>(QStringLiteral("hintPanel"));
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->Showing());
        EXPECT_TRUE(Unbroken(panel->Text()).startsWith(Unbroken(QString::fromUtf8(c.starts))))
            << panel->Text().toStdString();
        EXPECT_EQ(form.Board().boardDigits, board.boardDigits);
        panel->CloseHint();
    }
}

}  // namespace
}  // namespace millet::test
