// SPDX-License-Identifier: MIT
// Printing the board: Ctrl+P opens the print dialog, and the board printed
// to a PDF file (through the window's printer seam, without the dialog)
// holds the board as it stands, givens in bold and entries in the regular
// face, large on the page under the name and date line and the rule.
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/grid_text.h"
#include "tests/ui/form_test_support.h"

namespace millet::test {
namespace {

class PrintBoardTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

// A word of the page as pdftotext reads it, in points from the top left.
struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

std::vector<Word> Words(const std::string& pdf) {
    const Finished done = ChildProcess({MILLET_PDFTOTEXT, "-bbox", pdf, "-"}, {}).Finish();
    EXPECT_EQ(ExitOf(done.status), ExitStatus(0)) << done.err;
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<Word> words;
    std::istringstream in(done.out);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, word)) {
            words.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
        }
    }
    return words;
}

// The easy puzzle of seed 1 with entries made by clicks, printed with
// Ctrl+P to a PDF file: one page; the name, the date and the rule; and the
// grid's digits where the board has them, read back by their places, in
// cells of 15 mm or more. The givens are set in bold, the entries not.
TEST_F(PrintBoardTest, CtrlPPrintsTheBoardAsItStands) {
    const std::string pdf = dir.filePath(QStringLiteral("board.pdf")).toStdString();
    int asked = 0;
    form->SetPrinterChooser([&](QPrinter& printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    });
    ShowFixture(kEasySeed1Text);
    const Grid solution = GridFromText(kEasySeed1SolutionText);
    // Entries in the top row's empty cells: (0, 0), (1, 0), (4, 0), (7, 0), (8, 0).
    for (const int c : {0, 1, 4, 7, 8}) {
        ChooseDigit(solution[c][0]);
        ClickCell(c, 0);
        ASSERT_EQ(Board().boardDigits[c][0], solution[c][0]);
    }
    QTest::keyClick(Picture1, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(asked, 1);

    const std::string bytes = FileBytes(pdf);
    ASSERT_TRUE(bytes.starts_with("%PDF-"));
    EXPECT_NE(bytes.find("DejaVuSans-Bold"), std::string::npos) << "the givens' bold face";
    EXPECT_TRUE(std::regex_search(bytes, std::regex("/BaseFont */([A-Z]{6}\\+)?DejaVuSans[^-]"))) << "the entries' face";

    const std::vector<Word> words = Words(pdf);
    std::string text;
    for (const Word& w : words) text += w.text + " ";
    for (const char* said : {"問題", "なまえ", "ひづけ", "1から9が1つずつ入ります。"}) {
        EXPECT_NE(text.find(said), std::string::npos) << said << " in " << text;
    }
    // The digits, found in the grid by the rows and columns their places
    // fall in: the grid spans the page's width inside its margins.
    std::vector<const Word*> digits;
    for (const Word& w : words) {
        if (w.text.size() == 1 && w.text[0] >= '1' && w.text[0] <= '9') digits.push_back(&w);
    }
    ASSERT_FALSE(digits.empty());
    double left = 1e9, right = 0, top = 1e9;
    for (const Word* w : digits) {
        left = std::min(left, w->xMin);
        right = std::max(right, w->xMax);
        top = std::min(top, w->yMin);
    }
    // The left column and the right column both hold digits, so the digits'
    // span is eight cells and a digit's width.
    const double pitch = (right - left - (digits.front()->xMax - digits.front()->xMin)) / 8;
    EXPECT_GE(pitch / 72 * 25.4, 15.0) << "cells of " << pitch / 72 * 25.4 << " mm";
    Grid printed{};
    for (const Word* w : digits) {
        const int c = static_cast<int>((w->xMin - left) / pitch + 0.5);
        const int r = static_cast<int>((w->yMin - top) / pitch + 0.5);
        ASSERT_TRUE(c >= 0 && c < kSide && r >= 0 && r < kSide) << w->text;
        printed[c][r] = static_cast<Byte>(w->text[0] - '0');
    }
    EXPECT_EQ(printed, Board().boardDigits);
}

// Without a chooser, Ctrl+P opens the platform's print dialog over the
// window; cancelled, it prints nothing and the board stays as it is.
TEST_F(PrintBoardTest, CtrlPOpensThePrintDialog) {
    ShowFixture(kEasySeed1Text);
    const QImage before = Picture1->Surface();
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    auto* dialog = form->findChild<QPrintDialog*>(QStringLiteral("printDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();
    EXPECT_TRUE(Picture1->Surface() == before);
}

}  // namespace
}  // namespace millet::test
