// SPDX-License-Identifier: MIT
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fstream>

#include "tests/support/poll_until.h"

// Starts a program with fork and exec, gathers what it writes and reaps it within a deadline. The
// constructor prepares words, environment and pipes before the fork, then keeps the parent's
// reading ends in `streams`. ReadSome drains those into `result` on behalf of both WaitForErr and
// Finish, so text read while waiting is still returned at the end. Finish reaps the child; without
// it the destructor does. The name of the test whose child overran is shared by all ChildProcess
// objects and leaves that test's later children no time.
extern char** environ;

namespace millet::test {

namespace {

// The parent's environment with `changes` made, as "NAME=value" words.
std::vector<std::string> ChildEnvironment(const Environment& changes) {
    std::vector<std::string> words;
    // Compares whole names up to the first '=', so changing PATH leaves PATH_EXTRA alone.
    const auto changed = [&](const std::string& word) {
        const std::string name = word.substr(0, word.find('='));
        return std::find(changes.unset.begin(), changes.unset.end(), name) != changes.unset.end() ||
               std::any_of(changes.set.begin(), changes.set.end(), [&](const auto& s) { return s.first == name; });
    };
    for (char** variable = environ; *variable; ++variable) {
        if (!changed(*variable)) words.emplace_back(*variable);
    }
    // Inherited copies of these names were dropped above, so the new value is the one the child
    // sees. A name listed in both `unset` and `set` ends up set.
    for (const auto& [name, value] : changes.set) words.push_back(name + "=" + value);
    return words;
}

// The argument form execve takes, ended by a null pointer. The pointers lead into the strings of
// `words`, which must outlive them and stay unchanged until the exec.
std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The test whose child was last killed for running too long.
std::string& TestThatRanOutOfTime() {
    static std::string name;
    return name;
}

// "Suite.Name" of the running test, or "" outside any test, which is why callers check the stored
// name for emptiness before comparing.
std::string CurrentTest() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test ? std::string(test->test_suite_name()) + "." + test->name() : std::string();
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> words, const Limits& limits, int in, int out, int err,
                           int errRead, const Environment& environment)
    : started(std::chrono::steady_clock::now()) {
    for (const std::string& word : words) command += (command.empty() ? "" : " ") + word;
    std::vector<char*> argv = Pointers(words);
    // Built before the fork, since allocating memory in the child is not async-signal-safe.
    std::vector<std::string> variables = ChildEnvironment(environment);
    std::vector<char*> envp = Pointers(variables);
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    if (out < 0 && ::pipe2(outPipe, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe";
    if (err < 0 && ::pipe2(errPipe, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe";

    pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec. A test killed
        // from outside takes its child with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(in >= 0 ? in : devNull, 0);
        ::dup2(out >= 0 ? out : outPipe[1], 1);
        ::dup2(err >= 0 ? err : errPipe[1], 2);
        // Exec resets handled signals by itself but keeps ignored ones ignored, and the signal
        // mask is inherited too, so both are put back here.
        for (const int signal : {SIGXFSZ, SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(signal, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // Set in the child after the fork, so the test process keeps its own limits.
        rlimit limit{limits.fileSize, limits.fileSize};
        if (limits.fileSize != RLIM_INFINITY) ::setrlimit(RLIMIT_FSIZE, &limit);
        limit = {limits.addressSpace, limits.addressSpace};
        if (limits.addressSpace != RLIM_INFINITY) ::setrlimit(RLIMIT_AS, &limit);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(devNull);
    // The parent must drop its copies of the writing ends, or reading would never come to an end
    // of file after the child exits.
    if (outPipe[1] >= 0) ::close(outPipe[1]);
    if (errPipe[1] >= 0) ::close(errPipe[1]);
    outRead = outPipe[0];
    // A given `errRead` belongs to this object from here on: it is closed when it ends or in the
    // destructor. `in`, `out` and `err` are not closed here.
    this->errRead = err >= 0 ? errRead : errPipe[0];
    if (outRead >= 0) streams.push_back(outRead);
    if (this->errRead >= 0) streams.push_back(this->errRead);
}

bool ChildProcess::WaitUntilCatching(int signal) const {
    // The kernel's mask is hexadecimal with signal n at bit n - 1: SIGINT, 2, is 0x2 and SIGTERM,
    // 15, is 0x4000.
    const unsigned long long bit = 1ULL << (signal - 1);
    const std::string statusPath = "/proc/" + std::to_string(pid) + "/status";
    return PollUntil(
        [&] {
            std::ifstream status(statusPath);
            std::string line;
            while (std::getline(status, line)) {
                if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) & bit) != 0;
            }
            return false;
        },
        std::chrono::minutes(1));
}

bool ChildProcess::ReadSome(std::chrono::milliseconds wait) {
    std::vector<pollfd> open;
    for (const int fd : streams) open.push_back({fd, POLLIN, 0});
    if (open.empty()) return false;
    // An interrupted poll has read nothing, but the streams are still open, so the caller is told
    // to go on.
    if (::poll(open.data(), open.size(), static_cast<int>(wait.count())) < 0) return errno == EINTR;
    char buffer[65536];
    // Walks the copy made for poll, because ended streams are erased from `streams` inside the
    // loop.
    for (const pollfd& stream : open) {
        if (stream.revents == 0) continue;
        const ssize_t n = ::read(stream.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // A pseudo-terminal reports EIO once its other side is closed.
        if (n > 0) {
            (stream.fd == errRead ? result.err : result.out).append(buffer, static_cast<std::size_t>(n));
        } else {
            ::close(stream.fd);
            streams.erase(std::find(streams.begin(), streams.end(), stream.fd));
        }
    }
    return !streams.empty();
}

bool ChildProcess::WaitForErr(const std::string& text, std::chrono::milliseconds allowed) {
    const auto deadline = std::chrono::steady_clock::now() + allowed;
    // Searches all that was read so far, so text split over two reads is found, and text read
    // earlier returns at once.
    while (result.err.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !ReadSome(left)) break;
    }
    return result.err.find(text) != std::string::npos;
}

ChildProcess::~ChildProcess() {
    // After Finish the pid has been reaped and may belong to another process. After a failed fork
    // it is -1, which kill would take as every process it may signal.
    if (finished || pid <= 0) return;
    ::kill(pid, SIGKILL);
    for (const int fd : streams) ::close(fd);
    ::waitpid(pid, nullptr, 0);
}

std::chrono::milliseconds ChildProcess::TimeLeft() const {
    if (!TestThatRanOutOfTime().empty() && TestThatRanOutOfTime() == CurrentTest()) return {};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(started + kChildDeadline -
                                                                            std::chrono::steady_clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}

Finished ChildProcess::Finish(std::chrono::milliseconds allowed) {
    const bool afterOneRanOut = !TestThatRanOutOfTime().empty() && TestThatRanOutOfTime() == CurrentTest();
    // Counted from the start of the child, not from this call: with 60 s allowed and Finish called
    // after 20 s, 40 s remain. After an earlier overrun the deadline has already passed, so the
    // first round kills.
    const auto deadline = afterOneRanOut ? started : started + allowed;
    for (bool reading = true; reading;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (!result.timedOut && left.count() <= 0) {
            // Killed; its streams close, and what it wrote so far is read.
            result.timedOut = true;
            ::kill(pid, SIGKILL);
        }
        reading = ReadSome(result.timedOut ? std::chrono::milliseconds(-1) : left);
    }
    // The streams have ended (or none is read here); the exit is waited for
    // to the same deadline.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // A child can close its streams and run on, so the exit has its own wait. Even with no time
    // left the condition is checked once, which reaps a child that has already exited.
    if (!PollUntil([&] { return ::waitpid(pid, &result.status, WNOHANG) == pid; },
                   std::max(left, std::chrono::milliseconds(0)))) {
        result.timedOut = true;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &result.status, 0);
    }
    // Keeps the destructor from signalling a pid that has been reaped.
    finished = true;
    if (result.timedOut) {
        if (afterOneRanOut) {
            ADD_FAILURE() << "'" << command << "' was killed at once: an earlier child of this test ran out of time";
        } else {
            ADD_FAILURE() << "'" << command << "' was still running "
                          << std::chrono::duration_cast<std::chrono::seconds>(allowed).count()
                          << " s after it started and was killed";
            TestThatRanOutOfTime() = CurrentTest();
        }
    }
    return result;
}

// On Linux status 512 (2 << 8) gives "exit status 2" and status 2 gives "killed by Interrupt".
// ExitStatus and KilledBy must keep the same wording, as their results are compared with this one.
std::string ExitOf(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("killed by ") + ::strsignal(WTERMSIG(status));
    return "status " + std::to_string(status);
}

std::string ExitStatus(int code) { return "exit status " + std::to_string(code); }

std::string KilledBy(int signal) { return std::string("killed by ") + ::strsignal(signal); }

}  // namespace millet::test
