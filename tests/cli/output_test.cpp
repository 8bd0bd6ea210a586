// SPDX-License-Identifier: MIT
// Puzzle files as the batch tool writes them, and the safe file write.
#include "cli/output.h"
#include "cli/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board/board_state.h"
#include "io/puzzle_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/grid_text.h"
#include "tests/support/temp_folder.h"

namespace millet::cli {
namespace {

namespace fs = std::filesystem;

using test::FileBytes;

using TempDir = test::TempFolderTest;

// A made puzzle's file is byte for byte the one kept in tests/cli/data (the
// file the window saves right after making that puzzle), and reads back to
// exactly the arrays the window loads for it.
TEST_F(TempDir, QbxFileReadsBackToTheWindowsArrays) {
    for (const Level level : {Level::Easy, Level::EasyPlus}) {
        for (const std::uint64_t seed : {3u, 4u}) {
            const PuzzleRecord record = MakeRecord(level, seed);
            const fs::path path = dir / QbxFileName(level, seed);
            ASSERT_FALSE(WriteFileAtomically(path.string(), QbxText(record.puzzle)).Failed());

            BoardState window;
            window.LoadNewPuzzle(record.puzzle);
            window.fileHeader = 1;

            const std::string bytes = FileBytes(path);
            EXPECT_EQ(bytes, FileBytes(fs::path(MILLET_CLI_TEST_DATA) / QbxFileName(level, seed)));

            std::istringstream in(bytes);
            const PuzzleReadResult read = ReadPuzzleFile(in);
            ASSERT_TRUE(read.Ok());
            EXPECT_EQ(read.values->fileHeader, 1);
            EXPECT_EQ(read.values->boardDigits, window.boardDigits);
            EXPECT_EQ(read.values->boardFilled, window.boardFilled);
            EXPECT_EQ(read.values->boardGiven, window.boardGiven);
        }
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"easy-3.qbx", "easy-4.qbx", "easy-plus-3.qbx", "easy-plus-4.qbx"}));
}

// The layout itself: header 1, givens d,1,1 and empty cells 0,0,0, CR LF.
TEST(QbxText, GivensAndEmptyCellsAsTheWindowSavesThem) {
    Grid puzzle{};
    puzzle[0][0] = 5;  // line 2
    puzzle[8][8] = 9;  // line 82
    const std::string text = QbxText(puzzle);
    EXPECT_TRUE(text.starts_with("1\r\n5,1,1\r\n0,0,0\r\n")) << text.substr(0, 20);
    EXPECT_TRUE(text.ends_with("0,0,0\r\n9,1,1\r\n"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 82);
    EXPECT_EQ(QbxFileName(Level::EasyPlus, 18446744073709551615u), "easy-plus-18446744073709551615.qbx");
}

TEST_F(TempDir, AtomicWriteReplacesAFileAndLeavesNothingOnFailure) {
    const fs::path path = dir / "a.qbx";
    ASSERT_FALSE(WriteFileAtomically(path.string(), "old").Failed());
    ASSERT_FALSE(WriteFileAtomically(path.string(), "new text").Failed());
    EXPECT_EQ(FileBytes(path), "new text");
    EXPECT_EQ(Names(), std::vector<std::string>{"a.qbx"});  // no temporary file left

    // A folder in the way: the rename fails, the temporary file goes.
    fs::create_directory(dir / "b.qbx");
    const Outcome blocked = WriteFileAtomically((dir / "b.qbx").string(), "text");
    EXPECT_TRUE(blocked.Failed());
    EXPECT_NE(blocked.Message().find("b.qbx"), std::string::npos) << blocked.Message();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.qbx", "b.qbx"}));
    EXPECT_TRUE(fs::is_empty(dir / "b.qbx"));

    // A missing folder: nothing can be created at all.
    const Outcome missing = WriteFileAtomically((dir / "none" / "c.qbx").string(), "text");
    EXPECT_TRUE(missing.Failed());
    EXPECT_NE(missing.Message().find("c.qbx"), std::string::npos) << missing.Message();
    EXPECT_EQ(missing.Message().find('\n'), std::string::npos);

    // The new file gets the usual permissions, not those of a temporary file.
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_F(TempDir, OutputFolderMustExistBeAFolderAndTakeFiles) {
    EXPECT_FALSE(CheckOutputFolder(dir.string()).Failed());
    EXPECT_EQ(Names(), std::vector<std::string>{});  // the probe file is gone

    std::ofstream(dir / "plain") << "x";
    struct Case {
        fs::path path;
        const char* says;
    };
    const Case kCases[] = {{dir / "none", "No such file"}, {dir / "plain", "is not a folder"},
                           {dir / "plain" / "sub", "Not a directory"}};
    for (const Case& c : kCases) {
        const std::string problem = CheckOutputFolder(c.path.string()).Message();
        EXPECT_NE(problem.find(c.path.string()), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    }
    // Root may write into a read-only folder; the check only means something
    // for other users.
    if (::geteuid() != 0) {
        fs::create_directory(dir / "locked");
        fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_NE(CheckOutputFolder((dir / "locked").string()).Message().find("cannot write"), std::string::npos);
        fs::permissions(dir / "locked", fs::perms::owner_all);
    }
}

// Rows from the top, left to right within a row; grids are indexed [column][row].
TEST(GridLine, WritesRowsFromTheTopWithDotsForEmptyCells) {
    Grid grid{};
    grid[1][0] = 7;  // second character
    grid[0][1] = 3;  // tenth character
    grid[8][8] = 9;  // last character
    const std::string line = GridLine(grid);
    ASSERT_EQ(line.size(), 81u);
    EXPECT_EQ(line, std::string(".7.......3") + std::string(70, '.') + "9");

    const char* const kPuzzle =
        "..84.35...3..7..9...6.2.7..98.....57.61.5.84.45.....26..4.6.9...1..8..3...35.16..";
    EXPECT_EQ(GridLine(test::GridFromText(kPuzzle)), kPuzzle);
}

}  // namespace
}  // namespace millet::cli
