// SPDX-License-Identifier: MIT
// Play from the keyboard: digit keys, the board's cursor and its frame, placing
// and erasing with keys, the palette's arrow keys, the window's shortcuts and
// what screen readers are told. Every key must do exactly what the matching
// click does, so most cases play the same moves on two windows, one with the
// keyboard and one with the mouse, and compare them.
#include <cstdint>
#include <optional>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/qt/file_chooser.h"
#include "tests/support/attempt_cap.h"
#include "tests/support/grid_text.h"
#include "tests/ui/form_test_support.h"

namespace millet::test {
namespace {

class Keyboard : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(target, key, modifiers);
    }

    // The board with the keyboard focus, the cursor moved to (column, row)
    // with the arrow keys from wherever it stands.
    void CursorTo(int column, int row) {
        Picture1->setFocus(Qt::OtherFocusReason);
        while (form->CursorColumn() < column) Key(Picture1, Qt::Key_Right);
        while (form->CursorColumn() > column) Key(Picture1, Qt::Key_Left);
        while (form->CursorRow() < row) Key(Picture1, Qt::Key_Down);
        while (form->CursorRow() > row) Key(Picture1, Qt::Key_Up);
        ASSERT_EQ(form->CursorColumn(), column);
        ASSERT_EQ(form->CursorRow(), row);
    }
};

// Every state of play that a key may change, to compare two windows.
struct PlayState {
    BoardState board;
    std::int32_t paletteSpriteX, paletteSpriteY;
    QImage boardSurface;
    QImage paletteSurface;
};

PlayState StateOf(Form1& form) {
    return {form.Board(), form.PaletteSpriteX(), form.PaletteSpriteY(),
            form.findChild<PictureBox*>(QStringLiteral("Picture1"))->Surface().copy(),
            form.findChild<PictureBox*>(QStringLiteral("Picture2"))->Surface().copy()};
}

void ExpectSameState(const PlayState& keys, const PlayState& mouse) {
    EXPECT_EQ(keys.board.boardDigits, mouse.board.boardDigits);
    EXPECT_EQ(keys.board.boardFilled, mouse.board.boardFilled);
    EXPECT_EQ(keys.board.boardGiven, mouse.board.boardGiven);
    EXPECT_EQ(keys.board.selectedDigit, mouse.board.selectedDigit);
    EXPECT_EQ(keys.paletteSpriteX, mouse.paletteSpriteX);
    EXPECT_EQ(keys.paletteSpriteY, mouse.paletteSpriteY);
    EXPECT_EQ(keys.board.clickedColumn, mouse.board.clickedColumn);
    EXPECT_EQ(keys.board.clickedRow, mouse.board.clickedRow);
    EXPECT_EQ(keys.board.entryConflict, mouse.board.entryConflict);
    EXPECT_TRUE(keys.boardSurface == mouse.boardSurface) << "the boards differ";
    EXPECT_TRUE(keys.paletteSurface == mouse.paletteSurface) << "the palettes differ";
}

// The second window, played with the mouse.
class MouseTwin {
public:
    MouseTwin() {
        form.show();
        board = form.findChild<PictureBox*>(QStringLiteral("Picture1"));
        palette = form.findChild<PictureBox*>(QStringLiteral("Picture2"));
    }
    void Show(const char* puzzle) {
        form.Maker().trialGrid = GridFromText(puzzle);
        form.ShowPuzzle();
    }
    void Choose(int digit) { QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(16, 30 * (digit - 1) + 16)); }
    void Click(int column, int row, Qt::MouseButton button) {
        QTest::mouseClick(board, button, {}, QPoint(30 * column + 15, 30 * row + 15));
    }
    Form1 form;
    PictureBox* board = nullptr;
    PictureBox* palette = nullptr;
};

// Digit keys of the main row and of the keypad, on the board or on the
// palette, choose the digit as a click on its palette cell does.
TEST_F(Keyboard, DigitKeysChooseLikeAPaletteClick) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool onBoard;
        int digit;
    };
    const Case cases[] = {
        {"1 on the palette", Qt::Key_1, {}, false, 1},
        {"9 on the palette", Qt::Key_9, {}, false, 9},
        {"keypad 4 on the palette", Qt::Key_4, Qt::KeypadModifier, false, 4},
        {"5 on the board", Qt::Key_5, {}, true, 5},
        {"keypad 7 on the board", Qt::Key_7, Qt::KeypadModifier, true, 7},
        {"keypad 2 on the board", Qt::Key_2, Qt::KeypadModifier, true, 2},
    };
    ShowFixture(kPlayPuzzle);
    MouseTwin twin;
    twin.Show(kPlayPuzzle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureBox* target = c.onBoard ? Picture1 : Picture2;
        target->setFocus(Qt::OtherFocusReason);
        Key(target, c.key, c.modifiers);
        twin.Choose(c.digit);
        EXPECT_EQ(Board().selectedDigit, c.digit);
        ExpectSameState(StateOf(*form), StateOf(twin.form));
    }
    // A digit held with Control is no digit key: it is left to shortcuts.
    Key(Picture2, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(Board().selectedDigit, 2);
}

