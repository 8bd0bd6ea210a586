// SPDX-License-Identifier: MIT
// A program run as a child process, as a shell runs it: started with fork and
// exec, its limits set by setrlimit, its signals at their defaults, its
// standard streams given or read into strings, its environment changed as
// asked. For the tests that run the real programs.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace millet::test {

struct Limits {
    rlim_t fileSize = RLIM_INFINITY;
    rlim_t addressSpace = RLIM_INFINITY;
};

// Changes to the child's environment, made before it starts.
struct Environment {
    std::vector<std::string> unset;
    std::vector<std::pair<std::string, std::string>> set;
};

// How long a child may run before Finish kills it and fails the test: ample
// for a loaded machine, far below the test runner's own timeout, so that a
// program that never ends (an engine that accepts no puzzle) fails its test
// within a minute instead of holding it until the runner gives up.
inline constexpr std::chrono::seconds kChildDeadline{60};

struct Finished {
    int status = 0;  // as waitpid reports it
    std::string out;
    std::string err;
    bool timedOut = false;  // killed after the time allowed
};

// The program `words[0]` running with the arguments after it. Standard input
// is `in` (or /dev/null), standard output `out` (or a pipe read into
// Finished::out), standard error `err` (or a pipe); `errRead` is read into
// Finished::err when `err` is given (the other side of a pseudo-terminal).
class ChildProcess {
public:
    ChildProcess(std::vector<std::string> words, const Limits& limits, int in = -1, int out = -1, int err = -1,
                 int errRead = -1, const Environment& environment = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // A child not finished (a test that stopped at a failed assertion) is
    // killed and waited for, so that none is left running.
    ~ChildProcess();

    pid_t Pid() const { return pid; }

    // What is left of the child's kChildDeadline, for a test's own waits on
    // it (none once a child of this test has run out of time).
    std::chrono::milliseconds TimeLeft() const;

    // Waits until the program has installed its handler for `signal` (the
    // kernel lists it among the caught signals), so that a signal sent next
    // reaches the handler and not the default action, however slowly a busy
    // machine starts the program. Gives up after a minute.
    bool WaitUntilCatching(int signal) const;

    // Reads standard output and error (when they are read here) until
    // standard error holds `text`, for at most `allowed`. What was read is
    // kept for Finish.
    bool WaitForErr(const std::string& text, std::chrono::milliseconds allowed);

    // Reads standard output and error to their ends and waits for the exit.
    // A child still running `allowed` after it was started is killed
    // (timedOut), and the test fails with a message naming its command.
    // Once a child of a test has been killed so, that test's later children
    // are killed at once: the test has failed, and should not wait a minute
    // for each of them.
    Finished Finish(std::chrono::milliseconds allowed = kChildDeadline);

private:
    // Reads what there is within `wait` (-1: until something comes); false
    // once both streams have ended.
    bool ReadSome(std::chrono::milliseconds wait);

    std::string command;  // the words, for messages
    std::chrono::steady_clock::time_point started;
    bool finished = false;
    pid_t pid = -1;
    int outRead = -1;
    int errRead = -1;
    std::vector<int> streams;  // the descriptors still open
    Finished result;
};

// "exit status 2", "killed by Interrupt": a waitpid status in words, for
// comparisons that print readably.
std::string ExitOf(int status);
std::string ExitStatus(int code);
std::string KilledBy(int signal);

}  // namespace millet::test
