// SPDX-License-Identifier: MIT
// The real millet-gen under the faults a user's system can bring: a file size
// limit with SIGXFSZ at its default action, an interrupt in the middle of a
// run, a folder as standard input, and a line longer than the memory the
// process may use. Each run is a child process started with fork and exec,
// with its limits set by setrlimit and its signals as a shell leaves them.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/batch.h"
#include "cli/output.h"
#include "cli/progress.h"
#include "io/puzzle_file.h"
#include "tests/support/attempt_cap.h"
#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/poll_until.h"
#include "tests/support/temp_folder.h"

namespace millet::cli {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;

using test::ExitOf;
using test::ExitStatus;
using test::Finished;
using test::KilledBy;
using test::Limits;

// millet-gen running as a child process with the arguments `args`.
class Child : public test::ChildProcess {
public:
    Child(const std::vector<std::string>& args, const Limits& limits, int in = -1, int out = -1, int err = -1,
          int errRead = -1)
        : ChildProcess(Words(args), limits, in, out, err, errRead) {}

private:
    static std::vector<std::string> Words(const std::vector<std::string>& args) {
        std::vector<std::string> words{MILLET_GEN};
        words.insert(words.end(), args.begin(), args.end());
        return words;
    }
};

using BatchToolProcess = test::TempFolderTest;

// A write past the file size limit fails and is reported like any failed
// write: one line, status 2, no temporary file, instead of the process being
// ended by SIGXFSZ. In every output format.
TEST_F(BatchToolProcess, AFileSizeLimitIsAFailedWriteNotTheEnd) {
    const std::string reason = std::strerror(EFBIG);
    const struct Case {
        const char* name;
        std::vector<std::string> args;
        rlim_t limit;
        bool toFile;  // standard output to dir/out.txt
        std::string says;
    } kCases[] = {
        {"qbx", {"--count", "3", "--format", "qbx", "--output", dir.string()}, 100, false,
         "cannot write '" + (dir / "easy-1.qbx").string() + "': " + reason},
        {"pdf", {"--count", "12", "--pdf", (dir / "sheet.pdf").string()}, 3000, false,
         "cannot write '" + (dir / "sheet.pdf").string() + "': " + reason},
        {"lines to a file", {"--count", "50"}, 100, true, "error writing to standard output"},
        // 50 lines of 82 bytes: all but the last byte fit, so only the last
        // flush of standard output fails.
        {"lines to a file, the last flush", {"--count", "50"}, 50 * 82 - 1, true, "error writing to standard output"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--seed", "1"});
        int out = -1;
        if (c.toFile) out = ::open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        Child child(args, {.fileSize = c.limit}, -1, out);
        if (out >= 0) ::close(out);
        const Finished done = child.Finish();
        EXPECT_EQ(ExitOf(done.status), ExitStatus(2)) << done.err;
        EXPECT_EQ(done.err, "millet-gen: " + c.says + "\n");
        EXPECT_EQ(Names(), c.toFile ? std::vector<std::string>{"out.txt"} : std::vector<std::string>{});
        fs::remove(dir / "out.txt");
    }
}

// An interrupt in the middle of a run stops it: the process ends by that very
// signal (so a shell loop around it stops too), nothing is printed, no temporary file is left, and every file under
// its final name is complete: the puzzle files of seeds 1 to N, each exactly
// what the window would save for that puzzle, and no sheet at all.
TEST_F(BatchToolProcess, AnInterruptedRunLeavesOnlyCompleteFiles) {
    using namespace std::chrono_literals;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        Child child({"--seed", "1", "--count", "10000000", "--format", "qbx", "--output", dir.string()}, {});
        // Interrupted once the run is well under way.
        ASSERT_TRUE(test::PollUntil([&] { return Names().size() >= 50; }, 1min));
        ASSERT_TRUE(child.WaitUntilCatching(signal));
        ::kill(child.Pid(), signal);
        const Finished done = child.Finish();
        EXPECT_EQ(ExitOf(done.status), KilledBy(signal)) << done.err;
        EXPECT_EQ(done.err, "");

        const std::vector<std::string> names = Names();
        ASSERT_GE(names.size(), 50u);
        for (std::size_t seed = 1; seed <= names.size(); ++seed) {
            const fs::path path = dir / QbxFileName(Level::Easy, seed);
            ASSERT_TRUE(fs::exists(path)) << path << " is missing among " << names.size() << " files";
            std::istringstream in(FileBytes(path));
            ASSERT_TRUE(ReadPuzzleFile(in).Ok()) << path << " is incomplete";
        }
        for (const std::size_t seed : {std::size_t{1}, names.size()}) {
            EXPECT_EQ(FileBytes(dir / QbxFileName(Level::Easy, seed)), QbxText(MakeRecord(Level::Easy, seed, test::kAttemptCap).puzzle));
        }
        fs::remove_all(dir);
        fs::create_directory(dir);
    }

    // The sheet, interrupted while the puzzles are made and while they are
    // drawn (10,000 puzzles take some seconds to draw): the progress line
    // says which of the two the run is doing.
    for (const char* stage : {" / 10,000  ", "drawing the sheet: "}) {
        SCOPED_TRACE(testing::Message() << "sheet interrupted once the progress line shows '" << stage << "'");
        Child child({"--seed", "1", "--count", "10000", "--progress", "--pdf", (dir / "sheet.pdf").string()}, {});
        ASSERT_TRUE(child.WaitForErr(stage, 1min));
        ASSERT_TRUE(child.WaitUntilCatching(SIGINT));
        ::kill(child.Pid(), SIGINT);
        const Finished done = child.Finish();
        EXPECT_EQ(ExitOf(done.status), KilledBy(SIGINT)) << done.err;
        EXPECT_EQ(Names(), std::vector<std::string>{});
    }
}

// Rating waits for input that does not come; an interrupt ends it the same
// way as a run.
TEST_F(BatchToolProcess, AnInterruptEndsARatingThatWaitsForInput) {
    int pipe[2];
    ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
    Child child({"--rate"}, {}, pipe[0]);
    ::close(pipe[0]);
    ASSERT_TRUE(child.WaitUntilCatching(SIGINT));
    ::kill(child.Pid(), SIGINT);
    const Finished done = child.Finish();
    ::close(pipe[1]);
    EXPECT_EQ(ExitOf(done.status), KilledBy(SIGINT));
    EXPECT_EQ(done.err, "");
}

TEST_F(BatchToolProcess, AFolderAsStandardInputIsAReadError) {
    const int in = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(in, 0);
    Child child({"--rate"}, {}, in);
    ::close(in);
    const Finished done = child.Finish();
    EXPECT_EQ(ExitOf(done.status), ExitStatus(2));
    EXPECT_EQ(done.out, "");
    EXPECT_EQ(done.err, std::string("millet-gen: error reading standard input: ") + std::strerror(EISDIR) + "\n");
}

// A line of 512 MiB while the process may map only 256 MiB: it is reported
// by its length, and the puzzle after it is rated. Holding the line whole
// would run out of memory. (AddressSanitizer reserves far more address space
// than that for itself, so the check needs a build without it.)
// GCC tells of AddressSanitizer by a macro, Clang before 16 by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define MILLET_WITH_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MILLET_WITH_ASAN 1
#endif
#endif
TEST_F(BatchToolProcess, AnOverlongLineInLittleMemoryIsReportedAndTheRunGoesOn) {
#if defined(MILLET_WITH_ASAN)
    GTEST_SKIP() << "an address-space limit does not suit AddressSanitizer";
#else
    constexpr std::size_t kLine = std::size_t{512} << 20;
    const std::string puzzle = "..84.35...3..7..9...6.2.7..98.....57.61.5.84.45.....26..4.6.9...1..8..3...35.16..";
    ::signal(SIGPIPE, SIG_IGN);  // a reader that gave up shows as a failed write
    int pipe[2];
    ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
    Child child({"--rate"}, {.addressSpace = rlim_t{256} << 20}, pipe[0]);
    ::close(pipe[0]);
    std::thread writer([&] {
        const std::string block(1 << 20, '7');
        bool ok = true;
        for (std::size_t sent = 0; ok && sent < kLine; sent += block.size()) {
            ok = ::write(pipe[1], block.data(), block.size()) == static_cast<ssize_t>(block.size());
        }
        const std::string tail = "\n" + puzzle + "\n";
        if (ok) ok = ::write(pipe[1], tail.data(), tail.size()) == static_cast<ssize_t>(tail.size());
        EXPECT_TRUE(ok) << "the reader stopped reading";
        ::close(pipe[1]);
    });
    const Finished done = child.Finish();
    writer.join();
    EXPECT_EQ(ExitOf(done.status), ExitStatus(1));
    EXPECT_EQ(done.err, "millet-gen: line 1: expected 81 characters, got " + std::to_string(kLine) + "\n");
    EXPECT_TRUE(done.out.starts_with(puzzle + " easy=yes")) << done.out;
#endif
}

// What a terminal shows after `bytes`: its lines, a carriage return taking
// the cursor back to the start of the line, each line without trailing
// spaces, and no empty last line.
std::vector<std::string> Screen(const std::string& bytes) {
    std::vector<std::string> lines(1);
    std::size_t column = 0;
    for (const char ch : bytes) {
        if (ch == '\r') {
            column = 0;
        } else if (ch == '\n') {
            lines.emplace_back();
            column = 0;
        } else {
            std::string& line = lines.back();
            if (column >= line.size()) line.resize(column + 1, ' ');
            line[column++] = ch;
        }
    }
    for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// A pseudo-terminal of 80 columns for standard error.
struct Terminal {
    Terminal() {
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 24;
        if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) ADD_FAILURE() << "openpty";
        ::fcntl(master, F_SETFD, FD_CLOEXEC);
        ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    }
    int master = -1;
    int slave = -1;
};

// Runs millet-gen with standard error on a pseudo-terminal.
Finished OnTerminal(const std::vector<std::string>& args, int in = -1) {
    Terminal terminal;
    Child child(args, {}, in, -1, terminal.slave, terminal.master);
    ::close(terminal.slave);
    return child.Finish();
}

// The progress lines drawn: every stretch between carriage returns that
// holds " elapsed".
std::vector<std::string> ProgressLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string part; std::getline(in, part, '\r');) {
        if (part.find(" elapsed") != std::string::npos) lines.push_back(part);
    }
    return lines;
}