// A whole round of play, by keys on one window and by clicks on the other:
// placing, a refused repeat, placing on a filled cell, erasing an entry and
// trying to erase a given, with Space, both Enter keys, Delete, BackSpace
// and 0. Both windows end alike after every move.
TEST_F(Keyboard, PlacingAndErasingKeysDoWhatClicksDo) {
    struct Move {
        const char* name;
        int column, row;
        std::optional<int> digit;  // chosen first, with a digit key / a palette click
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Qt::MouseButton button;
    };
    const Move moves[] = {
        {"Space places 4", 2, 0, 4, Qt::Key_Space, {}, Qt::LeftButton},
        {"Return places 4 elsewhere", 5, 3, std::nullopt, Qt::Key_Return, {}, Qt::LeftButton},
        {"Enter refuses a repeat in the box", 2, 1, std::nullopt, Qt::Key_Enter, Qt::KeypadModifier,
         Qt::LeftButton},
        {"Space on a given changes nothing", 0, 0, 1, Qt::Key_Space, {}, Qt::LeftButton},
        {"Space on an entry changes nothing", 2, 0, std::nullopt, Qt::Key_Space, {}, Qt::LeftButton},
        {"Delete erases an entry", 2, 0, std::nullopt, Qt::Key_Delete, {}, Qt::RightButton},
        {"BackSpace leaves a given", 0, 0, std::nullopt, Qt::Key_Backspace, {}, Qt::RightButton},
        {"Space places 1 again", 2, 0, std::nullopt, Qt::Key_Space, {}, Qt::LeftButton},
        {"0 erases it", 2, 0, std::nullopt, Qt::Key_0, {}, Qt::RightButton},
        {"keypad 0 erases an empty cell", 8, 8, std::nullopt, Qt::Key_0, Qt::KeypadModifier, Qt::RightButton},
        {"Space in the last cell", 8, 8, 9, Qt::Key_Space, {}, Qt::LeftButton},
    };
    ShowFixture(kPlayPuzzle);
    MouseTwin twin;
    twin.Show(kPlayPuzzle);
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        if (m.digit) {
            Picture1->setFocus(Qt::OtherFocusReason);
            Key(Picture1, static_cast<Qt::Key>(Qt::Key_0 + *m.digit));
            twin.Choose(*m.digit);
        }
        CursorTo(m.column, m.row);
        Key(Picture1, m.key, m.modifiers);
        twin.Click(m.column, m.row, m.button);
        ExpectSameState(StateOf(*form), StateOf(twin.form));
    }
    EXPECT_EQ(Board().boardDigits[8][8], 9);
    EXPECT_EQ(Board().boardDigits[5][3], 4);
}

// The cursor starts top-left, moves one cell per arrow key, stops at the
// edges, and a click on the board puts it on the clicked cell.
TEST_F(Keyboard, ArrowsMoveTheCursorAndAClickPutsItThere) {
    ShowFixture(kPlayPuzzle);
    EXPECT_EQ(form->CursorColumn(), 0);
    EXPECT_EQ(form->CursorRow(), 0);
    Picture1->setFocus(Qt::OtherFocusReason);
    Key(Picture1, Qt::Key_Up);
    Key(Picture1, Qt::Key_Left);
    EXPECT_EQ(form->CursorColumn(), 0);
    EXPECT_EQ(form->CursorRow(), 0);
    for (int i = 0; i < 12; ++i) Key(Picture1, Qt::Key_Right);
    Key(Picture1, Qt::Key_Down);
    EXPECT_EQ(form->CursorColumn(), 8);
    EXPECT_EQ(form->CursorRow(), 1);
    ClickCell(3, 6, Qt::RightButton);
    EXPECT_EQ(form->CursorColumn(), 3);
    EXPECT_EQ(form->CursorRow(), 6);
    Key(Picture1, Qt::Key_Left);
    EXPECT_EQ(form->CursorColumn(), 2);
    EXPECT_EQ(form->CursorRow(), 6);
}

