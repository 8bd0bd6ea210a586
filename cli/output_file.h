// SPDX-License-Identifier: MIT
// Writing the batch tool's files so that each is either complete under its
// name or not there at all, whatever fails: a full disk, a file size limit,
// an interrupt, or the folder being moved while the run goes on.
//
// Everything happens relative to the output folder, opened once: a file is
// written under a temporary name in it, renamed to its name once every byte
// has been accepted, and removed otherwise, all on the folder's descriptor.
// So a folder renamed during a run keeps receiving the files, and nothing is
// ever left under a temporary name.
//
// For a name that is already taken the rule is the window's save: a plain
// file is replaced and the new one keeps its permission bits; a symbolic link
// is followed, so the file it points to is replaced and the link stays a
// link; a file the user may not write (read-only for that user) is refused,
// and so is anything that is not a plain file (a folder, a pipe, a device).
#pragma once

#include <string>
#include <string_view>

#include "cli/outcome.h"

namespace millet::cli {

// A descriptor closed when it goes.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd(fd) {}
    ~UniqueFd();
    UniqueFd(UniqueFd&& other) noexcept : fd(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return fd; }
    bool Valid() const { return fd >= 0; }
    int Release() {
        const int was = fd;
        fd = -1;
        return was;
    }
    // Closes the descriptor; the errno of a failed close, or 0.
    int Close();

private:
    int fd = -1;
};

// A folder opened once, for the files of a run.
class OutputFolder {
public:
    // Opens `dir` ("" for the current folder), and checks that it is a folder
    // in which a file can be created (one is created and removed to find
    // out). On failure the message names the folder.
    Outcome Open(const std::string& dir);

    int Fd() const { return fd.Get(); }

    // `name` inside the folder as the user named it, for messages.
    std::string Shown(const std::string& name) const;

private:
    UniqueFd fd;
    std::string path;
};

// Success when `dir` is an existing folder in which a file can be created;
// otherwise a message naming the folder (OutputFolder::Open).
Outcome CheckOutputFolder(const std::string& dir);

// The folder of `path` and the name in it: "a/b/c.pdf" gives "a/b" and
// "c.pdf", "c.pdf" gives "" (the current folder) and "c.pdf", "/c.pdf" gives
// "/" and "c.pdf".
void SplitPath(const std::string& path, std::string& dir, std::string& name);

// A file being written under a temporary name ".<name>.XXXXXX" beside the
// file it will replace. Writes go straight to the system, unbuffered, so the
// first one that fails is seen at once; the file is put under its name by
// Commit, and removed if it is destroyed before that.
class PendingFile {
public:
    PendingFile() = default;
    ~PendingFile() { Discard(); }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Starts the file `name` of `folder` by the rule above; `shown` names it
    // in messages ("cannot write '<shown>': <reason>").
    Outcome Create(int folder, const std::string& name, const std::string& shown);

    // Writes all of `bytes`. After the first failure nothing more is
    // written, and every later call and Commit fail with the same reason.
    Outcome Write(std::string_view bytes);

    // The errno of the first failed write, or 0.
    int Error() const { return error; }

    // Closes the file (a failed close is a failed write) and renames it to
    // its name, replacing what was there. With `durable` its data is first
    // on the disk (fdatasync), where some file systems only then report a
    // failed write; the sheet is, the many small puzzle files are not. On
    // failure the temporary file is removed and the name keeps what it had.
    Outcome Commit(bool durable = false);

    // Removes the temporary file, if there is one.
    void Discard();

    const std::string& Shown() const { return shown; }

private:
    Outcome Failure(int reason) const;
    // Follows `name` in `folder` while it is a symbolic link, to the file it
    // names, which may be in another folder: 0, an errno, or -1 for a name
    // that cannot be a file ("", ".", "..").
    int FollowLinks();

    UniqueFd folder;  // where the file goes: the output folder, or a link's target's
    std::string name;
    std::string tempName;
    std::string shown;
    UniqueFd file;
    int error = 0;
};

// Writes `bytes` to `name` in `folder` through a PendingFile.
Outcome WriteFileAtomically(const OutputFolder& folder, const std::string& name, std::string_view bytes);

// The same for a path: its folder is opened for this one file.
Outcome WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace millet::cli
