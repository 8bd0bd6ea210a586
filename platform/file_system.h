// SPDX-License-Identifier: MIT
// What both programs need of the file system beyond reading and writing
// bytes. Plain C++ and POSIX, no Qt.
#pragma once

#include <cstddef>
#include <string>

namespace millet {

// The failure of a name that cannot be read or written because it is not a
// plain file (a folder, a pipe, a device, or "", "." and ".."); every other
// failure is an errno value.
inline constexpr int kNotAPlainFile = -1;

// A write past the process's file size limit (RLIMIT_FSIZE, as set by some
// shells, containers and quotas) raises SIGXFSZ, whose default action ends the
// process. Called once at start-up, before anything is written: from then on
// such a write fails with EFBIG and is reported like a full disk.
void IgnoreFileSizeSignal();

// True when `path` names something that exists and is not a plain file, with
// symbolic links followed: a folder, a pipe, a device or a socket. Both
// programs refuse such a name where they read or write a file: a save
// renames a new file over the old one, which would turn a pipe or a device
// into a plain file; reading a pipe or a device can wait for data that never
// comes; a folder has no contents. A name not taken, or one that cannot be
// looked at, is left to the open that follows, which reports its own reason.
bool ExistsButIsNotAPlainFile(const std::string& path);

// Reads the plain file at `path` whole into `bytes`: 0, an errno,
// kNotAPlainFile, or EFBIG for a file of more than `limit` bytes, which is
// refused before it is read. A pipe or a device is never opened, so that no
// read waits for data that never comes.
int ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes);

}  // namespace millet