// The frame is drawn on the screen only: the board's surface, which saving
// and redrawing work from, never holds it. A click hides it, the next key
// shows it again, and it goes with the focus.
TEST_F(Keyboard, CursorFrameIsOnTheScreenOnlyWhileKeysAreUsed) {
    ShowFixture(kPlayPuzzle);
    const QImage before = Picture1->Surface().copy();
    CursorTo(4, 2);
    EXPECT_TRUE(Picture1->KeyboardFrameShown());
    EXPECT_TRUE(Picture1->Surface() == before) << "the frame was drawn into the board";
    EXPECT_TRUE(ShownOnScreen(Picture1) == WithKeyboardFrame(before, 4, 2));

    // A digit placed from the keyboard: the frame stays over the new digit
    // on screen, the surface holds the digit alone.
    Key(Picture1, Qt::Key_3);
    Key(Picture1, Qt::Key_Space);
    ASSERT_EQ(Board().boardDigits[4][2], 3);
    EXPECT_TRUE(CellShows(4, 2, EntrySprite(3)));
    EXPECT_TRUE(ShownOnScreen(Picture1) == WithKeyboardFrame(Picture1->Surface(), 4, 2));

    ClickCell(6, 6, Qt::RightButton);
    EXPECT_FALSE(Picture1->KeyboardFrameShown());
    EXPECT_TRUE(ShownOnScreen(Picture1) == Picture1->Surface());
    Key(Picture1, Qt::Key_Right);
    EXPECT_TRUE(ShownOnScreen(Picture1) == WithKeyboardFrame(Picture1->Surface(), 7, 6));

    Command1->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(Picture1->KeyboardFrameShown());
    EXPECT_TRUE(ShownOnScreen(Picture1) == Picture1->Surface());
    // Tabbing back is keyboard use.
    Picture1->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Picture1->KeyboardFrameShown());
}

// Used only with the mouse, the board never shows a frame.
TEST_F(Keyboard, MousePlayShowsNoFrame) {
    ShowFixture(kPlayPuzzle);
    ChooseDigit(4);
    ClickCell(2, 0);
    EXPECT_TRUE(Picture1->hasFocus());
    EXPECT_FALSE(Picture1->KeyboardFrameShown());
    EXPECT_TRUE(ShownOnScreen(Picture1) == Picture1->Surface());
}

TEST_F(Keyboard, UpAndDownOnThePaletteChooseTheNeighbouringDigit) {
    struct Case {
        Qt::Key key;
        int digit;
    };
    // From none chosen: Down starts at 1; Up and Down then step, and stop
    // at 1 and 9.
    const Case cases[] = {{Qt::Key_Down, 1}, {Qt::Key_Up, 1},   {Qt::Key_Down, 2}, {Qt::Key_Down, 3},
                          {Qt::Key_Up, 2},   {Qt::Key_9, 9},    {Qt::Key_Down, 9}, {Qt::Key_Up, 8}};
    MouseTwin twin;
    Picture2->setFocus(Qt::OtherFocusReason);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " to " << c.digit);
        Key(Picture2, c.key);
        twin.Choose(c.digit);
        EXPECT_EQ(Board().selectedDigit, c.digit);
        ExpectSameState(StateOf(*form), StateOf(twin.form));
    }
    Form1 fresh;
    fresh.show();
    auto* palette = fresh.findChild<PictureBox*>(QStringLiteral("Picture2"));
    QTest::keyClick(palette, Qt::Key_Up);
    EXPECT_EQ(fresh.Board().selectedDigit, 9);
}

// Before the first puzzle the board takes no keys, as it takes no clicks;
// the palette takes them from the start.
TEST_F(Keyboard, BoardTakesNoKeysBeforeTheFirstPuzzle) {
    Key(Picture2, Qt::Key_5);
    EXPECT_EQ(Board().selectedDigit, 5);
    const QImage before = Picture1->Surface().copy();
    Picture1->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(Picture1->hasFocus());
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Space, Qt::Key_Delete, Qt::Key_3}) Key(Picture1, key);
    EXPECT_EQ(form->CursorColumn(), 0);
    EXPECT_EQ(Board().selectedDigit, 5);
    EXPECT_EQ(Board().boardFilled, Grid{});
    EXPECT_TRUE(Picture1->Surface() == before);
}

// Records which file dialogs the window asked for.
class CountingChooser : public FileChooser {
public:
    explicit CountingChooser(std::vector<const char*>& log) : log(log) {}
    std::optional<QString> ChooseOpenPath() override {
        log.push_back("open");
        return std::nullopt;
    }
    std::optional<QString> ChooseSavePath() override {
        log.push_back("save");
        return std::nullopt;
    }
    void ShowFailure(const QString&) override { log.push_back("failure"); }

private:
    std::vector<const char*>& log;
};

