// SPDX-License-Identifier: MIT
// Undo and redo in the window: Ctrl+Z takes the last board click that
// changed a cell back, Ctrl+Y and Ctrl+Shift+Z do it again, and a game with
// mistakes taken back ends as the same board and the same saved file as one
// played straight. A new puzzle and an opened file start the history afresh.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/qt/file_chooser.h"
#include "tests/support/attempt_cap.h"
#include "tests/support/file_bytes.h"
#include "tests/support/grid_text.h"
#include "tests/ui/form_test_support.h"
#include "ui/picture_box.h"

namespace millet::test {
namespace {

// Every dialog answers with the same path.
class OnePathChooser : public FileChooser {
public:
    explicit OnePathChooser(QString path) : path(std::move(path)) {}
    std::optional<QString> ChooseOpenPath() override { return path; }
    std::optional<QString> ChooseSavePath() override { return path; }
    void ShowFailure(const QString& message) override { ADD_FAILURE() << message.toStdString(); }

private:
    QString path;
};

// A window with the easy puzzle of seed 1, active so that its shortcuts
// take keys, saving and opening `path`.
class UndoKeys : public ::testing::Test {
protected:
    struct Window {
        std::unique_ptr<Form1> form;
        PictureBox* board = nullptr;
        PictureBox* palette = nullptr;
    };

    Window Open(const QString& path) {
        Window w;
        w.form = std::make_unique<Form1>(std::make_unique<OnePathChooser>(path));
        w.form->Maker().attemptLimit = kAttemptCap;
        w.form->show();
        w.form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
        w.board = w.form->findChild<PictureBox*>(QStringLiteral("Picture1"));
        w.palette = w.form->findChild<PictureBox*>(QStringLiteral("Picture2"));
        w.form->Maker().trialGrid = GridFromText(kEasySeed1Text);
        w.form->ShowPuzzle();
        return w;
    }

