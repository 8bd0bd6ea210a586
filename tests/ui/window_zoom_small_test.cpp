// SPDX-License-Identifier: MIT
// The window's zoom on a screen of 1024 x 768 (small_screen.json), which has
// room for the window at twice its size (674 x 700 or so) and not at three
// times: Ctrl++ stops at 2, and a factor of 4 remembered from a larger
// screen starts the window at 2, the largest that fits, without forgetting 4.
#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/form1.h"
#include "ui/window_zoom.h"

namespace millet {
namespace {

int Remembered() {
    return QSettings(WindowZoom::SettingsPath(), QSettings::IniFormat).value(QStringLiteral("window/scale")).toInt();
}

TEST(WindowZoomOnASmallScreen, TheWindowNeverGrowsPastTheScreen) {
    QDir(QFileInfo(WindowZoom::SettingsPath()).path()).removeRecursively();
    {
        Form1 form;
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
        ASSERT_EQ(form.Zoom().Factor(), 2);
        const QSize atTwo = form.frameGeometry().size();
        QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
        EXPECT_EQ(form.Zoom().Factor(), 2);
        EXPECT_EQ(form.frameGeometry().size(), atTwo);
        EXPECT_TRUE(form.screen()->availableGeometry().contains(form.frameGeometry()));
        EXPECT_EQ(Remembered(), 2);
    }

    QSettings(WindowZoom::SettingsPath(), QSettings::IniFormat).setValue(QStringLiteral("window/scale"), 4);
    {
        Form1 form;
        form.show();
        EXPECT_EQ(form.Zoom().Factor(), 2);
        EXPECT_EQ(form.centralWidget()->size(), QSize(2 * 337, 2 * 337));
    }
    EXPECT_EQ(Remembered(), 4);
    QDir(QFileInfo(WindowZoom::SettingsPath()).path()).removeRecursively();
}

}  // namespace
}  // namespace millet
