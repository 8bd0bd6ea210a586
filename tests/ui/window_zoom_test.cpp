// SPDX-License-Identifier: MIT
// The window's zoom on a screen with room for it (1440 x 1500, given to the
// offscreen platform by large_screen.json): Ctrl++ three times gives the
// window at four times its size, every control at four times its place,
// the board's pixels as blocks of 4 x 4, and clicks in the cells they land
// in; the factor is back at the next start, and only a key that changes it
// writes it; Ctrl+0 gives the window exactly as it was. The zoom on the
// default screen, which has no room for it, is in window_zoom_small_test.cpp.
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/attempt_cap.h"
#include "tests/support/grid_text.h"
#include "ui/board_geometry.h"
#include "ui/form1.h"
#include "ui/picture_box.h"
#include "ui/window_zoom.h"

namespace millet {
namespace {

// The window's named controls and their places, to compare two windows.
struct Places {
    QSize window;
    std::vector<std::pair<QString, QRect>> controls;
};

Places PlacesOf(const Form1& form) {
    Places p{form.size(), {}};
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        // Qt's own parts (the menu bar's hidden extension button) are Qt's to place.
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_")) && !w->isWindow())
            p.controls.emplace_back(w->objectName(), w->geometry());
    }
    return p;
}

class WindowZoomTest : public ::testing::Test {
protected:
    void SetUp() override { Forget(); }
    void TearDown() override { Forget(); }
    static void Forget() { QDir(QFileInfo(WindowZoom::SettingsPath()).path()).removeRecursively(); }

    static std::unique_ptr<Form1> Shown() {
        auto form = std::make_unique<Form1>();
        form->Maker().attemptLimit = test::kAttemptCap;
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
    static void Key(Form1& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(&form, key, modifiers);
    }
    static PictureBox* Box(Form1& form, const char* name) {
        return form.findChild<PictureBox*>(QString::fromLatin1(name));
    }
    static QString Remembered() {
        if (!QFileInfo::exists(WindowZoom::SettingsPath())) return QStringLiteral("(nothing)");
        return QSettings(WindowZoom::SettingsPath(), QSettings::IniFormat).value(QStringLiteral("window/scale")).toString();
    }
};

// Three steps up, by Ctrl++ and by Ctrl+= (the same key without Shift on
// many keyboards): four times the window and every control, and the board
// and the palette shown as their surfaces' pixels in blocks of 4 x 4.
TEST_F(WindowZoomTest, ThreeStepsUpGiveTheWindowAtFourTimesItsSize) {
    std::unique_ptr<Form1> plain = Shown();
    const Places one = PlacesOf(*plain);
    plain.reset();

    const std::unique_ptr<Form1> form = Shown();
    Key(*form, Qt::Key_Plus);
    EXPECT_EQ(form->Zoom().Factor(), 2);
    Key(*form, Qt::Key_Equal);
    Key(*form, Qt::Key_Plus);
    ASSERT_EQ(form->Zoom().Factor(), 4);
    Key(*form, Qt::Key_Plus);  // no fifth step
    EXPECT_EQ(form->Zoom().Factor(), 4);

    const Places four = PlacesOf(*form);
    ASSERT_EQ(four.controls.size(), one.controls.size());
    for (std::size_t i = 0; i < one.controls.size(); ++i) {
        SCOPED_TRACE(one.controls[i].first.toStdString());
        const QRect& r = one.controls[i].second;
        // The client area stands under the menu bar, whose height is its
        // caption's and not four times its own: its size is checked below.
        if (one.controls[i].first == QStringLiteral("client")) continue;
        EXPECT_EQ(four.controls[i].second, QRect(r.topLeft() * 4, r.size() * 4));
    }
    EXPECT_EQ(form->centralWidget()->size(), QSize(337 * 4, 337 * 4));
    EXPECT_GE(four.window.height(), 4 * 337 + 4 * 12) << "the menu bar grows with its caption";

    form->Maker().trialGrid = test::GridFromText(test::kEasySeed1Text);
    form->ShowPuzzle();
    for (const char* name : {"Picture1", "Picture2"}) {
        SCOPED_TRACE(name);
        PictureBox* box = Box(*form, name);
        const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage surface = box->Surface();
        ASSERT_EQ(shown.size(), (surface.size() + QSize(2, 2) * box->Border()) * 4);
        const int b = box->Border() * 4;
        const QImage doubled = surface.scaled(surface.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        EXPECT_TRUE(shown.copy(b, b, doubled.width(), doubled.height()) == doubled);
    }
}

// At factor 4 the board plays by mouse: a press on the first and on the
// last screen pixel of a cell lands in that cell, on the palette in that
// digit's cell.
TEST_F(WindowZoomTest, AtFourTimesClicksLandInTheirCells) {
    const std::unique_ptr<Form1> form = Shown();
    for (int i = 0; i < 3; ++i) Key(*form, Qt::Key_Plus);
    ASSERT_EQ(form->Zoom().Factor(), 4);
    const Grid puzzle = test::GridFromText(test::kEasySeed1Text);
    const Grid solution = test::GridFromText(test::kEasySeed1SolutionText);
    form->Maker().trialGrid = puzzle;
    form->ShowPuzzle();
    PictureBox* board = Box(*form, "Picture1");
    PictureBox* palette = Box(*form, "Picture2");
    constexpr int f = 4;
    int placed = 0;
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            if (puzzle[c][r] != 0) continue;
            const int d = solution[c][r];
            // The palette cell of d, pressed near its bottom edge.
            QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(f * 16, f * (1 + kCellSize * d) - 1));
            ASSERT_EQ(form->Board().selectedDigit, d);
            // Near the cell's first screen pixel (at the first, QTest would
            // press the middle of the box), or at its last, by turns.
            const QPoint at = placed % 2 == 0 ? QPoint(f * kCellSize * c + 1, f * kCellSize * r + 1)
                                              : QPoint(f * kCellSize * (c + 1) - 1, f * kCellSize * (r + 1) - 1);
            QTest::mouseClick(board, Qt::LeftButton, {}, at);
            ASSERT_EQ(form->Board().boardDigits[c][r], d) << "cell " << c << ", " << r;
            ++placed;
        }
    }
    EXPECT_EQ(form->Board().boardDigits, solution);
    // A right press erases the cell under it.
    QTest::mouseClick(board, Qt::RightButton, {}, QPoint(f * kCellSize * 1 + 5, f * kCellSize * 0 + 5));
    EXPECT_EQ(form->Board().boardDigits[1][0], 0);
}

