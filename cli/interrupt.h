// SPDX-License-Identifier: MIT
// Stopping a run cleanly when the user interrupts it. Instead of ending the
// process at once, an interrupt (SIGINT, SIGTERM, SIGHUP) is recorded; the
// run stops at its next chunk, removes its temporary files and exits with
// status 128 + the signal's number, leaving only complete files behind.
#pragma once

namespace millet::cli {

// From here on, SIGINT, SIGTERM and SIGHUP are recorded instead of ending the
// process. Blocking calls return early with EINTR when one arrives.
void CatchInterrupts();

// The first signal recorded since CatchInterrupts, or 0.
int InterruptSignal();

}  // namespace millet::cli
