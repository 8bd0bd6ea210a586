// SPDX-License-Identifier: MIT
// The one way both programs write a file: whole or not at all, whatever
// fails (a full disk, a file size limit, an interrupt, the program killed),
// relative to a folder's descriptor, so that a folder moved meanwhile still
// receives the file. Plain C++ and POSIX, no Qt.
//
// The file is written without a name (O_TMPFILE) in the folder it goes to and
// linked under its name only once every byte has been accepted, so a program
// killed at any moment, even by SIGKILL, leaves nothing behind, and a name of
// the longest length the folder takes (255 bytes) can be written. Where the
// file system cannot make a file without a name, the file is written under a
// hidden temporary name in the same folder instead and renamed into place;
// every failure the program sees removes it.
//
// A name already taken is replaced, which takes two steps, as the system
// cannot link a file over an existing name: the finished file is linked under
// a short hidden name beside it and renamed over the old file at once. Until
// that rename the old file is there, complete and untouched; only a kill
// between the two calls can leave the new, complete file under the hidden
// name.
//
// For a name that is already taken:
//   - a plain file is replaced and the new one keeps its permission bits
//     (read, write and execute; never set-user-ID or set-group-ID, which a
//     new file of this user's must not take from another's); one the user
//     may not write (read-only for that user) is refused;
//   - a symbolic link is followed, so the file it points to is replaced and
//     the link stays a link;
//   - in a shared folder, a sticky one that everyone may write (/tmp), a link
//     is followed and a file replaced only when it belongs to the user running
//     the program or to the folder's owner, by the rules the system applies
//     there to links (fs.protected_symlinks) and to files opened for writing
//     (fs.protected_regular); one planted there by anyone else is refused
//     (EACCES), so that no other user can turn the write onto a file of the
//     program's user, or hand the new file permission bits of their choosing;
//   - anything that is not a plain file (a folder, a pipe, a device) is
//     refused (kNotAPlainFile).
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace millet {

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

// The folder of `path` and the name in it: "a/b/c.pdf" gives "a/b" and
// "c.pdf", "c.pdf" gives "" (the current folder) and "c.pdf", "/c.pdf" gives
// "/" and "c.pdf".
void SplitPath(const std::string& path, std::string& dir, std::string& name);

// Whether the system's rule for shared folders lets a program running as
// `user` follow a link, or replace a file, owned by `owner` in a folder of
// mode `folderMode` owned by `folderOwner`.
bool SharedFolderAllows(mode_t folderMode, uid_t folderOwner, uid_t owner, uid_t user);

// How the file is made: without a name where the file system can, or always
// under a temporary name (for the tests of that way).
enum class TemporaryKind { UnnamedWherePossible, Named };

// A file being written. Writes go straight to the system, unbuffered, so the
// first one that fails is seen at once; the file is put under its name by
// Commit, and dropped if it is destroyed before that.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile() { Discard(); }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Starts the file `name` of the folder `dirFd` by the rules above: 0, an
    // errno, or kNotAPlainFile.
    int Create(int dirFd, const std::string& name, TemporaryKind kind = TemporaryKind::UnnamedWherePossible);

    // Writes all of `bytes`: 0 or an errno. After the first failure nothing
    // more is written, and every later call and Commit fail with it.
    int Write(std::string_view bytes);

    // The errno of the first failed write, or 0.
    int Error() const { return error; }

    // Closes the file (a failed close is a failed write) and puts it under
    // its name, replacing what was there: 0 or an errno. With `durable` its
    // data is first on the disk (fdatasync), where some file systems only
    // then report a failed write. On failure the new file is dropped and the
    // name keeps what it had.
    int Commit(bool durable = false);

    // Drops the new file, if there is one.
    void Discard();

    // True while the file has no name (for tests).
    bool Unnamed() const { return file.Valid() && tempName.empty(); }

private:
    // Follows `name` in `folder` while it is a symbolic link, to the file it
    // names, which may be in another folder: 0, an errno, or kNotAPlainFile.
    int FollowLinks();
    // Links the unnamed file under `name`, or under a temporary name and
    // renames that over `name`: 0 or an errno.
    int LinkIntoPlace();

    UniqueFd folder;  // where the file goes: the given folder, or a link's target's
    std::string name;
    std::string tempName;  // empty while the file has no name
    UniqueFd file;
    int error = 0;
};

// Writes `bytes` to `name` in the folder `dirFd`: 0, an errno or
// kNotAPlainFile.
int WriteFileAtomically(int dirFd, const std::string& name, std::string_view bytes, bool durable = false);

// Whether a file can be created in the folder `dirFd` (one is made and
// dropped to find out): 0 or an errno.
int ProbeFolderForWriting(int dirFd);

}  // namespace millet