// The factor is written when a key changes it, and the next window starts
// with it; a key that changes nothing writes nothing. Ctrl+- steps down.
TEST_F(WindowZoomTest, TheFactorIsBackAtTheNextStart) {
    {
        const std::unique_ptr<Form1> form = Shown();
        Key(*form, Qt::Key_0);
        Key(*form, Qt::Key_Minus);
        EXPECT_EQ(Remembered(), QStringLiteral("(nothing)")) << "at 1, Ctrl+0 and Ctrl+- change nothing";
        for (int i = 0; i < 3; ++i) Key(*form, Qt::Key_Plus);
        EXPECT_EQ(Remembered(), QStringLiteral("4"));
    }
    {
        const std::unique_ptr<Form1> form = Shown();
        EXPECT_EQ(form->Zoom().Factor(), 4);
        EXPECT_EQ(form->centralWidget()->size(), QSize(337 * 4, 337 * 4));
        Key(*form, Qt::Key_Minus);
        EXPECT_EQ(form->Zoom().Factor(), 3);
        EXPECT_EQ(form->centralWidget()->size(), QSize(337 * 3, 337 * 3));
        EXPECT_EQ(Remembered(), QStringLiteral("3"));
        Key(*form, Qt::Key_0);
        EXPECT_EQ(Remembered(), QStringLiteral("1"));
    }
    const std::unique_ptr<Form1> form = Shown();
    EXPECT_EQ(form->Zoom().Factor(), 1);
}

// A run without these keys writes no settings at all.
TEST_F(WindowZoomTest, PlayWithoutTheKeysWritesNothing) {
    {
        const std::unique_ptr<Form1> form = Shown();
        form->Maker().trialGrid = test::GridFromText(test::kEasySeed1Text);
        form->ShowPuzzle();
        QTest::mouseClick(Box(*form, "Picture2"), Qt::LeftButton, {}, QPoint(16, 16));
        QTest::mouseClick(Box(*form, "Picture1"), Qt::LeftButton, {}, QPoint(15, 15));
        Key(*form, Qt::Key_Z);
    }
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(WindowZoom::SettingsPath()).path())) << "not even the folder";
}

// Ctrl+0 after two steps up gives the window exactly as it was built:
// every control at its place, every pixel the same.
TEST_F(WindowZoomTest, BackAtOneTheWindowIsAsItWasBuilt) {
    std::unique_ptr<Form1> plain = Shown();
    plain->Maker().trialGrid = test::GridFromText(test::kEasySeed1Text);
    plain->ShowPuzzle();
    const QImage plainPixels = plain->grab().toImage();
    const Places one = PlacesOf(*plain);
    plain.reset();

    const std::unique_ptr<Form1> form = Shown();
    form->Maker().trialGrid = test::GridFromText(test::kEasySeed1Text);
    form->ShowPuzzle();
    Key(*form, Qt::Key_Plus);
    Key(*form, Qt::Key_Plus);
    ASSERT_EQ(form->Zoom().Factor(), 3);
    Key(*form, Qt::Key_0);
    ASSERT_EQ(form->Zoom().Factor(), 1);
    const Places back = PlacesOf(*form);
    EXPECT_EQ(back.window, one.window);
    EXPECT_EQ(back.controls, one.controls);
    EXPECT_TRUE(form->grab().toImage() == plainPixels);
}

}  // namespace
}  // namespace millet
