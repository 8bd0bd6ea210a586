// SPDX-License-Identifier: MIT
// A puzzle file from the batch tool opens in the window with the puzzle's
// givens, and the window's own save of that puzzle is the same file, byte for
// byte.
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <QAction>
#include <gtest/gtest.h>

#include "cli/batch.h"
#include "cli/output.h"
#include "cli/output_file.h"
#include "platform/qt/file_chooser.h"
#include "tests/support/attempt_cap.h"
#include "tests/support/file_bytes.h"
#include "ui/form1.h"

namespace millet {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;

// Answers every dialog with the next path of its list.
class ListChooser : public FileChooser {
public:
    explicit ListChooser(std::deque<QString> paths) : paths(std::move(paths)) {}
    std::optional<QString> ChooseOpenPath() override { return Next(); }
    std::optional<QString> ChooseSavePath() override { return Next(); }
    void ShowFailure(const QString& message) override { ADD_FAILURE() << message.toStdString(); }

private:
    std::optional<QString> Next() {
        if (paths.empty()) return std::nullopt;
        QString path = paths.front();
        paths.pop_front();
        return path;
    }
    std::deque<QString> paths;
};

TEST(BatchFileInWindow, OpensWithTheGivensAndSavesTheSameBytes) {
    std::string pattern = (fs::temp_directory_path() / "millet-window-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;

    for (const Level level : {Level::Easy, Level::EasyPlus}) {
        const cli::PuzzleRecord record = cli::MakeRecord(level, 11, test::kAttemptCap);
        const fs::path batchFile = dir / cli::QbxFileName(level, record.seed);
        ASSERT_FALSE(cli::WriteFileAtomically(batchFile.string(), cli::QbxText(record.puzzle)).Failed());
        const fs::path savedFile = dir / "saved.qbx";

        // Open the batch file, then make the same puzzle show as the create
        // command leaves it and save it.
        Form1 form(std::make_unique<ListChooser>(std::deque<QString>{
            QString::fromStdString(batchFile.string()), QString::fromStdString(savedFile.string())}));
        form.show();
        QAction* open = form.findChild<QAction*>(QStringLiteral("menO"));
        QAction* save = form.findChild<QAction*>(QStringLiteral("menS"));
        ASSERT_NE(open, nullptr);
        ASSERT_NE(save, nullptr);
        open->trigger();

        BoardState made;
        made.LoadNewPuzzle(record.puzzle);
        EXPECT_EQ(form.Board().boardDigits, made.boardDigits);
        EXPECT_EQ(form.Board().boardFilled, made.boardFilled);
        EXPECT_EQ(form.Board().boardGiven, made.boardGiven);
        EXPECT_EQ(form.Board().fileHeader, 1);

        form.Maker().trialGrid = record.puzzle;
        form.ShowPuzzle();
        save->trigger();
        EXPECT_EQ(FileBytes(savedFile), FileBytes(batchFile));
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace millet
