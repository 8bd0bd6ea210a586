// SPDX-License-Identifier: MIT
// The hint's marks as painted over the board, at whole scale factors, and
// where the hint's panel goes on small and large screens.
#include "ui/hint_panel.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/board_geometry.h"

namespace millet::test {
namespace {

using explain::Cell;
using explain::HintMarks;
using explain::Unit;
using explain::UnitKind;

// The marks painted on a white board of 270 x 270 surface pixels at scale
// factor `scale`, as device pixels.
QImage Painted(const HintMarks& marks, int scale) {
    QImage image(270 * scale, 270 * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    PaintHintMarks(painter, marks);
    painter.end();
    return image;
}

// Tints and frames fall on whole pixels: each is one colour edge to edge
// at every whole scale factor, the grid lines between cells stay as they
// are, the frame stands inside its cell and rings and lines stay near
// their cells. Nothing is painted off the cells marked.
TEST(HintMarks, AreCrispAtEveryWholeScaleFactor) {
    HintMarks marks;
    marks.shaded = {Unit{UnitKind::Row, 0}};
    marks.ruledOut = {{1, 0}};
    marks.digits = {{4, 4}};
    marks.lines = {{{4, 4}, {4, 0}}};
    marks.target = Cell{2, 0};
    marks.wrong = Cell{8, 8};
    for (const int s : {1, 2, 3}) {
        SCOPED_TRACE("scale " + std::to_string(s));
        const QImage image = Painted(marks, s);
        const auto at = [&](int x, int y) { return image.pixel(x, y); };
        // A shaded cell: one tint from its first inner device pixel to its last.
        const QRgb shade = at(30 * 5 * s + s, s);
        EXPECT_NE(shade, qRgb(255, 255, 255));
        EXPECT_EQ(at(30 * 5 * s + 29 * s - 1, 29 * s - 1), shade);
        EXPECT_EQ(at(30 * 6 * s - 1, 0), qRgb(255, 255, 255)) << "the grid line's pixel is painted over";
        // A ruled-out cell: another tint, as even.
        const QRgb out = at(30 * s + s, s);
        EXPECT_NE(out, shade);
        EXPECT_EQ(at(30 * s + 29 * s - 1, 29 * s - 1), out);
        // The target's frame: 2 pixels wide, 3 in from the cell's edge, one colour.
        const QRgb frame = at(60 * s + 3 * s, 15 * s);
        EXPECT_EQ(frame, qRgb(0, 150, 70));
        EXPECT_EQ(at(60 * s + 5 * s - 1, 15 * s), frame);
        EXPECT_EQ(at(60 * s + 5 * s, 15 * s), shade) << "the frame's inner edge is blended";
        EXPECT_EQ(at(60 * s + 3 * s - 1, 15 * s), shade) << "the frame's outer edge is blended";
        // The wrong entry's frame, in red.
        EXPECT_EQ(at(240 * s + 3 * s, 255 * s), qRgb(215, 0, 0));
        // A ring round the ruling digit, drawn near the cell's edge, not at its middle.
        EXPECT_NE(at(120 * s + 15 * s, 120 * s + 3 * s), qRgb(255, 255, 255));
        EXPECT_EQ(at(135 * s - 8 * s, 135 * s - 8 * s), qRgb(255, 255, 255));
        // The line runs up column 5 from the ring to the unit.
        EXPECT_NE(at(135 * s, 60 * s + 15 * s), qRgb(255, 255, 255));
        // Nothing off the marks: a cell of another row and column.
        for (int y = 200 * s; y < 210 * s; ++y) {
            for (int x = 20 * s; x < 30 * s; ++x) ASSERT_EQ(at(x, y), qRgb(255, 255, 255));
        }
    }
}

// The cells a stage speaks of, each once, lines included cell by cell.
TEST(HintMarks, MarkedCellsHoldEveryCellSpokenOf) {
    HintMarks marks;
    marks.shaded = {Unit{UnitKind::Box, 0}};
    marks.digits = {{0, 5}};
    marks.lines = {{{0, 5}, {0, 2}}};
    marks.target = Cell{1, 1};
    const std::vector<Cell> cells = MarkedCells(marks);
    const std::set<Cell> unique(cells.begin(), cells.end());
    EXPECT_EQ(unique.size(), cells.size());
    EXPECT_EQ(cells.size(), 9u + 3u);  // the box, and the line's cells below it
    for (const Cell& cell : {Cell{0, 3}, Cell{0, 4}, Cell{0, 5}, Cell{2, 2}}) EXPECT_EQ(unique.count(cell), 1u);
    EXPECT_EQ(unique.count(Cell{0, 6}), 0u);
}

// The panel beside the window where the screen has room, else off every
// rectangle it must not cover, preferring the least of the board; and
// nowhere when nothing fits.
TEST(HintPanelPlace, BesideTheWindowElseOffWhatItSpeaksOf) {
    const QSize panel(270, 60);
    const struct Case {
        const char* name;
        QRect screen, window;
        std::vector<QRect> avoid;
        std::optional<QPoint> expected;  // when the place is known exactly
    } cases[] = {
        {"a large screen: right of the window", {0, 0, 1920, 1080}, {800, 300, 337, 380}, {}, QPoint(1145, 340)},
        {"the window at the right edge: left of it", {0, 0, 1920, 1080}, {1583, 300, 337, 380}, {}, QPoint(1305, 340)},
        {"800 x 600, the window in the middle: below it", {0, 0, 800, 600}, {231, 100, 337, 380}, {}, QPoint(231, 488)},
        {"the window fills the screen: over the board, off the cells", {0, 0, 400, 300}, {0, 0, 400, 300},
         {{8, 48, 270, 120}, {8, 250, 80, 50}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect board(c.window.left() + 8, c.window.top() + 40, 270, 270);
        const std::optional<QPoint> at = HintPanelPlace(panel, c.window, board, c.avoid, c.screen);
        ASSERT_TRUE(at.has_value());
        const QRect placed(*at, panel);
        EXPECT_TRUE(c.screen.contains(placed));
        for (const QRect& r : c.avoid) EXPECT_FALSE(placed.intersects(r));
        if (c.expected) {
            EXPECT_EQ(*at, *c.expected);
        } else {
            // Over the part of the board that is free, below the cells it avoids.
            EXPECT_GE(placed.top(), 168);
            EXPECT_TRUE(placed.intersects(board));
        }
    }
    // No room anywhere.
    EXPECT_FALSE(HintPanelPlace(panel, {0, 0, 400, 300}, {8, 40, 270, 270}, {{0, 0, 400, 300}}, {0, 0, 400, 300}));
}

}  // namespace
}  // namespace millet::test