// Ctrl+N, Ctrl+O, Ctrl+S and Ctrl+Q run the create button, the two menu
// items and the quit button, from wherever the focus is, and the menu's
// items show no shortcut text.
TEST(Shortcuts, RunTheButtonsAndMenuItems) {
    std::vector<const char*> dialogs;
    Form1 form(std::make_unique<CountingChooser>(dialogs));
    form.Maker().attemptLimit = test::kAttemptCap;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* board = form.findChild<PictureBox*>(QStringLiteral("Picture1"));
    ASSERT_NE(board, nullptr);

    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(board->isEnabled());
    int givens = 0;
    for (const auto& column : form.Board().boardGiven)
        for (Byte g : column) givens += g;
    EXPECT_GE(givens, 32);

    board->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(board, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(board, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs, (std::vector<const char*>{"open", "save"}));

    for (const char* name : {"menO", "menS"}) {
        auto* item = form.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->shortcut().isEmpty()) << name;
    }
    EXPECT_EQ(form.findChild<QAction*>(QStringLiteral("menO"))->text(), QStringLiteral("開く(&O)..."));
    EXPECT_EQ(form.findChild<QAction*>(QStringLiteral("menS"))->text(), QStringLiteral("保存(&S)..."));

    QTest::keyClick(board, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form.isVisible());
}

// What a screen reader hears: a name for the board and the palette, and
// descriptions of the cursor's cell and the chosen digit that follow play.
// (The change events that go with them reach no one offscreen: Qt passes
// them on only to an active platform accessibility bridge.)
class Accessibility : public Keyboard {
protected:
    static QString Text(QWidget* w, QAccessible::Text which) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(which) : QStringLiteral("(no interface)");
    }
};

TEST_F(Accessibility, BoardAndPaletteAreNamedAndDescribed) {
    EXPECT_EQ(Text(Picture1, QAccessible::Name), QStringLiteral("盤面"));
    EXPECT_EQ(Text(Picture2, QAccessible::Name), QStringLiteral("数字パレット"));
    // The board's description always tells of the print key.
    const QString printKey = QStringLiteral("（Ctrl+P で印刷）");
    EXPECT_EQ(Text(Picture1, QAccessible::Description), QStringLiteral("1行1列：空き") + printKey);
    EXPECT_EQ(Text(Picture2, QAccessible::Description), QStringLiteral("数字はまだ選ばれていません"));

    // With a puzzle on the board, the description also tells of the hint key.
    const QString hintKey = QStringLiteral("（H キーでヒント）") + printKey;
    ShowFixture(kPlayPuzzle);
    EXPECT_EQ(Text(Picture1, QAccessible::Description), QStringLiteral("1行1列：問題の数字 5") + hintKey);

    struct Step {
        const char* name;
        Qt::Key key;
        const char* board;
        const char* palette;
    };
    Picture1->setFocus(Qt::OtherFocusReason);
    const Step steps[] = {
        {"right", Qt::Key_Right, "1行2列：問題の数字 3", "数字はまだ選ばれていません"},
        {"right", Qt::Key_Right, "1行3列：空き", "数字はまだ選ばれていません"},
        {"choose 4", Qt::Key_4, "1行3列：空き", "選んだ数字：4"},
        {"place", Qt::Key_Space, "1行3列：入力した数字 4", "選んだ数字：4"},
        {"down", Qt::Key_Down, "2行3列：空き", "選んだ数字：4"},
        {"back up", Qt::Key_Up, "1行3列：入力した数字 4", "選んだ数字：4"},
        {"erase", Qt::Key_Delete, "1行3列：空き", "選んだ数字：4"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Key(Picture1, s.key);
        EXPECT_EQ(Text(Picture1, QAccessible::Description), QString::fromUtf8(s.board) + hintKey);
        EXPECT_EQ(Text(Picture2, QAccessible::Description), QString::fromUtf8(s.palette));
    }

    // Clicks are described as well: the cursor follows a click on the board.
    ClickCell(8, 8, Qt::RightButton);
    EXPECT_EQ(Text(Picture1, QAccessible::Description), QStringLiteral("9行9列：空き") + hintKey);
    ChooseDigit(9);
    EXPECT_EQ(Text(Picture2, QAccessible::Description), QStringLiteral("選んだ数字：9"));
    ClickCell(8, 8);
    EXPECT_EQ(Text(Picture1, QAccessible::Description), QStringLiteral("9行9列：入力した数字 9") + hintKey);
}

}  // namespace
}  // namespace millet::test
