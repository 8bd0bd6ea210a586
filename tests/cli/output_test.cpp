// SPDX-License-Identifier: MIT
// Puzzle files as the batch tool writes them, and the safe file write.
#include "cli/output.h"
#include "cli/output_file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board/board_state.h"
#include "io/puzzle_file.h"
#include "tests/support/attempt_cap.h"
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
            const PuzzleRecord record = MakeRecord(level, seed, test::kAttemptCap);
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

// An existing name follows the window's save: a plain file is replaced and
// the new one keeps its permission bits; a link is followed, the file it
// points to (in another folder, or not there yet) is replaced and the link
// stays; a folder is refused. Nothing is left under a temporary name.
TEST_F(TempDir, AnExistingNameIsTreatedAsTheWindowsSaveTreatsIt) {
    fs::create_directory(dir / "out");
    fs::create_directory(dir / "elsewhere");
    std::ofstream(dir / "out" / "plain.qbx") << "old";
    fs::permissions(dir / "out" / "plain.qbx", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::ofstream(dir / "elsewhere" / "target.qbx") << "old";
    fs::permissions(dir / "elsewhere" / "target.qbx", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("../elsewhere/target.qbx", dir / "out" / "link.qbx");
    fs::create_symlink("link.qbx", dir / "out" / "chain.qbx");
    fs::create_symlink("../elsewhere/new.qbx", dir / "out" / "dangling.qbx");
    fs::create_directory(dir / "out" / "folder.qbx");

    OutputFolder out;
    ASSERT_FALSE(out.Open((dir / "out").string()).Failed());
    EXPECT_FALSE(WriteFileAtomically(out, "plain.qbx", "new").Failed());
    EXPECT_EQ(FileBytes(dir / "out" / "plain.qbx"), "new");
    EXPECT_EQ(fs::status(dir / "out" / "plain.qbx").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    for (const char* name : {"link.qbx", "chain.qbx"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(WriteFileAtomically(out, name, name).Failed());
        EXPECT_TRUE(fs::is_symlink(dir / "out" / name));
        EXPECT_EQ(FileBytes(dir / "elsewhere" / "target.qbx"), name);
        EXPECT_EQ(fs::status(dir / "elsewhere" / "target.qbx").permissions(),
                  fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_FALSE(WriteFileAtomically(out, "dangling.qbx", "made").Failed());
    EXPECT_TRUE(fs::is_symlink(dir / "out" / "dangling.qbx"));
    EXPECT_EQ(FileBytes(dir / "elsewhere" / "new.qbx"), "made");

    const Outcome folder = WriteFileAtomically(out, "folder.qbx", "x");
    EXPECT_EQ(folder.Message(), "cannot write '" + (dir / "out" / "folder.qbx").string() + "': not a regular file");
    EXPECT_TRUE(fs::is_empty(dir / "out" / "folder.qbx"));

    EXPECT_EQ(Names(), (std::vector<std::string>{"elsewhere", "out"}));
    std::vector<std::string> names;
    for (const fs::path& folder : {dir / "out", dir / "elsewhere"}) {
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"chain.qbx", "dangling.qbx", "folder.qbx", "link.qbx", "new.qbx",
                                               "plain.qbx", "target.qbx"}));
}

// A file the user may not write is refused and left as it was, as the
// window's save refuses it; root may write any file, so there the check runs
// in a child process as the user nobody.
TEST_F(TempDir, AReadOnlyFileIsRefusedAndKept) {
    const fs::path path = dir / "locked.qbx";
    std::ofstream(path) << "old";
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir, fs::perms::all);
    const std::string expected = "cannot write '" + path.string() + "': " + std::strerror(EACCES);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        const Outcome written = WriteFileAtomically(path.string(), "new");
        ::_exit(!written.Failed() ? 1 : written.Message() == expected ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written anyway; 2: another message than \"" << expected << "\"";
    EXPECT_EQ(FileBytes(path), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"locked.qbx"});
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
