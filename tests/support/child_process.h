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

    pid_t Pid() const { return pid; }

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
    // A child still running after `allowed` is killed (timedOut).
    Finished Finish(std::chrono::milliseconds allowed = std::chrono::minutes(10));

private:
    // Reads what there is within `wait` (-1: until something comes); false
    // once both streams have ended.
    bool ReadSome(std::chrono::milliseconds wait);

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