// The "seconds: " figure of --stats in `err`; -1 without one.
double SecondsOf(const std::string& err) {
    const std::size_t at = err.find("\nseconds: ");
    return at == std::string::npos ? -1.0 : std::stod(err.substr(at + 10));
}

// On a terminal a run that is expected to take more than a second shows the
// line, rewritten in place, and clears it at the end: the screen is left
// empty. Standard output is the same as with standard error on a pipe, where
// nothing is drawn.
TEST_F(BatchToolProcess, ATerminalShowsTheProgressLineAndIsLeftAsBefore) {
    const std::vector<std::string> args = {"--seed", "1", "--count", "3000", "--jobs", "1", "--solution"};
    const Finished onTerminal = OnTerminal(args);
    EXPECT_EQ(ExitOf(onTerminal.status), ExitStatus(0));
    const std::vector<std::string> lines = ProgressLines(onTerminal.err);
    ASSERT_FALSE(lines.empty()) << onTerminal.err;
    EXPECT_TRUE(lines.front().starts_with("0 / 3,000  0%")) << lines.front();
    for (const std::string& line : lines) {
        EXPECT_NE(line.find(" / 3,000  "), std::string::npos) << line;
        EXPECT_LT(line.size(), 80u) << line;
    }
    EXPECT_EQ(Screen(onTerminal.err), std::vector<std::string>{}) << onTerminal.err;

    Child onPipe(args, {});
    const Finished piped = onPipe.Finish();
    EXPECT_EQ(ExitOf(piped.status), ExitStatus(0));
    EXPECT_EQ(piped.err, "");
    EXPECT_EQ(piped.out, onTerminal.out);
    EXPECT_EQ(piped.out.size(), 3000u * 164);

    // A run far shorter than a second shows nothing; --no-progress shows
    // nothing at all; --progress draws on a pipe too, and its --stats follow
    // on a cleared line. (The short run's own --stats tell how long it took:
    // a machine so busy that it took a second would rightly show the line.)
    const Finished shortRun = OnTerminal({"--seed", "1", "--count", "2", "--stats"});
    if (SecondsOf(shortRun.err) < 1.0) {
        const std::vector<std::string> figures = Screen(shortRun.err);
        ASSERT_EQ(figures.size(), 5u) << shortRun.err;
        EXPECT_EQ(figures.front(), "puzzles: 2");
        EXPECT_EQ(ProgressLines(shortRun.err), std::vector<std::string>{}) << shortRun.err;
        // Nothing but the figures' lines, each ended by the terminal's CR LF.
        std::string lines = shortRun.err;
        for (std::size_t at; (at = lines.find("\r\n")) != std::string::npos;) lines.erase(at, 1);
        EXPECT_EQ(lines.find('\r'), std::string::npos) << shortRun.err;
        EXPECT_TRUE(lines.starts_with("puzzles: 2\n")) << shortRun.err;
    }
    EXPECT_EQ(OnTerminal({"--seed", "1", "--count", "3000", "--jobs", "1", "--no-progress"}).err, "");
    Child forced({"--seed", "1", "--count", "20", "--progress", "--stats"}, {});
    const Finished shown = forced.Finish();
    EXPECT_FALSE(ProgressLines(shown.err).empty()) << shown.err;
    const std::vector<std::string> screen = Screen(shown.err);
    ASSERT_EQ(screen.size(), 5u) << shown.err;
    EXPECT_EQ(screen.front(), "puzzles: 20");
}