    static void Place(Window& w, int column, int row, int digit) {
        QTest::mouseClick(w.palette, Qt::LeftButton, {}, QPoint(16, 30 * (digit - 1) + 16));
        QTest::mouseClick(w.board, Qt::LeftButton, {}, QPoint(30 * column + 15, 30 * row + 15));
    }
    static void Erase(Window& w, int column, int row) {
        QTest::mouseClick(w.board, Qt::RightButton, {}, QPoint(30 * column + 15, 30 * row + 15));
    }
    static void Undo(Window& w) { QTest::keyClick(w.board, Qt::Key_Z, Qt::ControlModifier); }
    static void Redo(Window& w, bool shiftZ = false) {
        if (shiftZ) {
            QTest::keyClick(w.board, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            QTest::keyClick(w.board, Qt::Key_Y, Qt::ControlModifier);
        }
    }
    static void Save(Window& w) { w.form->findChild<QAction*>(QStringLiteral("menS"))->trigger(); }

    // A digit for (column, row) that repeats nothing on the board and is not
    // the solution's: a mistake the board takes. 0 when there is none.
    static int Mistake(const BoardState& b, const Grid& solution, int column, int row) {
        for (int d = 1; d <= 9; ++d) {
            if (d == solution[column][row]) continue;
            bool repeats = false;
            for (int i = 0; i < kSide; ++i) repeats = repeats || b.boardDigits[i][row] == d || b.boardDigits[column][i] == d;
            for (int i = column / 3 * 3; i < column / 3 * 3 + 3; ++i)
                for (int j = row / 3 * 3; j < row / 3 * 3 + 3; ++j) repeats = repeats || b.boardDigits[i][j] == d;
            if (!repeats) return d;
        }
        return 0;
    }

    QTemporaryDir dir;
    const Grid solution = GridFromText(kEasySeed1SolutionText);
    const Grid puzzle = GridFromText(kEasySeed1Text);
};

// The same game two ways: straight, each empty cell given its solution's
// digit; and with five mistakes placed, all five taken back, done again
// (with both redo keys), taken back again, and a right digit erased by
// mistake and its erasure taken back. Both end with the same board on the
// screen, the same arrays and the same bytes saved.
TEST_F(UndoKeys, MistakesTakenBackEndAsAGamePlayedStraight) {
    ASSERT_TRUE(dir.isValid());
    Window straight = Open(dir.filePath(QStringLiteral("straight.qbx")));
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            if (puzzle[c][r] == 0) Place(straight, c, r, solution[c][r]);
    Save(straight);

    Window mended = Open(dir.filePath(QStringLiteral("mended.qbx")));
    std::vector<std::pair<int, int>> empties;
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            if (puzzle[c][r] == 0) empties.emplace_back(c, r);
    // Ten right digits, then five wrong ones in the next cells that take one.
    const std::size_t kRightFirst = 10;
    for (std::size_t i = 0; i < kRightFirst; ++i) Place(mended, empties[i].first, empties[i].second,
                                                        solution[empties[i].first][empties[i].second]);
    const BoardState before = mended.form->Board();
    const QImage shown = mended.board->Surface();
    int mistakes = 0;
    for (std::size_t i = kRightFirst; i < empties.size() && mistakes < 5; ++i) {
        const auto [c, r] = empties[i];
        const int d = Mistake(mended.form->Board(), solution, c, r);
        if (d == 0) continue;
        Place(mended, c, r, d);
        ASSERT_EQ(mended.form->Board().boardDigits[c][r], d);
        ++mistakes;
    }
    ASSERT_EQ(mistakes, 5);
    const BoardState wrongBoard = mended.form->Board();
    const QImage wrongShown = mended.board->Surface();
    for (int i = 0; i < 5; ++i) Undo(mended);
    EXPECT_EQ(mended.form->Board().boardDigits, before.boardDigits);
    EXPECT_EQ(mended.form->Board().boardFilled, before.boardFilled);
    EXPECT_TRUE(mended.board->Surface() == shown) << "the board is drawn as before the mistakes";
    Undo(mended);  // the tenth right digit goes too, and comes back first
    EXPECT_EQ(mended.form->Board().boardDigits[empties[9].first][empties[9].second], 0);
    for (int i = 0; i < 6; ++i) Redo(mended, i % 2 == 1);
    EXPECT_EQ(mended.form->Board().boardDigits, wrongBoard.boardDigits);
    EXPECT_TRUE(mended.board->Surface() == wrongShown);
    Redo(mended);  // nothing more to do again
    EXPECT_EQ(mended.form->Board().boardDigits, wrongBoard.boardDigits);
    for (int i = 0; i < 5; ++i) Undo(mended);
    EXPECT_TRUE(mended.board->Surface() == shown);
    for (std::size_t i = kRightFirst; i < empties.size(); ++i) {
        Place(mended, empties[i].first, empties[i].second, solution[empties[i].first][empties[i].second]);
    }
    // A right digit erased by mistake, then a refused entry, which is no
    // step: Ctrl+Z brings back the erased digit.
    Erase(mended, 8, 8);
    EXPECT_EQ(mended.form->Board().boardDigits[8][8], 0);
    Place(mended, 8, 8, solution[7][8]);  // the row's digit next to it: refused
    EXPECT_EQ(mended.form->Board().boardDigits[8][8], 0);
    Undo(mended);
    EXPECT_EQ(mended.form->Board().boardDigits[8][8], solution[8][8]);
    Save(mended);

    EXPECT_EQ(mended.form->Board().boardDigits, straight.form->Board().boardDigits);
    EXPECT_TRUE(mended.board->Surface() == straight.board->Surface());
    const std::string straightBytes = FileBytes(dir.filePath(QStringLiteral("straight.qbx")).toStdString());
    EXPECT_FALSE(straightBytes.empty());
    EXPECT_EQ(FileBytes(dir.filePath(QStringLiteral("mended.qbx")).toStdString()), straightBytes);
}

// The history goes back only to the last new puzzle or opened file: after
// either, Ctrl+Z changes nothing, and Ctrl+Y has nothing to do again.
TEST_F(UndoKeys, ANewPuzzleOrAnOpenedFileStartsAfresh) {
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("saved.qbx"));
    Window w = Open(path);
    Place(w, 0, 0, solution[0][0]);
    Save(w);
    Place(w, 1, 0, solution[1][0]);
    Undo(w);  // (1, 0) waits to be done again

    for (const char* start : {"open", "new puzzle"}) {
        SCOPED_TRACE(start);
        if (std::string(start) == "open") {
            w.form->findChild<QAction*>(QStringLiteral("menO"))->trigger();
        } else {
            w.form->ShowPuzzle();
        }
        const BoardState started = w.form->Board();
        const QImage shown = w.board->Surface();
        Undo(w);
        Redo(w);
        Redo(w, true);
        EXPECT_EQ(w.form->Board().boardDigits, started.boardDigits);
        EXPECT_EQ(w.form->Board().boardFilled, started.boardFilled);
        EXPECT_TRUE(w.board->Surface() == shown);
    }
}

}  // namespace
}  // namespace millet::test
