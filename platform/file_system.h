// SPDX-License-Identifier: MIT
// What both programs need of the file system beyond reading and writing
// bytes. Plain C++ and POSIX, no Qt.
#pragma once

namespace millet {

// A write past the process's file size limit (RLIMIT_FSIZE, as set by some
// shells, containers and quotas) raises SIGXFSZ, whose default action ends the
// process. Called once at start-up, before anything is written: from then on
// such a write fails with EFBIG and is reported like a full disk.
void IgnoreFileSizeSignal();

}  // namespace millet