// With standard output and standard error on one terminal, as in the usual
// interactive run, no progress line is drawn where the run prints its
// output (puzzle lines, --explain, --rate), even when asked for: every line
// on the screen is output as it would be on a pipe, and none holds the
// line's figures. Where the output goes to files (--format qbx) the line is
// drawn on that terminal as ever.
TEST_F(BatchToolProcess, NoProgressLineIsMixedIntoOutputOnTheSameTerminal) {
    const std::string puzzlesFile = (dir / "in.txt").string();
    {
        std::ofstream file(puzzlesFile);
        for (int i = 0; i < 3000; ++i) file << "..84.35...3..7..9...6.2.7..98.....57.61.5.84.45.....26..4.6.9...1..8..3...35.16..\n";
    }
    const struct Case {
        const char* name;
        std::vector<std::string> args;
        bool fromFile;  // standard input from the puzzles file
    } kCases[] = {
        {"puzzle lines", {"--seed", "1", "--count", "3000", "--jobs", "1"}, false},
        {"puzzle lines, the line asked for", {"--seed", "1", "--count", "3000", "--jobs", "1", "--progress"}, false},
        {"explanations", {"--seed", "1", "--count", "300", "--jobs", "1", "--explain", "--lang", "en"}, false},
        {"rating", {"--rate", "--progress"}, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const int in = c.fromFile ? ::open(puzzlesFile.c_str(), O_RDONLY | O_CLOEXEC) : -1;
        Terminal terminal;
        Child child(c.args, {}, in, terminal.slave, terminal.slave, terminal.master);
        ::close(terminal.slave);
        if (in >= 0) ::close(in);
        const Finished onTerminal = child.Finish();
        EXPECT_EQ(ExitOf(onTerminal.status), ExitStatus(0));
        EXPECT_EQ(ProgressLines(onTerminal.err), std::vector<std::string>{});
        // What the terminal shows is what a pipe receives, line for line.
        const int again = c.fromFile ? ::open(puzzlesFile.c_str(), O_RDONLY | O_CLOEXEC) : -1;
        Child piped(c.args, {}, again);
        if (again >= 0) ::close(again);
        const Finished onPipe = piped.Finish();
        std::vector<std::string> expected = Screen(onPipe.out);
        EXPECT_TRUE(Screen(onTerminal.err) == expected) << "the screen differs from the output";
    }

    // Output to files: the line is drawn on the shared terminal.
    Terminal terminal;
    Child child({"--seed", "1", "--count", "3000", "--jobs", "1", "--progress", "--format", "qbx", "--output",
                 dir.string()},
                {}, -1, terminal.slave, terminal.slave, terminal.master);
    ::close(terminal.slave);
    const Finished files = child.Finish();
    EXPECT_EQ(ExitOf(files.status), ExitStatus(0));
    EXPECT_FALSE(ProgressLines(files.err).empty()) << files.err;
}

// --rate shows the lines read so far, with the share and time left when the
// input is a file; a malformed line's message stands on a line of its own.
TEST_F(BatchToolProcess, RatingShowsTheLinesReadSoFar) {
    const std::string puzzle = "..84.35...3..7..9...6.2.7..98.....57.61.5.84.45.....26..4.6.9...1..8..3...35.16..";
    {
        std::ofstream file(dir / "in.txt");
        file << "bad\n";
        for (int i = 0; i < 2000; ++i) file << puzzle << "\n";
    }
    const int in = ::open((dir / "in.txt").c_str(), O_RDONLY | O_CLOEXEC);
    const Finished done = OnTerminal({"--rate", "--progress"}, in);
    ::close(in);
    EXPECT_EQ(ExitOf(done.status), ExitStatus(1));
    const std::vector<std::string> lines = ProgressLines(done.err);
    ASSERT_FALSE(lines.empty()) << done.err;
    EXPECT_NE(lines.back().find(" lines  "), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("%"), std::string::npos) << lines.back();
    EXPECT_EQ(Screen(done.err), std::vector<std::string>{"millet-gen: line 1: expected 81 characters, got 3"});
    EXPECT_EQ(std::count(done.out.begin(), done.out.end(), '\n'), 2000);
}

// Every name in `folder`, hidden ones included, sorted.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A small tmpfs of its own, mounted on `path` for as long as it lives. Only
// root may mount; elsewhere Mounted() is false and the test is skipped.
class SmallDisk {
public:
    SmallDisk(const fs::path& path, const std::string& size) : path(path) {
        fs::create_directory(path);
        mounted = ::mount("millet-test", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, ("size=" + size).c_str()) == 0;
        why = mounted ? "" : std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted) ::umount2(path.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted; }
    const std::string& Why() const { return why; }

    // Fills the disk and then frees `bytes` (in whole pages) again.
    void FillLeaving(std::size_t bytes) const {
        const fs::path filler = path / "filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        off_t size = 0;
        for (;;) {
            const ssize_t n = ::write(fd, block.data(), block.size());
            if (n <= 0) break;
            size += n;
        }
        const long page = ::sysconf(_SC_PAGESIZE);
        size -= static_cast<off_t>((bytes + page - 1) / page * page);
        ASSERT_GT(size, 0) << "the disk is too small to be filled and leave " << bytes << " bytes";
        ASSERT_EQ(::ftruncate(fd, size), 0);
        ::close(fd);
    }

private:
    fs::path path;
    bool mounted = false;
    std::string why;
};

// The sheet is written under a temporary name and renamed over the old one
// only once every byte has been taken, the last of them included: a sheet
// cut short by a file size limit or a full disk anywhere in it, its last
// kilobytes above all, is an error (one line, status 2), the earlier sheet
// of that name is kept byte for byte, and no temporary file is left.
TEST_F(BatchToolProcess, ASheetCutShortKeepsTheOldSheet) {
    // The new sheet, written in full, gives its size.
    const std::vector<std::string> newSheet = {"--seed", "2", "--count", "3", "--pdf"};
    std::vector<std::string> args = newSheet;
    args.push_back((dir / "full.pdf").string());
    ASSERT_EQ(ExitOf(Child(args, {}).Finish().status), ExitStatus(0));
    const std::size_t size = FileBytes(dir / "full.pdf").size();
    ASSERT_GT(size, 20000u);
    fs::remove(dir / "full.pdf");

    // The old sheet in `folder`; then `prepare`, and the new sheet over it
    // under `limits`, which fails for `reason`.
    const auto cutShort = [&](const fs::path& folder, const Limits& limits, const std::string& reason,
                              const std::function<void()>& prepare) {
        const fs::path sheet = folder / "s.pdf";
        ASSERT_EQ(ExitOf(Child({"--seed", "1", "--count", "3", "--pdf", sheet.string()}, {}).Finish().status),
                  ExitStatus(0));
        const std::string before = FileBytes(sheet);
        prepare();
        const std::vector<std::string> names = NamesIn(folder);
        std::vector<std::string> again = newSheet;
        again.push_back(sheet.string());
        const Finished done = Child(again, limits).Finish();
        EXPECT_EQ(ExitOf(done.status), ExitStatus(2)) << done.err;
        EXPECT_EQ(done.err, "millet-gen: cannot write '" + sheet.string() + "': " + reason + "\n");
        EXPECT_EQ(FileBytes(sheet), before);
        EXPECT_EQ(NamesIn(folder), names);
    };

    // A file size limit with SIGXFSZ at its default action: one byte short,
    // inside the last 16 KB, and early on.
    for (const std::size_t limit : {size - 1, size - 100, size - 4000, size - 9000, size - 16000, std::size_t{3000}}) {
        SCOPED_TRACE(testing::Message() << "limit " << limit << " of " << size);
        cutShort(dir, {.fileSize = limit}, std::strerror(EFBIG), [] {});
    }

    // A full disk with a little room left, less than the new sheet needs.
    const SmallDisk disk(dir / "small", "1m");
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs to fill: " << disk.Why();
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    for (const std::size_t room : {size - 1, size - 9000, size - 16000}) {
        SCOPED_TRACE(testing::Message() << "room for " << room << " of " << size << " bytes");
        cutShort(dir / "small", {}, std::strerror(ENOSPC), [&] { disk.FillLeaving(room / page * page); });
        fs::remove(dir / "small" / "filler");
    }
}

// Whether every file in `folder` is a complete puzzle file of its seed's
// name, none is hidden (a temporary file), and there are at least `least`.
void ExpectOnlyCompletePuzzleFiles(const fs::path& folder, std::size_t least) {
    const std::vector<std::string> names = NamesIn(folder);
    EXPECT_GE(names.size(), least);
    for (const std::string& name : names) {
        EXPECT_FALSE(name.starts_with(".")) << name << " left in " << folder;
        std::istringstream in(FileBytes(folder / name));
        EXPECT_TRUE(ReadPuzzleFile(in).Ok()) << name << " is incomplete";
    }
}

// Polls until `folder` holds at least `count` names; false after a minute.
bool WaitForFiles(const fs::path& folder, std::size_t count) {
    using namespace std::chrono_literals;
    return test::PollUntil(
        [&] {
            std::error_code error;
            std::size_t names = 0;
            for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator(); ++it) {
                ++names;
            }
            return !error && names >= count;
        },
        60s, 5ms);
}

