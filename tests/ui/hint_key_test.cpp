// SPDX-License-Identifier: MIT
// The hint key: H opens a message box that says one thing about the board
// as it stands and puts the keyboard cursor on the cell it names, and
// changes nothing else: not the board's picture, not the display arrays, not
// the chosen digit. Without a puzzle it does nothing; on a board opened from
// a file it says when the givens have no single solution.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "board/board_file.h"
#include "explain/hint.h"
#include "platform/qt/file_chooser.h"
#include "tests/support/grid_text.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/form_test_support.h"
#include "ui/board_geometry.h"

namespace millet::test {
namespace {

// The text without its line breaks and spaces (a space at a break goes).
QString Unbroken(QString text) { return text.remove(QChar('\n')).remove(QChar(' ')); }

// No line starts with closing punctuation, and none ends inside a cell name.
void ExpectLinesBrokenWell(const QString& text) {
    const QStringList lines = text.split(QChar('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        ASSERT_FALSE(lines[i].isEmpty());
        EXPECT_FALSE(QStringLiteral("。、）】：").contains(lines[i].front())) << text.toStdString();
        if (i + 1 < lines.size()) {
            EXPECT_FALSE((lines[i].back().isDigit() || lines[i].back() == QChar(0x884C)) &&  // 行
                         QStringLiteral("0123456789行列目").contains(lines[i + 1].front()))
                << text.toStdString();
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
    }

    QMessageBox* Box() const { return form->findChild<QMessageBox*>(QStringLiteral("hintBox")); }

    // Presses H and returns the box's text; the box is left open.
    std::optional<QString> PressH() {
        QTest::keyClick(form.get(), Qt::Key_H);
        QMessageBox* box = Box();
        if (box == nullptr) return std::nullopt;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
        // The box shows the lines as the hint broke them.
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        EXPECT_TRUE(label != nullptr && !label->wordWrap());
        EXPECT_EQ(box->windowTitle(), QStringLiteral("ヒント"));
        return box->text();
    }

    void CloseBox(Qt::Key key) {
        QMessageBox* box = Box();
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, key);
        QTRY_VERIFY_WITH_TIMEOUT(Box() == nullptr, 10000);
        // A window manager gives the main window back its activation; the
        // offscreen platform has none.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The hint as the engine side gives it for the board as it stands.
    explain::Hint Expected(Level level) const {
        Grid givens{}, entries{};
        for (int c = 0; c < kSide; ++c) {
            for (int r = 0; r < kSide; ++r) {
                (Board().boardGiven[c][r] ? givens : entries)[c][r] = Board().boardDigits[c][r];
            }
        }
        return explain::MakeHint(givens, entries, level, Language::Japanese);
    }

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

TEST_F(HintKey, SaysOneThingAndChangesNothingButTheCursor) {
    struct Case {
        const char* name;
        const char* puzzle;
        void (*play)(HintKey&);
        bool easyPlus;
        explain::HintKind kind;
        const char* contains;  // a part of the text
    };
    const Case cases[] = {
        {"a new puzzle at easy: the next step", kPlayPuzzle, [](HintKey&) {}, false, explain::HintKind::NextStep,
         "次の一手です。"},
        {"at easy-plus: the next step of that level", kPlayPuzzle, [](HintKey&) {}, true,
         explain::HintKind::NextStep, "次の一手です。"},
        {"a wrong digit that repeats nothing", kPlayPuzzle, [](HintKey& t) { t.PlaceWrongDigit(); }, false,
         explain::HintKind::WrongEntry, "はまちがいです。"},
        {"a full right board", kPlayPuzzle, [](HintKey& t) { t.PlaceSolution(); }, false, explain::HintKind::Done,
         "完成です。"},
        {"stuck at easy", kStuckAtEasy, [](HintKey&) {}, false, explain::HintKind::Stuck,
         "難易を「簡単 +」にして H を押すと、続きのヒントが出ます。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowFixture(c.puzzle);
        (c.easyPlus ? Option2 : Option1)->setChecked(true);
        c.play(*this);
        ChooseDigit(6);
        const BoardState before = Board();
        const std::int32_t spriteY = form->PaletteSpriteY();
        const QImage surface = Picture1->Surface().copy();
        const QImage palette = Picture2->Surface().copy();
        const explain::Hint expected = Expected(c.easyPlus ? Level::EasyPlus : Level::Easy);
        const explain::Cell cursor{form->CursorColumn(), form->CursorRow()};
        EXPECT_EQ(expected.kind, c.kind);

        const std::optional<QString> text = PressH();
        ASSERT_TRUE(text.has_value());
        // The same words, broken into lines by the explanations' rules.
        EXPECT_EQ(Unbroken(*text), Unbroken(QString::fromStdString(expected.text)));
        ExpectLinesBrokenWell(*text);
        EXPECT_TRUE(Unbroken(*text).contains(Unbroken(QString::fromUtf8(c.contains)))) << text->toStdString();
        if (expected.cell) {
            // While the box is open the frame shows on the named cell, and
            // the box leaves that cell in sight.
            EXPECT_TRUE(Picture1->KeyboardFrameShown());
            EXPECT_TRUE(ShownOnScreen(Picture1) ==
                        WithKeyboardFrame(surface, expected.cell->first, expected.cell->second));
            const QRect cell(Picture1->mapToGlobal(QPoint(Picture1->Border() + kCellSize * expected.cell->first,
                                                          Picture1->Border() + kCellSize * expected.cell->second)),
                             QSize(kCellSize, kCellSize));
            EXPECT_FALSE(Box()->frameGeometry().intersects(cell))
                << "box " << Box()->frameGeometry().x() << "," << Box()->frameGeometry().y() << " "
                << Box()->frameGeometry().width() << "x" << Box()->frameGeometry().height();
        }
        CloseBox(c.kind == explain::HintKind::Done ? Qt::Key_Return : Qt::Key_Escape);

        EXPECT_EQ(Board().boardDigits, before.boardDigits);
        EXPECT_EQ(Board().boardFilled, before.boardFilled);
        EXPECT_EQ(Board().boardGiven, before.boardGiven);
        EXPECT_EQ(Board().selectedDigit, before.selectedDigit);
        EXPECT_EQ(form->PaletteSpriteY(), spriteY);
        EXPECT_TRUE(Picture1->Surface() == surface) << "the board's picture changed";
        EXPECT_TRUE(Picture2->Surface() == palette) << "the palette changed";
        if (expected.cell) {
            EXPECT_EQ(form->CursorColumn(), expected.cell->first);
            EXPECT_EQ(form->CursorRow(), expected.cell->second);
            // The cell named in the text is the cursor's.
            EXPECT_TRUE(Unbroken(*text).contains(QStringLiteral("%1行%2列").arg(expected.cell->second + 1).arg(
                expected.cell->first + 1)));
            EXPECT_TRUE(Picture1->hasFocus());
            EXPECT_TRUE(Picture1->KeyboardFrameShown());
            EXPECT_TRUE(ShownOnScreen(Picture1) == WithKeyboardFrame(surface, expected.cell->first, expected.cell->second)) << "the frame is not where the hint is";
        } else {
            EXPECT_EQ(form->CursorColumn(), cursor.first);
            EXPECT_EQ(form->CursorRow(), cursor.second);
        }
    }
}

// A wrong entry is named even when an earlier cell in row order is empty
// and the level's next step would be elsewhere; once it is erased, the
// hint goes back to the next step.
TEST_F(HintKey, NamesTheWrongEntryUntilItIsErased) {
    ShowFixture(kPlayPuzzle);
    const explain::Cell wrong = PlaceWrongDigit();
    const std::optional<QString> text = PressH();
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(Unbroken(*text).startsWith(QStringLiteral("%1行%2列に入れた").arg(wrong.second + 1).arg(wrong.first + 1)))
        << text->toStdString();
    CloseBox(Qt::Key_Escape);
    ClickCell(wrong.first, wrong.second, Qt::RightButton);
    const std::optional<QString> again = PressH();
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(Unbroken(*again).startsWith(QStringLiteral("次の一手です。"))) << again->toStdString();
    CloseBox(Qt::Key_Escape);
}

// The texts write the key as a capital: Shift+H opens the hint as H does.
TEST_F(HintKey, ShiftHWorksAsH) {
    ShowFixture(kPlayPuzzle);
    QTest::keyClick(form.get(), Qt::Key_H, Qt::ShiftModifier);
    ASSERT_NE(Box(), nullptr);
    EXPECT_TRUE(Unbroken(Box()->text()).startsWith(QStringLiteral("次の一手です。"))) << Box()->text().toStdString();
    CloseBox(Qt::Key_Escape);
}

// Before the first puzzle there is nothing to say: no box.
TEST_F(HintKey, DoesNothingWithoutAPuzzle) {
    QTest::keyClick(form.get(), Qt::Key_H);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(form->CursorColumn(), 0);
    EXPECT_EQ(form->CursorRow(), 0);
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
// solution judge no entry, and the box says why; givens that repeat a digit
// have no solution.
class HintKeyOnAnOpenedBoard : public TempFolderTest {};

TEST_F(HintKeyOnAnOpenedBoard, SaysWhenTheGivensHaveNoSingleSolution) {
    const struct Case {
        const char* name;
        const char* givens;
        const char* entries;
        const char* starts;
    } cases[] = {
        {"many solutions", "53..7....6..195....98....6.", "..4", "この問題は答えが一つに決まりません。"},
        {"a repeated digit", "55", "", "この問題の数字には矛盾があり、答えがありません。1行目に 5 が二つあります。"},
        {"one solution: a wrong entry", kPlayPuzzle, "..1", "1行3列に入れた 1 はまちがいです。"},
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
        auto* box = form.findChild<QMessageBox*>(QStringLiteral("hintBox"));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(Unbroken(box->text()).startsWith(Unbroken(QString::fromUtf8(c.starts)))) << box->text().toStdString();
        EXPECT_EQ(form.Board().boardDigits, board.boardDigits);
        box->close();
    }
}

}  // namespace
}  // namespace millet::test
