// SPDX-License-Identifier: MIT
// The main window as it opens: controls, positions, captions, fonts, focus,
// tab order, resources and the painted palette.
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/ui/form_test_support.h"

namespace millet::test {
namespace {

using Form1Layout = FormTest;

TEST_F(Form1Layout, EveryControlStandsAtItsPosition) {
    struct Case {
        const char* name;
        QWidget* parent;
        QRect geometry;
    };
    QWidget* client = form->centralWidget();
    const Case cases[] = {
        {"Picture1", client, {8, 8, 270, 270}},   {"Picture2", client, {288, 8, 32, 272}},
        {"Frame1", client, {8, 280, 73, 49}},     {"Option1", Frame1, {8, 16, 49, 12}},
        {"Option2", Frame1, {8, 32, 57, 12}},     {"Command1", client, {96, 296, 65, 33}},
        {"Command2", client, {264, 296, 65, 33}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* widget = form->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), c.parent);
        EXPECT_EQ(widget->geometry(), c.geometry);
        EXPECT_TRUE(widget->isVisible());
    }
}

// The client area is 337 x 337 right below the menu bar, and the window cannot
// be resized or maximised.
TEST_F(Form1Layout, WindowIsFixedWithClientAreaBelowTheMenuBar) {
    EXPECT_EQ(form->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ミレットVer.1.01"));
    QWidget* client = form->centralWidget();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->size(), QSize(337, 337));
    const int menuHeight = form->menuBar()->height();
    EXPECT_GT(menuHeight, 0);
    EXPECT_EQ(client->geometry(), QRect(0, menuHeight, 337, 337));
    EXPECT_EQ(form->size(), QSize(337, 337 + menuHeight));
    EXPECT_EQ(form->minimumSize(), form->size());
    EXPECT_EQ(form->maximumSize(), form->size());

    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
}

TEST_F(Form1Layout, CaptionsAndMenu) {
    EXPECT_EQ(Frame1->title(), QStringLiteral("難易"));
    EXPECT_EQ(Option1->text(), QStringLiteral("簡単"));
    EXPECT_EQ(Option2->text(), QStringLiteral("簡単 +"));
    EXPECT_EQ(Command1->text(), QStringLiteral("問題作成"));
    EXPECT_EQ(Command2->text(), QStringLiteral("終了"));

    const QList<QAction*> bar = form->menuBar()->actions();
    ASSERT_EQ(bar.size(), 1);
    QMenu* menF = bar.front()->menu();
    ASSERT_NE(menF, nullptr);
    EXPECT_EQ(menF->objectName(), QStringLiteral("menF"));
    EXPECT_EQ(menF->title(), QStringLiteral("ファイル(&F)"));
    const QList<QAction*> items = menF->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->objectName(), QStringLiteral("menO"));
    EXPECT_EQ(items[0]->text(), QStringLiteral("開く(&O)..."));
    EXPECT_EQ(items[1]->objectName(), QStringLiteral("menS"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("保存(&S)..."));
}

// Each caption is drawn in a face that has all its characters and fits inside
// its fixed box next to the style's indicator or bevel.
TEST_F(Form1Layout, CaptionsFitTheirBoxesInAJapaneseFace) {
    struct Case {
        QWidget* widget;
        QString text;
        int room;  // width left for the text
    };
    QStyle* style = form->style();
    const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, Option1) +
                          style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, Option1);
    const int bevel = 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, Command1);
    const Case cases[] = {
        {Option1, Option1->text(), Option1->width() - indicator},
        {Option2, Option2->text(), Option2->width() - indicator},
        {Command1, Command1->text(), Command1->width() - bevel},
        {Command2, Command2->text(), Command2->width() - bevel},
        {Frame1, Frame1->title(), Frame1->width() - 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget->objectName().toStdString());
        const QFontMetrics metrics(c.widget->font());
        for (const QChar ch : c.text) {
            EXPECT_TRUE(metrics.inFont(ch)) << "no glyph for U+" << std::hex << static_cast<int>(ch.unicode());
        }
        EXPECT_LE(metrics.horizontalAdvance(c.text), c.room);
        EXPECT_LE(metrics.height(), 14);
        EXPECT_TRUE(QFontInfo(c.widget->font()).family().startsWith(QStringLiteral("IPA")))
            << QFontInfo(c.widget->font()).family().toStdString();
    }
    // The option buttons are 12 pixels high: their text must not be taller.
    EXPECT_LE(QFontMetrics(Option1->font()).ascent(), 12);
}

