// SPDX-License-Identifier: MIT
// The batch tool's files through the shared writer, and their messages.
#include "cli/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/atomic_file.h"

namespace millet::cli {
namespace {

std::string Reason(int error) {
    // Tested before strerror, which only knows the system's error numbers.
    if (error == kNotAPlainFile) return "not a regular file";
    return std::strerror(error);
}

}  // namespace

// Each failure has its own wording: the folder cannot be looked up, is something else, cannot be
// opened, or cannot be written into.
Outcome OutputFolder::Open(const std::string& dir) {
    path = dir;
    // An empty name means the current folder, while messages still quote what was given.
    const char* const opened = dir.empty() ? "." : dir.c_str();
    struct stat info {};
    if (::stat(opened, &info) != 0) {
        return Outcome::Failure("cannot use output folder '" + dir + "': " + Reason(errno));
    }
    if (!S_ISDIR(info.st_mode)) return Outcome::Failure("output folder '" + dir + "' is not a folder");
    // The path may have changed since stat; O_DIRECTORY makes the open fail if it no longer names
    // a folder.
    fd = UniqueFd(::open(opened, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid()) return Outcome::Failure("cannot use output folder '" + dir + "': " + Reason(errno));
    // The probe returns its reason directly, so errno is not read here.
    if (const int probed = ProbeFolderForWriting(fd.Get()); probed != 0) {
        return Outcome::Failure("cannot write into output folder '" + dir + "': " + Reason(probed));
    }
    return Outcome::Success();
}

Outcome CheckOutputFolder(const std::string& dir) {
    OutputFolder folder;
    return folder.Open(dir);
}

// Adds a slash only where one is missing: "out" and "out/" both give "out/a.qbx".
std::string OutputFolder::Shown(const std::string& name) const {
    if (path.empty()) return name;
    return (path.back() == '/' ? path : path + "/") + name;
}

Outcome PendingFile::Failure(int reason) const {
    return Outcome::Failure("cannot write '" + shown + "': " + Reason(reason));
}

Outcome PendingFile::Create(int dirFd, const std::string& finalName, const std::string& shownName) {
    // Set before anything can fail, since Failure puts this name into its message.
    shown = shownName;
    const int created = file.Create(dirFd, finalName);
    return created == 0 ? Outcome::Success() : Failure(created);
}

Outcome PendingFile::Write(std::string_view bytes) {
    const int written = file.Write(bytes);
    return written == 0 ? Outcome::Success() : Failure(written);
}

Outcome PendingFile::Commit(bool durable) {
    const int committed = file.Commit(durable);
    return committed == 0 ? Outcome::Success() : Failure(committed);
}

// Commit is reached only when Create and Write have both succeeded; an earlier failure returns
// without it.
Outcome WriteFileAtomically(const OutputFolder& folder, const std::string& name, std::string_view bytes) {
    PendingFile file;
    if (Outcome created = file.Create(folder.Fd(), name, folder.Shown(name)); created.Failed()) return created;
    if (Outcome written = file.Write(bytes); written.Failed()) return written;
    return file.Commit();
}

Outcome WriteFileAtomically(const std::string& path, std::string_view bytes) {
    std::string dir, name;
    SplitPath(path, dir, name);
    // Declared before `file` and therefore destroyed after it, so the descriptor stays open for as
    // long as `file` exists.
    const UniqueFd folder(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) return Outcome::Failure("cannot write '" + path + "': " + Reason(errno));
    PendingFile file;
    if (Outcome created = file.Create(folder.Get(), name, path); created.Failed()) return created;
    if (Outcome written = file.Write(bytes); written.Failed()) return written;
    return file.Commit();
}

}  // namespace millet::cli
