// SPDX-License-Identifier: MIT
// Helpers for the window tests.
#include "tests/ui/form_test_support.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTest>

#include "tests/support/attempt_cap.h"
#include "tests/support/grid_text.h"

namespace millet::test {

// Turns cell and digit numbers into pixel rectangles, drives a shown window with synthetic clicks,
// and compares images pixel by pixel. Cells and sprites repeat every 30 pixels, with a 24-pixel
// square inset by 2, so digit 3 starts at y = 30 * 2 + 2 = 62. The fixture's SetUp must run before
// its click and compare methods, which use the control pointers unchecked. The cell checks read
// the board's surface, while ShownOnScreen grabs the painted widget.
QRect GivenSprite(int digit) { return {32, 30 * (digit - 1) + 2, 24, 24}; }
QRect EntrySprite(int digit) { return {2, 30 * (digit - 1) + 2, 24, 24}; }
// Starts right below the nine 30-pixel digit rows (30 * 9 = 270), without the 2-pixel inset that
// digits have.
QRect BlankSprite() { return {2, 270, 24, 24}; }
QRect CellSquare(int column, int row) { return {30 * column + 2, 30 * row + 2, 24, 24}; }

QImage BoardImage() {
    return QImage(QStringLiteral(":/assets/board.png")).convertToFormat(QImage::Format_RGB32);
}

QImage WithKeyboardFrame(const QImage& surface, int column, int row) {
    QImage image = surface.copy();
    const QRect cell(30 * column, 30 * row, 30, 30);
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            // QRect's right() and bottom() are the last pixels inside, so both sides come out 2
            // wide: column 4 spans x 120 to 149 and colours 120, 121, 148 and 149.
            const bool edge = x - cell.left() < 2 || cell.right() - x < 2 || y - cell.top() < 2 || cell.bottom() - y < 2;
            if (edge) image.setPixel(x, y, PictureBox::kKeyboardFrameColour);
        }
    }
    return image;
}

QImage ShownOnScreen(PictureBox* box) {
    // Grabbing renders the widget with whatever it paints over its surface; the crop then lines up
    // with surface pixels at a device pixel ratio of 1.
    const QImage all = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return all.copy(box->Border(), box->Border(), box->Surface().width(), box->Surface().height());
}

::testing::AssertionResult RegionEquals(const QImage& actual, QPoint at, const QImage& expected, QRect from) {
    // Checked first because QImage::pixel has no usable result outside the image. A null image, as
    // from a resource that fails to load, also ends here.
    if (!expected.rect().contains(from) || !actual.rect().contains(QRect(at, from.size()))) {
        return ::testing::AssertionFailure() << "region outside an image";
    }
    for (int dy = 0; dy < from.height(); ++dy) {
        for (int dx = 0; dx < from.width(); ++dx) {
            const QRgb a = actual.pixel(at.x() + dx, at.y() + dy);
            const QRgb e = expected.pixel(from.x() + dx, from.y() + dy);
            if (a != e) {
                // std::hex stays in force on the stream, hence the std::dec before the source
                // coordinates.
                return ::testing::AssertionFailure()
                       << "pixel (" << at.x() + dx << ", " << at.y() + dy << ") is " << std::hex << a
                       << ", expected " << e << " from (" << std::dec << from.x() + dx << ", "
                       << from.y() + dy << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

void FormTest::SetUp() {
    form = std::make_unique<Form1>();
    form->Maker().attemptLimit = test::kAttemptCap;
    form->show();
    Picture1 = form->findChild<PictureBox*>(QStringLiteral("Picture1"));
    Picture2 = form->findChild<PictureBox*>(QStringLiteral("Picture2"));
    Command1 = form->findChild<QPushButton*>(QStringLiteral("Command1"));
    Command2 = form->findChild<QPushButton*>(QStringLiteral("Command2"));
    Frame1 = form->findChild<QGroupBox*>(QStringLiteral("Frame1"));
    Option1 = form->findChild<QRadioButton*>(QStringLiteral("Option1"));
    Option2 = form->findChild<QRadioButton*>(QStringLiteral("Option2"));
    // findChild gives null when name or type does not match; a fatal failure here makes GoogleTest
    // skip the test body.
    ASSERT_NE(Picture1, nullptr);
    ASSERT_NE(Picture2, nullptr);
    ASSERT_NE(Command1, nullptr);
    ASSERT_NE(Command2, nullptr);
    ASSERT_NE(Frame1, nullptr);
    ASSERT_NE(Option1, nullptr);
    ASSERT_NE(Option2, nullptr);
}

void FormTest::TearDown() { form.reset(); }

void FormTest::ShowFixture(std::string_view text) {
    form->Maker().trialGrid = GridFromText(text);
    form->ShowPuzzle();
}

void FormTest::ClickBoard(int x, int y, Qt::MouseButton button) {
    // QTest counts from the widget's corner, border included, so surface pixels are shifted by the
    // border.
    const int b = Picture1->Border();
    QTest::mouseClick(Picture1, button, {}, QPoint(x + b, y + b));
}

void FormTest::ClickPalette(int y, Qt::MouseButton button) {
    const int b = Picture2->Border();
    QTest::mouseClick(Picture2, button, {}, QPoint(15 + b, y + b));
}

void FormTest::ClickCell(int column, int row, Qt::MouseButton button) {
    // The middle of the cell: (2, 0) is clicked at surface pixel (75, 15).
    ClickBoard(30 * column + 15, 30 * row + 15, button);
}

void FormTest::ChooseDigit(int digit) { ClickPalette(30 * (digit - 1) + 15); }

::testing::AssertionResult FormTest::CellShows(int column, int row, QRect sprite) const {
    return RegionEquals(Picture1->Surface(), CellSquare(column, row).topLeft(), Sheet(), sprite);
}

::testing::AssertionResult FormTest::CellIsPlain(int column, int row) const {
    const QRect square = CellSquare(column, row);
    // The surface and the board image share coordinates, so one square serves as both target and
    // source.
    return RegionEquals(Picture1->Surface(), square.topLeft(), BoardImage(), square);
}

}  // namespace millet::test