TEST_F(Form1Layout, StartsWithBoardDisabledEasySelectedAndFocusOnCreate) {
    EXPECT_FALSE(Picture1->isEnabled());
    EXPECT_TRUE(Picture2->isEnabled());
    EXPECT_TRUE(Command1->isEnabled());
    EXPECT_TRUE(Option1->isChecked());
    EXPECT_FALSE(Option2->isChecked());
    EXPECT_EQ(form->focusWidget(), Command1);

    // One group: choosing one option clears the other.
    QTest::mouseClick(Option2, Qt::LeftButton, {}, QPoint(4, 6));
    EXPECT_TRUE(Option2->isChecked());
    EXPECT_FALSE(Option1->isChecked());
    QTest::mouseClick(Option1, Qt::LeftButton, {}, QPoint(4, 6));
    EXPECT_TRUE(Option1->isChecked());
    EXPECT_FALSE(Option2->isChecked());

    const BoardState& b = Board();
    EXPECT_EQ(b.boardDigits, Grid{});
    EXPECT_EQ(b.boardFilled, Grid{});
    EXPECT_EQ(b.boardGiven, Grid{});
    EXPECT_EQ(b.selectedDigit, 0);
}

TEST_F(Form1Layout, TabOrderFollowsTheLayout) {
    const QStringList expected = {QStringLiteral("Picture1"), QStringLiteral("Command1"),
                                  QStringLiteral("Picture2"), QStringLiteral("Command2"),
                                  QStringLiteral("Frame1"),   QStringLiteral("Option1"),
                                  QStringLiteral("Option2")};
    QStringList seen;
    QWidget* w = Picture1;
    do {
        if (expected.contains(w->objectName()) && !seen.contains(w->objectName())) {
            seen << w->objectName();
        }
        w = w->nextInFocusChain();
    } while (w != Picture1);
    EXPECT_EQ(seen, expected);
}

// The pictures come from the program's resources: an unlinked resource file
// would leave them null.
TEST_F(Form1Layout, PicturesAndIconLoadFromResources) {
    EXPECT_EQ(Sheet().size(), QSize(90, 300));
    const QImage boardImage = BoardImage();
    ASSERT_EQ(boardImage.size(), QSize(270, 270));
    EXPECT_EQ(Picture1->Surface(), boardImage);
    const QImage icon(QStringLiteral(":/assets/icon.png"));
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_FALSE(form->windowIcon().isNull());
}

// Showing the window paints the palette: the red column of the sprite sheet
// from its top, nothing highlighted, inside a one-pixel border.
TEST_F(Form1Layout, PaletteShowsTheRedStripWhenTheWindowOpens) {
    ASSERT_EQ(Picture2->Surface().size(), QSize(30, 270));
    EXPECT_EQ(Picture2->Border(), 1);
    EXPECT_TRUE(RegionEquals(Picture2->Surface(), {0, 0}, Sheet(), {30, 0, 30, 270}));
    const QImage shown = Picture2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(RegionEquals(shown, {1, 1}, Sheet(), {30, 0, 30, 270}));
}

// Quitting asks nothing, with or without a board in play: the quit button
// closes the window, and so does the close box.
TEST_F(Form1Layout, QuitButtonClosesTheWindowAtOnce) {
    ShowFixture("5........ ......... ......... ......... ......... ......... ......... ......... .........");
    QTest::mouseClick(Command2, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    Form1 second;
    second.show();
    EXPECT_TRUE(second.close());
    EXPECT_FALSE(second.isVisible());
}

}  // namespace
}  // namespace millet::test
