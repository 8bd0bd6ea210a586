// SPDX-License-Identifier: MIT
// The platform layer under the window: the bitmap copy, the picture box and
// the wait pointer.
#include <optional>
#include <stdexcept>
#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/qt/qt_blit.h"
#include "platform/qt/wait_cursor.h"
#include "ui/picture_box.h"

namespace millet {
namespace {

// Every pixel different, so a copy that lands one pixel off shows.
QImage NumberedImage(int w, int h, int salt) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y, qRgb(x * 4 + salt, y * 3, (x + y + salt) & 0xff));
        }
    }
    return image;
}

struct BlitCase {
    const char* name;
    int sx, sy, w, h, x, y;
};

// The copy replaces exactly the target pixels whose source pixel lies inside
// both the requested rectangle and the source image; every other target pixel
// keeps its value.
TEST(BlitSourceCopy, CopiesExactlyTheOverlapOfSourceAndTarget) {
    const BlitCase cases[] = {
        {"inside both", 5, 7, 10, 6, 20, 3},
        {"whole source", 0, 0, 40, 30, 0, 0},
        {"taller than the source, like the palette strip", 10, 0, 8, 45, 2, 0},
        {"starts above and left of the source", -4, -3, 10, 10, 6, 6},
        {"reaches past the target's right and bottom", 0, 0, 20, 20, 25, 22},
        {"starts left of and above the target", 10, 10, 12, 12, -5, -7},
        {"entirely outside the source", 50, 50, 10, 10, 0, 0},
        {"entirely outside the target", 0, 0, 10, 10, 40, 0},
        {"empty", 3, 3, 0, 5, 1, 1},
    };
    const QImage source = NumberedImage(40, 30, 0);
    for (const BlitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage before = NumberedImage(32, 28, 100);
        QImage target = before;
        BlitSourceCopy(source, c.sx, c.sy, c.w, c.h, target, c.x, c.y);
        for (int ty = 0; ty < target.height(); ++ty) {
            for (int tx = 0; tx < target.width(); ++tx) {
                const int u = tx - c.x + c.sx;
                const int v = ty - c.y + c.sy;
                const bool copied = u >= c.sx && u < c.sx + c.w && v >= c.sy && v < c.sy + c.h &&
                                    source.rect().contains(u, v);
                const QRgb expected = copied ? source.pixel(u, v) : before.pixel(tx, ty);
                ASSERT_EQ(target.pixel(tx, ty), expected) << "at (" << tx << ", " << ty << ")";
            }
        }
    }
}

TEST(BlitSourceCopy, ReplacesPixelsInsteadOfBlending) {
    QImage source(4, 4, QImage::Format_ARGB32);
    source.fill(qRgba(200, 10, 20, 60));
    QImage target(4, 4, QImage::Format_ARGB32);
    target.fill(qRgba(0, 0, 255, 255));
    BlitSourceCopy(source, 0, 0, 4, 4, target, 0, 0);
    EXPECT_EQ(target.pixel(2, 2), source.pixel(2, 2));
}

TEST(BlitSourceCopy, NullSourceLeavesTargetAlone) {
    const QImage before = NumberedImage(8, 8, 7);
    QImage target = before;
    BlitSourceCopy(QImage(), 0, 0, 8, 8, target, 0, 0);
    EXPECT_EQ(target, before);
}

struct PressCase {
    const char* name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    QPoint widgetPos;
    // Expected report: button, shift, x, y; none for a press that is not reported.
    std::optional<std::vector<int>> report;
};

// A palette-like box: 30 x 270 drawing area inside a 1-pixel border.
TEST(PictureBox, ReportsPressesInDrawingAreaPixels) {
    const PressCase cases[] = {
        {"left, top-left pixel", Qt::LeftButton, {}, {1, 1}, std::vector<int>{1, 0, 0, 0}},
        {"right, bottom-right pixel", Qt::RightButton, {}, {30, 270}, std::vector<int>{2, 0, 29, 269}},
        {"middle", Qt::MiddleButton, {}, {10, 100}, std::vector<int>{4, 0, 9, 99}},
        {"back button is neither left nor right", Qt::BackButton, {}, {10, 100}, std::vector<int>{8, 0, 9, 99}},
        {"shift and control", Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, {5, 5},
         std::vector<int>{1, 3, 4, 4}},
        {"alt", Qt::RightButton, Qt::AltModifier, {5, 5}, std::vector<int>{2, 4, 4, 4}},
        {"top border", Qt::LeftButton, {}, {10, 0}, std::nullopt},
        {"bottom border", Qt::LeftButton, {}, {10, 271}, std::nullopt},
        {"right border", Qt::LeftButton, {}, {31, 10}, std::nullopt},
    };
    QImage background(30, 270, QImage::Format_RGB32);
    background.fill(Qt::gray);
    PictureBox box(background, 1);
    box.show();
    ASSERT_EQ(box.size(), QSize(32, 272));
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy spy(&box, &PictureBox::mouseDown);
        QTest::mousePress(&box, c.button, c.modifiers, c.widgetPos);
        QTest::mouseRelease(&box, c.button, c.modifiers, c.widgetPos);
        if (!c.report) {
            EXPECT_EQ(spy.count(), 0);
            continue;
        }
        ASSERT_EQ(spy.count(), 1);
        const QList<QVariant> args = spy.takeFirst();
        std::vector<int> got;
        for (const QVariant& a : args) got.push_back(a.toInt());
        EXPECT_EQ(got, *c.report);
    }
}

