// SPDX-License-Identifier: MIT
// A file whose opening blocks, as the reading of /proc/kmsg does, for tests
// that must show that nothing opens a file: the program takes a write lease
// on the file (its owner may), so that any open of the file by anyone waits
// for the lease to be given up. It prints "held" once the lease is taken. At
// the first attempt to open the file it prints "opened", gives the lease up
// at once (so a faulty program under test goes on instead of waiting for the
// kernel's lease-break time) and keeps running until it is ended by a signal.
//
//   lease_holder FILE
//
// Exit status 1 if the lease cannot be taken (the file system or the kernel
// refuses leases), with the reason on standard error.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

volatile sig_atomic_t breakSeen = 0;

void OnLeaseBreak(int) { breakSeen = 1; }

void Say(const char* text) {
    // Unbuffered, so the test reads each line as soon as it is said.
    const size_t length = std::strlen(text);
    if (write(STDOUT_FILENO, text, length) != static_cast<ssize_t>(length)) _exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lease_holder FILE\n");
        return 2;
    }
    sigset_t leaseSignal, previous;
    sigemptyset(&leaseSignal);
    sigaddset(&leaseSignal, SIGIO);
    // Held back except while waiting, so no break goes unseen between the
    // check and the wait.
    sigprocmask(SIG_BLOCK, &leaseSignal, &previous);
    struct sigaction action {};
    action.sa_handler = OnLeaseBreak;
    sigemptyset(&action.sa_mask);
    sigaction(SIGIO, &action, nullptr);

    const int fd = open(argv[1], O_RDONLY);
    if (fd < 0 || fcntl(fd, F_SETLEASE, F_WRLCK) != 0) {
        std::fprintf(stderr, "lease_holder: no lease on %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    Say("held\n");
    bool told = false;
    for (;;) {
        sigsuspend(&previous);
        if (breakSeen && !told) {
            told = true;
            Say("opened\n");
            fcntl(fd, F_SETLEASE, F_UNLCK);
        }
    }
}