// A reader that goes away ends a run like an interrupt: the write to its
// pipe raises SIGPIPE, the run stops, removes its temporary files and ends
// by SIGPIPE. The reader here reads the first byte and closes its end: the
// progress line's reader for puzzle files and for the sheet, the puzzle
// lines' reader for standard output.
TEST_F(BatchToolProcess, AReaderThatGoesAwayEndsTheRunBySigpipe) {
    const struct Case {
        const char* name;
        std::vector<std::string> args;
        bool progressOnStderr;  // else the lines on standard output are read
    } kCases[] = {
        {"puzzle files", {"--count", "10000000", "--jobs", "4", "--format", "qbx", "--output", dir.string(), "--progress"},
         true},
        {"sheet", {"--count", "10000", "--pdf", (dir / "sheet.pdf").string(), "--progress"}, true},
        {"lines", {"--count", "10000000"}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        int pipe[2];
        ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
        // The end not read is /dev/null, read to its end at once.
        const int none = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--seed", "1"});
        Child child = c.progressOnStderr ? Child(args, {}, -1, -1, pipe[1], none) : Child(args, {}, -1, pipe[1], -1);
        ::close(pipe[1]);
        if (!c.progressOnStderr) ::close(none);
        char first = 0;
        pollfd reading{pipe[0], POLLIN, 0};
        EXPECT_EQ(::poll(&reading, 1, static_cast<int>(child.TimeLeft().count())), 1)
            << "nothing to read";
        if (reading.revents != 0) {
            EXPECT_EQ(::read(pipe[0], &first, 1), 1);
        }
        ::close(pipe[0]);
        const Finished done = child.Finish();
        EXPECT_EQ(ExitOf(done.status), KilledBy(SIGPIPE)) << done.err;
        if (!c.progressOnStderr) {
            EXPECT_EQ(done.err, "");
        }
        if (std::string(c.name) == "puzzle files") {
            ExpectOnlyCompletePuzzleFiles(dir, 0);
        } else {
            EXPECT_EQ(Names(), std::vector<std::string>{});
        }
        fs::remove_all(dir);
        fs::create_directory(dir);
    }
}

// The output folder is opened once and every file is made, renamed and
// removed relative to it: a folder renamed in the middle of a run keeps
// receiving complete files under its new name, and an interrupt after that
// leaves no temporary file in it.
TEST_F(BatchToolProcess, AFolderRenamedDuringARunKeepsItsFiles) {
    const fs::path before = dir / "gone";
    const fs::path after = dir / "gone.moved";
    fs::create_directory(before);
    Child child({"--seed", "1", "--count", "10000000", "--jobs", "2", "--format", "qbx", "--output", before.string()},
                {});
    ASSERT_TRUE(WaitForFiles(before, 50));
    fs::rename(before, after);
    const std::size_t moved = NamesIn(after).size();
    ASSERT_TRUE(WaitForFiles(after, moved + 50)) << "no file reached the folder under its new name";
    ASSERT_TRUE(child.WaitUntilCatching(SIGINT));
    ::kill(child.Pid(), SIGINT);
    const Finished done = child.Finish();
    EXPECT_EQ(ExitOf(done.status), KilledBy(SIGINT)) << done.err;
    EXPECT_FALSE(fs::exists(before));
    ExpectOnlyCompletePuzzleFiles(after, moved + 50);
    // The files are those of seeds 1 to N, none missing.
    const std::size_t count = NamesIn(after).size();
    EXPECT_TRUE(fs::exists(after / QbxFileName(Level::Easy, count)));
}

// Standard error that takes nothing (/dev/full): a report that cannot be
// written (the figures of --stats, the seed taken from the clock, a
// malformed line's message) is a failed output, status 2, in both modes.
TEST_F(BatchToolProcess, AReportThatCannotBeWrittenIsStatus2) {
    const std::string puzzle = "..84.35...3..7..9...6.2.7..98.....57.61.5.84.45.....26..4.6.9...1..8..3...35.16..";
    {
        std::ofstream(dir / "good.txt") << puzzle << "\n";
        std::ofstream(dir / "bad.txt") << "bad\n";
    }
    const struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* input;  // in dir, or none
    } kCases[] = {
        {"--stats of a run", {"--count", "3", "--seed", "1", "--stats"}, nullptr},
        {"--stats of a sheet", {"--count", "3", "--seed", "1", "--stats", "--pdf", (dir / "s.pdf").string()}, nullptr},
        {"the seed from the clock", {"--count", "3"}, nullptr},
        {"--stats of a rating", {"--rate", "--stats"}, "good.txt"},
        {"a malformed line's message", {"--rate"}, "bad.txt"},
        {"a malformed line's message past the progress line", {"--rate", "--progress"}, "bad.txt"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        const int none = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        const int in = c.input ? ::open((dir / c.input).c_str(), O_RDONLY | O_CLOEXEC) : -1;
        ASSERT_GE(full, 0);
        Child child(c.args, {}, in, -1, full, none);
        ::close(full);
        if (in >= 0) ::close(in);
        const Finished done = child.Finish();
        EXPECT_EQ(ExitOf(done.status), ExitStatus(2));
    }
    // The sheet itself was complete; only its report failed.
    EXPECT_TRUE(fs::exists(dir / "s.pdf"));
}

// Reads from `fd` until `text` has come (in `seen`), for at most `allowed`;
// with no text, until the end.
bool ReadUntil(int fd, const std::string& text, std::string& seen,
               std::chrono::milliseconds allowed = std::chrono::minutes(1)) {
    const auto deadline = std::chrono::steady_clock::now() + allowed;
    char buffer[4096];
    while (text.empty() || seen.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd wanted{fd, POLLIN, 0};
        if (::poll(&wanted, 1, static_cast<int>(left.count())) <= 0) continue;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return text.empty();
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// Someone typing puzzles into --rate at a terminal sees each result as soon
// as the line is typed, not at the end of the input.
TEST_F(BatchToolProcess, RatingAtATerminalShowsEachResultAtOnce) {
    const std::string puzzles[] = {
        "..84.35...3..7..9...6.2.7..98.....57.61.5.84.45.....26..4.6.9...1..8..3...35.16..",
        "8...6...596.....43..1...9....95714..7..683..1..82943....4...1..21.....343...4...7",
    };
    Terminal terminal;
    int input[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    Child child({"--rate"}, {}, input[0], terminal.slave);
    ::close(input[0]);
    ::close(terminal.slave);
    std::string seen;
    for (const std::string& puzzle : puzzles) {
        const std::string line = puzzle + "\n";
        ASSERT_EQ(::write(input[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
        EXPECT_TRUE(ReadUntil(terminal.master, puzzle + " easy=", seen)) << "no result for " << puzzle << ": " << seen;
    }
    ::close(input[1]);
    const Finished done = child.Finish();
    ::close(terminal.master);
    EXPECT_EQ(ExitOf(done.status), ExitStatus(0)) << done.err;
}

// A terminal narrowed during a run: the line follows the new width at its
// next draws, and neither a draw nor the clearing at the end writes as much
// as a whole row of the narrow terminal, which would wrap onto a new line.
TEST_F(BatchToolProcess, TheProgressLineFollowsATerminalNarrowedDuringTheRun) {
    Terminal terminal;
    // Standard output goes nowhere; /dev/null stands in for the error pipe's
    // reading end, which the terminal's master replaces here.
    const int out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int none = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    Child child({"--seed", "1", "--count", "10000000", "--jobs", "1", "--progress"}, {}, -1, out, terminal.slave, none);
    ::close(out);
    ::close(terminal.slave);
    std::string seen;
    ASSERT_TRUE(ReadUntil(terminal.master, " elapsed", seen)) << seen;
    winsize narrow{};
    narrow.ws_col = 30;
    narrow.ws_row = 24;
    ASSERT_EQ(::ioctl(terminal.master, TIOCSWINSZ, &narrow), 0);
    // Eight draws more, then the end of the run, which clears the line.
    const std::size_t from = seen.size();
    const auto draws = [&] { return std::count(seen.begin() + static_cast<std::ptrdiff_t>(from), seen.end(), '\r'); };
    while (draws() < 8) {
        std::string more;
        ASSERT_TRUE(ReadUntil(terminal.master, "\r", more)) << seen;
        seen += more;
    }
    ASSERT_TRUE(child.WaitUntilCatching(SIGINT));
    ::kill(child.Pid(), SIGINT);
    // The rest, until the terminal's other side is closed (or the child's
    // time is up: Finish then kills it and fails the test).
    std::string rest;
    ReadUntil(terminal.master, "", rest, child.TimeLeft());
    seen += rest;
    child.Finish();
    ::close(terminal.master);
    // Once a draw fits the narrow terminal, every later one does too.
    std::istringstream after(seen.substr(from));
    bool fitted = false;
    for (std::string part; std::getline(after, part, '\r');) {
        if (fitted) {
            EXPECT_LT(part.size(), 30u) << part;
        } else {
            fitted = !part.empty() && part.size() < 30;
        }
    }
    EXPECT_TRUE(fitted) << "no draw fitted 30 columns: " << seen.substr(from);
    EXPECT_EQ(seen.find('\n'), std::string::npos);
}

// Both outputs follow one rule for a name already taken, the window's: a
// symbolic link is followed, the file it points to replaced and the link
// kept; a folder in the way is refused with one line and status 2.
TEST_F(BatchToolProcess, EveryOutputFollowsALinkAndRefusesAFolder) {
    fs::create_directory(dir / "out");
    fs::create_directory(dir / "kept");
    const struct Case {
        const char* name;
        std::vector<std::string> args;
        fs::path path;
    } kCases[] = {
        {"puzzle file", {"--format", "qbx", "--output", (dir / "out").string()}, dir / "out" / "easy-1.qbx"},
        {"sheet", {"--pdf", (dir / "out" / "s.pdf").string()}, dir / "out" / "s.pdf"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const fs::path target = dir / "kept" / c.path.filename();
        std::ofstream(target) << "old";
        fs::create_symlink(target, c.path);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--seed", "1"});
        const Finished linked = Child(args, {}).Finish();
        EXPECT_EQ(ExitOf(linked.status), ExitStatus(0)) << linked.err;
        EXPECT_TRUE(fs::is_symlink(c.path));
        EXPECT_NE(FileBytes(target), "old");
        EXPECT_EQ(NamesIn(dir / "kept"), std::vector<std::string>{c.path.filename().string()});

        fs::remove(c.path);
        fs::create_directory(c.path);
        const Finished refused = Child(args, {}).Finish();
        EXPECT_EQ(ExitOf(refused.status), ExitStatus(2));
        EXPECT_EQ(refused.err, "millet-gen: cannot write '" + c.path.string() + "': not a regular file\n");
        EXPECT_TRUE(fs::is_empty(c.path));
        fs::remove(c.path);
        fs::remove(target);
        EXPECT_EQ(NamesIn(dir / "out"), std::vector<std::string>{});
    }
}

// A symbolic link or a file another user planted in a shared sticky folder
// (/tmp) under a name the run will write is refused by both outputs, by the
// rules the system applies to such links and files on a user's machine
// (fs.protected_symlinks, fs.protected_regular): one line, status 2, the file
// untouched. Planting another user's link or file takes root, so the run is
// root's and the link or file nobody's; the user's own link is followed by
// EveryOutputFollowsALinkAndRefusesAFolder.
TEST_F(BatchToolProcess, ALinkOrFilePlantedInASharedFolderIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "planting another user's link needs root";
    const fs::path shared = dir / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::vector<std::string> qbx = {"--format", "qbx", "--output", shared.string()};
    const std::vector<std::string> pdf = {"--pdf", (shared / "s.pdf").string()};
    const struct Case {
        const char* name;
        std::vector<std::string> args;
        fs::path planted;
        bool link;  // a link to a file elsewhere, or a plain file
    } kCases[] = {
        {"puzzle file, a link", qbx, shared / "easy-1.qbx", true},
        {"puzzle file, a file", qbx, shared / "easy-1.qbx", false},
        {"sheet, a link", pdf, shared / "s.pdf", true},
        {"sheet, a file", pdf, shared / "s.pdf", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const fs::path victim = c.link ? dir / (c.planted.filename().string() + ".victim") : c.planted;
        std::ofstream(victim) << "precious";
        ASSERT_EQ(::chmod(victim.c_str(), 0666), 0);
        if (c.link) fs::create_symlink(victim, c.planted);
        ASSERT_EQ(::lchown(c.planted.c_str(), 65534, 65534), 0);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--seed", "1"});
        const Finished done = Child(args, {}).Finish();
        EXPECT_EQ(ExitOf(done.status), ExitStatus(2)) << done.err;
        EXPECT_EQ(done.err, "millet-gen: cannot write '" + c.planted.string() + "': " + std::strerror(EACCES) + "\n");
        EXPECT_EQ(FileBytes(victim), "precious");
        EXPECT_EQ(fs::is_symlink(c.planted), c.link);
        EXPECT_EQ(NamesIn(shared), std::vector<std::string>{c.planted.filename().string()});
        fs::remove(c.planted);
    }
}

// A name of 255 bytes, the longest a folder takes, is written: the file has
// no name of its own while it is written, so no longer temporary name is
// refused in its place. 83 Japanese characters and ".pdf" are 253 bytes.
TEST_F(BatchToolProcess, TheLongestNamesAreWritten) {
    for (const std::string& name : {std::string(251, 's') + ".pdf", [] {
             std::string japanese;
             for (int i = 0; i < 83; ++i) japanese += "\u3042";
             return japanese + ".pdf";
         }()}) {
        SCOPED_TRACE(name.size());
        const fs::path sheet = dir / name;
        const Finished done = Child({"--seed", "1", "--count", "1", "--pdf", sheet.string()}, {}).Finish();
        EXPECT_EQ(ExitOf(done.status), ExitStatus(0)) << done.err;
        EXPECT_TRUE(FileBytes(sheet).starts_with("%PDF-"));
        EXPECT_EQ(NamesIn(dir), std::vector<std::string>{name});
        fs::remove(sheet);
    }
}

// Whether the stopped process `pid` holds a file of `folder` open (one being
// written: a file without a name shows as "<folder>/#<number> (deleted)").
bool WritesInto(pid_t pid, const fs::path& folder) {
    std::error_code error;
    for (auto it = fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error);
         !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code unread;
        const fs::path target = fs::read_symlink(it->path(), unread);
        if (!unread && target.parent_path() == folder) return true;
    }
    return false;
}

// SIGKILL, which no program can catch, leaves nothing but complete files,
// whenever it comes: while the sheet is drawn into its file, and while
// puzzle files are written, at a moment when one of them is open (the run is
// stopped and looked at until one is).
TEST_F(BatchToolProcess, AKillAtAnyMomentLeavesOnlyCompleteFiles) {
    using namespace std::chrono_literals;
    {
        Child child({"--seed", "1", "--count", "10000", "--progress", "--pdf", (dir / "sheet.pdf").string()}, {});
        ASSERT_TRUE(child.WaitForErr("drawing the sheet: ", 1min));
        ::kill(child.Pid(), SIGSTOP);
        ASSERT_TRUE(test::PollUntil([&] { return WritesInto(child.Pid(), dir); }, 1min)) << "no sheet being written";
        ::kill(child.Pid(), SIGKILL);
        EXPECT_EQ(ExitOf(child.Finish().status), KilledBy(SIGKILL));
        EXPECT_EQ(Names(), std::vector<std::string>{});
    }
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "over the files of an earlier run" : "into an empty folder");
        Child child({"--seed", "1", "--count", "10000000", "--jobs", "1", "--format", "qbx", "--output", dir.string()},
                    {});
        ASSERT_TRUE(WaitForFiles(dir, replacing ? 400 : 50));
        bool caught = false;
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!caught && std::chrono::steady_clock::now() < deadline) {
            ::kill(child.Pid(), SIGSTOP);
            caught = WritesInto(child.Pid(), dir);
            if (!caught) ::kill(child.Pid(), SIGCONT);
        }
        ::kill(child.Pid(), SIGKILL);
        EXPECT_EQ(ExitOf(child.Finish().status), KilledBy(SIGKILL));
        if (!replacing) {
            ExpectOnlyCompletePuzzleFiles(dir, 50);
            continue;  // the next run starts from seed 1 again and replaces these files
        }
        // A file replaced is linked under a hidden name beside the old one
        // and renamed over it: a kill between those two calls can leave that
        // one new file, complete, under its hidden name.
        std::size_t hidden = 0;
        for (const std::string& name : Names()) {
            std::istringstream in(FileBytes(dir / name));
            EXPECT_TRUE(ReadPuzzleFile(in).Ok()) << name << " is incomplete";
            if (name.starts_with(".")) ++hidden;
        }
        EXPECT_LE(hidden, 1u);
    }
}

}  // namespace
}  // namespace millet::cli
