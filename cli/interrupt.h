// SPDX-License-Identifier: MIT
// Stopping a run cleanly when the user interrupts it. Instead of ending the
// process at once, an interrupt (SIGINT, SIGTERM, SIGHUP, and SIGPIPE: the
// reader of standard output or error went away) is recorded; the
// run stops at its next chunk, removes its temporary files and then ends by
// that same signal, leaving only complete files behind. Ending by the signal,
// rather than exiting with 128 + its number, lets a shell loop around the tool
// see the interrupt and stop too.
#pragma once

namespace millet::cli {

// From here on, SIGINT, SIGTERM, SIGHUP and SIGPIPE are recorded instead of
// ending the process. Blocking calls return early with EINTR when one
// arrives, and a write to a pipe without a reader fails with EPIPE.
void CatchInterrupts();

// The first signal recorded since CatchInterrupts, or 0.
int InterruptSignal();

// Ends the process by the recorded signal, with its default action, once the
// run has cleaned up. Standard output and error are flushed first.
[[noreturn]] void EndByInterrupt(int signal);

}  // namespace millet::cli
