// SPDX-License-Identifier: MIT
// The signal handlers of millet-gen.
#include "cli/interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include <atomic>
#include <initializer_list>

namespace millet::cli {
namespace {

std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch a lock-free atomic");

void Record(int signal) {
    int none = 0;
    caught.compare_exchange_strong(none, signal, std::memory_order_relaxed);
}

}  // namespace

void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = Record;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a write blocked on a stalled pipe gives up
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaction(signal, &action, nullptr);
}

int InterruptSignal() {
    return caught.load(std::memory_order_relaxed);
}

void EndByInterrupt(int signal) {
    std::fflush(stdout);
    std::fflush(stderr);
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);  // not reached: the default action of these signals ends the process
}

}  // namespace millet::cli
