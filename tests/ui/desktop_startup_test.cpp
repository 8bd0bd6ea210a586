// SPDX-License-Identifier: MIT
// Start-up on a desktop: scale factors rounded to whole numbers, and Qt's own
// texts in the language of the locale.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

#include "ui/desktop_startup.h"

namespace millet {
namespace {

TEST(RoundScaleFactors, RoundsEveryFactorToAWholeNumberOfAtLeastOne) {
    struct Case {
        const char* value;
        const char* rounded;
    };
    const Case cases[] = {
        {"1", "1"},
        {"2", "2"},
        {"1.5", "2"},
        {"1.25", "1"},
        {"2.6", "3"},
        {"0.4", "1"},
        {"1.75;1", "2;1"},
        {"DP-1=1.25;HDMI-1=2.6", "DP-1=1;HDMI-1=3"},
        {"eDP-1=1.5", "eDP-1=2"},
        // Not numbers, or no factor at all: left for Qt to judge.
        {"", ""},
        {"big", "big"},
        {"1.5x", "1.5x"},
        {"-2", "-2"},
        {"DP-1=", "DP-1="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundScaleFactors(c.value), c.rounded);
    }
}

// Takes Qt's own translator out again when a test ends, so that the other
// tests see Qt's English texts.
class QtTranslations : public ::testing::Test {
protected:
    void TearDown() override {
        Remove();
        QLocale::setDefault(QLocale::c());
    }
    void Remove() {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
            translator = nullptr;
        }
    }
    QTranslator* translator = nullptr;
};

// Under a Japanese locale the file dialog and the message boxes' buttons are
// Japanese, as they are drawn by Qt.
TEST_F(QtTranslations, JapaneseLocaleLoadsQtsJapaneseTexts) {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    translator = InstallQtTranslations(*QCoreApplication::instance(), QLocale());
    ASSERT_NE(translator, nullptr) << "no qtbase_ja.qm in Qt's translations folder";
    EXPECT_TRUE(translator->filePath().endsWith(QStringLiteral("qtbase_ja.qm"))) << translator->filePath().toStdString();
    EXPECT_EQ(translator->parent(), QCoreApplication::instance());

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The file name label: a text that every Qt 6 translates under the same
    // source text (some others, such as "Look in:", changed theirs).
    auto* fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(fileName, nullptr);
    EXPECT_EQ(fileName->text(), QStringLiteral("ファイル名(&N):"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    QDialogButtonBox yesNo(QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(yesNo.button(QDialogButtonBox::Yes)->text(), QStringLiteral("はい(&Y)"));
}

// English keeps Qt's texts as they are written (its catalogue holds only
// plural forms), and a language that Qt has no catalogue for gets none.
TEST_F(QtTranslations, OtherLocalesKeepQtsOwnTexts) {
    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c(), QLocale(QLocale::Swahili, QLocale::Kenya)}) {
        SCOPED_TRACE(locale.name().toStdString());
        translator = InstallQtTranslations(*QCoreApplication::instance(), locale);
        if (locale.language() != QLocale::English) {
            EXPECT_EQ(translator, nullptr);
        }
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("File &name:"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        Remove();
    }
}

// A German desktop gets German dialogs: the language follows the locale.
TEST_F(QtTranslations, FollowsTheLocalesLanguage) {
    translator = InstallQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::German, QLocale::Germany));
    ASSERT_NE(translator, nullptr);
    EXPECT_TRUE(translator->filePath().endsWith(QStringLiteral("qtbase_de.qm")));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("File &name:"));
}

}  // namespace
}  // namespace millet
