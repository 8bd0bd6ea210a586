// SPDX-License-Identifier: MIT
// The window, for the page's tests to compare with: the real Form1 on the
// offscreen platform at scale 1, driven through its own commands.
//
//   window_helper shot LEVEL SEED OUT.png    the window with the puzzle of
//                                            millet-gen --level LEVEL --seed SEED,
//                                            and where its controls stand
//   window_helper resave IN OUT              opens IN with the file menu and
//                                            saves the board to OUT
//   window_helper hint LEVEL IN [N OUT.png]  opens IN, presses H three (N) times
//                                            at LEVEL and prints the cursor's cell
//                                            and the hint panel's text; with OUT,
//                                            saves the board with the marks
//
// A failed open prints the window's message and exits with 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <QAction>
#include <QPoint>
#include <QWidget>
#include <QApplication>
#include <QRadioButton>
#include <QShortcut>
#include <QString>
#include <QTest>

#include "platform/qt/file_chooser.h"
#include "platform/random_source.h"
#include "solver/engine.h"
#include "ui/form1.h"
#include "ui/hint_panel.h"

namespace {

// Answers both dialogs with fixed paths and keeps the last failure message.
class FixedChooser : public millet::FileChooser {
public:
    FixedChooser(QString open, QString save, QString* failure)
        : openPath(std::move(open)), savePath(std::move(save)), failure(failure) {}
    std::optional<QString> ChooseOpenPath() override { return openPath; }
    std::optional<QString> ChooseSavePath() override { return savePath; }
    void ShowFailure(const QString& message) override { *failure = message; }

private:
    QString openPath, savePath;
    QString* failure;
};

millet::Level LevelNamed(const char* name) {
    return std::strcmp(name, "easy-plus") == 0 ? millet::Level::EasyPlus : millet::Level::Easy;
}

int Usage() {
    std::fputs("usage: window_helper shot LEVEL SEED OUT.png | resave IN OUT | hint LEVEL IN [N OUT.png]\n", stderr);
    return 2;
}

bool Open(millet::Form1& form, const QString& failure) {
    form.findChild<QAction*>(QStringLiteral("menO"))->trigger();
    if (failure.isEmpty()) return true;
    std::fputs(failure.toUtf8().constData(), stdout);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 0);
    setenv("QT_SCALE_FACTOR", "1", 0);
    setenv("QT_FONT_DPI", "96", 0);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    QString failure;

    if (command == "shot" && argc == 5) {
        millet::Form1 form(std::make_unique<FixedChooser>(QString(), QString(), &failure));
        millet::SeededRandomSource random(std::strtoull(argv[3], nullptr, 10));
        form.Maker().trialGrid = millet::MakePuzzle(LevelNamed(argv[2]), random).puzzle;
        if (LevelNamed(argv[2]) == millet::Level::EasyPlus) {
            form.findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
        }
        form.show();
        form.ShowPuzzle();
        QApplication::processEvents();
        // Where each control stands in the picture: name x y width height.
        for (const char* name : {"Picture1", "Picture2", "Command1", "Command2", "Frame1", "Option1", "Option2"}) {
            const QWidget* control = form.findChild<QWidget*>(QString::fromLatin1(name));
            const QPoint at = control->mapTo(&form, QPoint(0, 0));
            std::printf("%s %d %d %d %d\n", name, at.x(), at.y(), control->width(), control->height());
        }
        return form.grab().save(QString::fromLocal8Bit(argv[4])) ? 0 : 1;
    }
    if (command == "resave" && argc == 4) {
        millet::Form1 form(std::make_unique<FixedChooser>(QString::fromLocal8Bit(argv[2]),
                                                          QString::fromLocal8Bit(argv[3]), &failure));
        if (!Open(form, failure)) return 1;
        form.findChild<QAction*>(QStringLiteral("menS"))->trigger();
        if (!failure.isEmpty()) {
            std::fputs(failure.toUtf8().constData(), stdout);
            return 1;
        }
        return 0;
    }
    if (command == "hint" && (argc == 4 || argc == 6)) {
        millet::Form1 form(std::make_unique<FixedChooser>(QString::fromLocal8Bit(argv[3]), QString(), &failure));
        form.show();
        if (!Open(form, failure)) return 1;
        if (LevelNamed(argv[2]) == millet::Level::EasyPlus) {
            form.findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
        }
        // H three times by default: a next step's last stage, which shows
        // its cell.
        const int presses = argc == 6 ? std::atoi(argv[4]) : 3;
        auto* hint = form.findChild<QShortcut*>(QStringLiteral("shortcutHint"));
        for (int i = 0; i < presses; ++i) emit hint->activated();
        auto* panel = form.findChild<millet::HintPanel*>(QStringLiteral("hintPanel"));
        if (panel == nullptr || !panel->Showing()) return 1;
        // The cell the cursor went to, as the page names its cells, then the text.
        std::printf("cell-%d-%d\n", form.CursorColumn(), form.CursorRow());
        std::fputs(panel->Text().toUtf8().constData(), stdout);
        // The board with the stage's marks, as it shows on the screen.
        if (argc == 6) {
            QApplication::processEvents();
            auto* board = form.findChild<QWidget*>(QStringLiteral("Picture1"));
            if (!board->grab().save(QString::fromLocal8Bit(argv[5]))) return 1;
        }
        return 0;
    }
    return Usage();
}
