// SPDX-License-Identifier: MIT
// The real millet-gen under the faults a user's system can bring: a file size
// limit with SIGXFSZ at its default action, an interrupt in the middle of a
// run, a folder as standard input, and a line longer than the memory the
// process may use. Each run is a child process started with fork and exec,
// with its limits set by setrlimit and its signals as a shell leaves them.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/batch.h"
#include "cli/output.h"
#include "io/puzzle_file.h"
#include "tests/support/file_bytes.h"

namespace millet::cli {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;

struct Limits {
    rlim_t fileSize = RLIM_INFINITY;
    rlim_t addressSpace = RLIM_INFINITY;
};

struct Finished {
    int status = 0;  // as waitpid reports it
    std::string out;
    std::string err;
};

// millet-gen running as a child process. Standard input is `in` (or
// /dev/null), standard output `out` (or a pipe read into Finished::out),
// standard error a pipe.
class Child {
public:
    Child(const std::vector<std::string>& args, const Limits& limits, int in = -1, int out = -1) {
        std::vector<std::string> words{MILLET_GEN};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        int outPipe[2] = {-1, -1};
        int errPipe[2] = {-1, -1};
        if (out < 0 && ::pipe2(outPipe, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe";
        if (::pipe2(errPipe, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe";

        pid = ::fork();
        if (pid == 0) {
            // Only async-signal-safe calls from here to exec.
            ::dup2(in >= 0 ? in : devNull, 0);
            ::dup2(out >= 0 ? out : outPipe[1], 1);
            ::dup2(errPipe[1], 2);
            for (const int signal : {SIGXFSZ, SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(signal, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            rlimit limit{limits.fileSize, limits.fileSize};
            if (limits.fileSize != RLIM_INFINITY) ::setrlimit(RLIMIT_FSIZE, &limit);
            limit = {limits.addressSpace, limits.addressSpace};
            if (limits.addressSpace != RLIM_INFINITY) ::setrlimit(RLIMIT_AS, &limit);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(devNull);
        if (outPipe[1] >= 0) ::close(outPipe[1]);
        ::close(errPipe[1]);
        outRead = outPipe[0];
        errRead = errPipe[0];
    }

    pid_t Pid() const { return pid; }

    // Waits until the program has installed its handler for `signal` (the
    // kernel lists it among the caught signals), so that a signal sent next
    // reaches the handler and not the default action, however slowly a busy
    // machine starts the program. Gives up after a minute.
    bool WaitUntilCatching(int signal) const {
        const unsigned long long bit = 1ULL << (signal - 1);
        const std::string statusPath = "/proc/" + std::to_string(pid) + "/status";
        for (int tries = 0; tries < 60000; ++tries) {
            std::ifstream status(statusPath);
            std::string line;
            while (std::getline(status, line)) {
                if (line.rfind("SigCgt:", 0) == 0 && (std::stoull(line.substr(7), nullptr, 16) & bit) != 0) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Reads standard output and error to their ends and waits for the exit.
    Finished Finish() {
        Finished result;
        std::vector<pollfd> open;
        if (outRead >= 0) open.push_back({outRead, POLLIN, 0});
        open.push_back({errRead, POLLIN, 0});
        char buffer[65536];
        while (!open.empty()) {
            if (::poll(open.data(), open.size(), -1) < 0 && errno != EINTR) break;
            for (std::size_t i = 0; i < open.size();) {
                if (open[i].revents == 0) {
                    ++i;
                    continue;
                }
                const ssize_t n = ::read(open[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    (open[i].fd == errRead ? result.err : result.out).append(buffer, static_cast<std::size_t>(n));
                    ++i;
                } else {
                    ::close(open[i].fd);
                    open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
        }
        ::waitpid(pid, &result.status, 0);
        return result;
    }

private:
    pid_t pid = -1;
    int outRead = -1;
    int errRead = -1;
};

std::string ExitOf(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("killed by ") + ::strsignal(WTERMSIG(status));
    return "status " + std::to_string(status);
}

std::string ExitStatus(int code) { return "exit status " + std::to_string(code); }

class BatchToolProcess : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "millet-process-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Every name in the folder, hidden ones included, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
};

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

// An interrupt in the middle of a run stops it: the status is 128 + the
// signal, nothing is printed, no temporary file is left, and every file under
// its final name is complete: the puzzle files of seeds 1 to N, each exactly
// what the window would save for that puzzle, and no sheet at all.
TEST_F(BatchToolProcess, AnInterruptedRunLeavesOnlyCompleteFiles) {
    using namespace std::chrono_literals;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        Child child({"--seed", "1", "--count", "10000000", "--format", "qbx", "--output", dir.string()}, {});
        // Interrupted once the run is well under way.
        for (int waited = 0; waited < 60000 && Names().size() < 50; waited += 5) std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(child.WaitUntilCatching(signal));
        ::kill(child.Pid(), signal);
        const Finished done = child.Finish();
        EXPECT_EQ(ExitOf(done.status), ExitStatus(128 + signal)) << done.err;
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
            EXPECT_EQ(FileBytes(dir / QbxFileName(Level::Easy, seed)), QbxText(MakeRecord(Level::Easy, seed).puzzle));
        }
        fs::remove_all(dir);
        fs::create_directory(dir);
    }

    // The sheet, interrupted while the puzzles are made and while they are
    // drawn (10,000 puzzles take some seconds to draw).
    for (const auto delay : {100ms, 1500ms}) {
        SCOPED_TRACE(testing::Message() << "sheet interrupted after " << delay.count() << " ms");
        Child child({"--seed", "1", "--count", "10000", "--pdf", (dir / "sheet.pdf").string()}, {});
        std::this_thread::sleep_for(delay);
        ASSERT_TRUE(child.WaitUntilCatching(SIGINT));
        ::kill(child.Pid(), SIGINT);
        const Finished done = child.Finish();
        EXPECT_EQ(ExitOf(done.status), ExitStatus(128 + SIGINT)) << done.err;
        EXPECT_EQ(Names(), std::vector<std::string>{});
    }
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
TEST_F(BatchToolProcess, AnOverlongLineInLittleMemoryIsReportedAndTheRunGoesOn) {
#if defined(__SANITIZE_ADDRESS__)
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

}  // namespace
}  // namespace millet::cli