// On a screen scaled by 2 a device pixel is half a surface pixel: Qt gives
// the widget a position rounded to the nearest pixel, and the press belongs
// to the surface pixel it is drawn from, the one below and right of it.
TEST(PictureBox, APressBetweenTwoPixelsBelongsToTheOneItIsDrawnFrom) {
    struct Case {
        const char* name;
        QPointF rounded;  // what Qt gives as the widget's position
        QPointF scene;    // the position in the window, with its fraction
        int x, y;
    };
    // The box stands at (8, 8) in its window.
    const Case cases[] = {
        {"last device pixel of (29, 29)", {30, 30}, {37.5, 37.5}, 29, 29},
        {"first device pixel of (30, 30)", {30, 30}, {38, 38}, 30, 30},
        {"last device pixel of (0, 269)", {1, 270}, {8.5, 277.5}, 0, 269},
        {"whole pixels at factor 1", {100, 50}, {108, 58}, 100, 50},
        {"an event made by hand, no window position", {45, 46}, {45, 46}, 45, 46},
    };
    QWidget window;
    QImage background(270, 270, QImage::Format_RGB32);
    background.fill(Qt::white);
    auto* box = new PictureBox(background, 0, &window);
    box->move(8, 8);
    window.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy spy(box, &PictureBox::mouseDown);
        QMouseEvent press(QEvent::MouseButtonPress, c.rounded, c.scene, box->mapToGlobal(c.rounded),
                          Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(box, &press);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.at(0).at(2).toInt(), c.x);
        EXPECT_EQ(spy.at(0).at(3).toInt(), c.y);
    }
}

TEST(PictureBox, DisabledBoxReportsNothing) {
    QImage background(270, 270, QImage::Format_RGB32);
    background.fill(Qt::white);
    PictureBox box(background, 0);
    box.show();
    box.setEnabled(false);
    QSignalSpy spy(&box, &PictureBox::mouseDown);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseClick(&box, Qt::RightButton, {}, QPoint(269, 269));
    EXPECT_EQ(spy.count(), 0);
    box.setEnabled(true);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(269, 269));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(2).toInt(), 269);
    EXPECT_EQ(spy.at(0).at(3).toInt(), 269);
}

// A quick second press arrives as a double click; it is a press all the same.
TEST(PictureBox, ReportsTheSecondPressOfADoubleClick) {
    QImage background(270, 270, QImage::Format_RGB32);
    background.fill(Qt::white);
    PictureBox box(background, 0);
    box.show();
    QSignalSpy spy(&box, &PictureBox::mouseDown);
    QTest::mouseDClick(&box, Qt::RightButton, {}, QPoint(40, 50));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), PictureBox::kRightButton);
    EXPECT_EQ(spy.at(0).at(2).toInt(), 40);
    EXPECT_EQ(spy.at(0).at(3).toInt(), 50);
}

// What is drawn on the surface is what the widget paints, inside its border,
// and it stays there when the box is hidden and shown again; clearing brings
// the background back.
TEST(PictureBox, PaintsItsPersistentSurface) {
    const QImage background = NumberedImage(40, 30, 3);
    PictureBox box(background, 1);
    box.show();
    EXPECT_EQ(box.Surface(), background);

    const QImage drawing = NumberedImage(10, 10, 200);
    BlitSourceCopy(drawing, 0, 0, 10, 10, box.Surface(), 12, 5);
    box.Refresh();
    const QImage drawn = box.Surface();
    box.hide();
    box.show();
    const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(42, 32));
    EXPECT_EQ(shown.copy(1, 1, 40, 30), drawn);

    box.ClearToBackground();
    EXPECT_EQ(box.Surface(), background);
    const QImage cleared = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(cleared.copy(1, 1, 40, 30), background);
}

TEST(WaitCursor, ShowsTheHourglassUntilTheScopeEnds) {
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        WaitCursor wait;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    try {
        WaitCursor wait;
        throw std::runtime_error("command failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace millet
