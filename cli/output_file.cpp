// SPDX-License-Identifier: MIT
// Files written whole or not at all, relative to a folder's descriptor.
#include "cli/output_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace millet::cli {
namespace {

// Links followed before giving up, as the system does for a path.
constexpr int kMaxLinks = 40;

std::string Reason(int error) {
    return std::strerror(error);
}

// The file permissions a newly created file gets from the process's umask,
// as for any file the program creates with open(); read once.
mode_t NewFileMode() {
    static const mode_t mode = [] {
        // The umask can be read only by setting it, so it is set to 0 and put back at once. A mask
        // of 022 gives mode 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

// Six characters for a temporary name, from the system's random bytes (or,
// should those fail, the clock and a counter).
std::string RandomSuffix() {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6];
    // GRND_NONBLOCK makes the call fail rather than wait while the system's random pool is not
    // ready. A short count takes the fallback too.
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        static std::atomic<unsigned> counter{0};
        timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        // The process id tells apart processes that start together, and the counter tells apart
        // calls that read the same clock value.
        unsigned long long mix = static_cast<unsigned long long>(now.tv_nsec) * 2654435761u +
                                 static_cast<unsigned long long>(::getpid()) * 40503u + counter.fetch_add(1);
        for (unsigned char& byte : bytes) {
            byte = static_cast<unsigned char>(mix);
            mix = mix * 6364136223846793005ULL + 1442695040888963407ULL;
            // The low bits of this kind of generator repeat quickly, so the top byte is folded in.
            byte ^= static_cast<unsigned char>(mix >> 56);
        }
    }
    std::string suffix;
    // sizeof counts the closing NUL, hence the - 1, which leaves 62 characters: byte 200 picks
    // index 200 % 62 = 14, 'O'.
    for (const unsigned char byte : bytes) suffix += kChars[byte % (sizeof kChars - 1)];
    return suffix;
}

// Creates and opens a new file ".<name>.XXXXXX" in `folder` with mode 0600;
// the descriptor (or -1 with errno set) and the name in `tempName`.
int CreateTemporary(int folder, const std::string& name, std::string& tempName) {
    for (int tries = 0; tries < 100; ++tries) {
        tempName = "." + name + "." + RandomSuffix();
        // O_EXCL refuses a name that exists, and only that refusal is retried with a new suffix.
        // Mode 0600 keeps other users out until Create sets the final bits.
        const int fd = ::openat(folder, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;  // errno is EEXIST
}

// The target of the symbolic link `name` in `folder`, or "" with errno set.
std::string ReadLink(int folder, const std::string& name) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
        if (n < 0) return {};
        // readlinkat cuts a long target without an error, so a result that fills the buffer may be
        // incomplete and is read again with twice the room.
        if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

UniqueFd::~UniqueFd() {
    Close();
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    // Without this test a self-move would close the descriptor and lose it.
    if (this != &other) {
        Close();
        fd = other.Release();
    }
    return *this;
}

int UniqueFd::Close() {
    if (fd < 0) return 0;
    // Release clears the field before the close, so the destructor cannot close the same number
    // again after the system has given it to another file.
    const int result = ::close(Release());
    // On Linux the descriptor is gone even when close reports EINTR, so that counts as closed and
    // is not retried.
    return result == 0 || errno == EINTR ? 0 : errno;
}

void SplitPath(const std::string& path, std::string& dir, std::string& name) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        dir.clear();
        name = path;
        return;
    }
    dir = slash == 0 ? std::string("/") : path.substr(0, slash);
    // A path ending in '/' gives an empty name, which FollowLinks later refuses.
    name = path.substr(slash + 1);
}

Outcome OutputFolder::Open(const std::string& dir) {
    path = dir;
    const char* const opened = dir.empty() ? "." : dir.c_str();
    struct stat info {};
    if (::stat(opened, &info) != 0) {
        return Outcome::Failure("cannot use output folder '" + dir + "': " + Reason(errno));
    }
    if (!S_ISDIR(info.st_mode)) return Outcome::Failure("output folder '" + dir + "' is not a folder");
    fd = UniqueFd(::open(opened, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid()) return Outcome::Failure("cannot use output folder '" + dir + "': " + Reason(errno));
    std::string probe;
    // Creating a real file also finds what permission bits do not show, such as a file system
    // mounted read-only.
    UniqueFd file(CreateTemporary(fd.Get(), "millet-gen-probe", probe));
    if (!file.Valid()) return Outcome::Failure("cannot write into output folder '" + dir + "': " + Reason(errno));
    file.Close();
    ::unlinkat(fd.Get(), probe.c_str(), 0);
    return Outcome::Success();
}

Outcome CheckOutputFolder(const std::string& dir) {
    OutputFolder folder;
    return folder.Open(dir);
}

std::string OutputFolder::Shown(const std::string& name) const {
    if (path.empty()) return name;
    return (path.back() == '/' ? path : path + "/") + name;
}

Outcome PendingFile::Failure(int reason) const {
    return Outcome::Failure("cannot write '" + shown + "': " + Reason(reason));
}

int PendingFile::FollowLinks() {
    // Each round looks at one name, and the name taken from a link passes the same checks as the
    // first. Links that point at each other end with ELOOP after kMaxLinks steps.
    for (int links = 0;; ++links) {
        if (name.empty() || name == "." || name == "..") return -1;
        struct stat info {};
        if (::fstatat(folder.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            // A link whose target does not exist also ends here with 0, so the target is created
            // and the link stays.
            return errno == ENOENT ? 0 : errno;  // a name not yet taken, or one that cannot be looked at
        }
        if (!S_ISLNK(info.st_mode)) return 0;
        if (links == kMaxLinks) return ELOOP;
        const std::string target = ReadLink(folder.Get(), name);
        if (target.empty()) return errno == 0 ? ENOENT : errno;
        std::string targetDir;
        SplitPath(target, targetDir, name);
        if (!targetDir.empty()) {
            // A relative target counts from the folder that holds the link, an absolute one
            // ignores the descriptor. A link to "../b/y.qbx" moves `folder` to "../b" and leaves
            // `name` as "y.qbx".
            UniqueFd next(::openat(folder.Get(), targetDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (!next.Valid()) return errno;
            folder = std::move(next);
        }
    }
}

Outcome PendingFile::Create(int dirFd, const std::string& finalName, const std::string& shownName) {
    // This must come first: removing an earlier temporary file needs the old `folder` and
    // `tempName`, which are overwritten below.
    Discard();
    shown = shownName;
    error = 0;
    const Outcome notAFile = Outcome::Failure("cannot write '" + shown + "': not a regular file");
    // A duplicate of its own lets the caller close its descriptor after Create, and lets
    // FollowLinks switch folders without touching the caller's.
    folder = UniqueFd(::fcntl(dirFd, F_DUPFD_CLOEXEC, 0));
    if (!folder.Valid()) return Failure(errno);
    name = finalName;
    if (const int followed = FollowLinks(); followed != 0) return followed < 0 ? notAFile : Failure(followed);
    // The new file takes the place, and the permission bits, of a plain file
    // the user may write; anything else of that name is left alone.
    mode_t mode = NewFileMode();
    struct stat info {};
    if (::fstatat(folder.Get(), name.c_str(), &info, 0) == 0) {
        if (!S_ISREG(info.st_mode)) return notAFile;
        // A rename needs write permission on the folder only, so without this check a read-only
        // file would be replaced.
        if (::faccessat(folder.Get(), name.c_str(), W_OK, AT_EACCESS) != 0) return Failure(errno);
        mode = info.st_mode & 07777;
    }
    file = UniqueFd(CreateTemporary(folder.Get(), name, tempName));
    if (!file.Valid()) {
        const int reason = errno;
        // No file was created here. A name left in place would make Discard unlink a file that
        // belongs to someone else when the failure was EEXIST.
        tempName.clear();
        return Failure(reason);
    }
    // Unlike the mode given to open, fchmod is not cut down by the umask, so the replaced file's
    // bits carry over exactly.
    if (::fchmod(file.Get(), mode) != 0) {
        // The reason is saved first because the close and unlink in Discard may change errno.
        const int reason = errno;
        Discard();
        return Failure(reason);
    }
    return Outcome::Success();
}

Outcome PendingFile::Write(std::string_view bytes) {
    if (error != 0) return Failure(error);
    if (!file.Valid()) return Failure(EBADF);
    std::size_t done = 0;
    // One write may take only part of the bytes: if 60 of 100 are accepted, the next call starts
    // at offset 60. Empty input succeeds without a call.
    while (done < bytes.size()) {
        const ssize_t n = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Keeping the errno in the field is what makes later calls to Write and Commit fail
            // with it.
            error = errno;
            return Failure(error);
        }
        done += static_cast<std::size_t>(n);
    }
    return Outcome::Success();
}

Outcome PendingFile::Commit(bool durable) {
    // Each step runs only if those before it succeeded, in the order sync, close, rename, so a
    // file with a failed write never reaches its final name.
    if (error == 0 && !file.Valid()) error = EBADF;
    if (error == 0 && durable && ::fdatasync(file.Get()) != 0) error = errno;
    if (error == 0) error = file.Close();
    // Both names are in the same folder, so the rename is a single step: a reader finds the old
    // file or the complete new one.
    if (error == 0 && ::renameat(folder.Get(), tempName.c_str(), folder.Get(), name.c_str()) != 0) error = errno;
    if (error != 0) {
        const Outcome failed = Failure(error);
        Discard();
        return failed;
    }
    // The temporary name no longer exists, and clearing it keeps the destructor's Discard from
    // unlinking anything.
    tempName.clear();
    folder.Close();
    return Outcome::Success();
}

// Does nothing when repeated or after a successful Commit. `error` is kept, so the caller can
// still read why a write failed.
void PendingFile::Discard() {
    file.Close();
    if (!tempName.empty() && folder.Valid()) ::unlinkat(folder.Get(), tempName.c_str(), 0);
    tempName.clear();
}

Outcome WriteFileAtomically(const OutputFolder& folder, const std::string& name, std::string_view bytes) {
    PendingFile file;
    // On an early return the destructor of `file` removes the temporary file.
    if (Outcome created = file.Create(folder.Fd(), name, folder.Shown(name)); created.Failed()) return created;
    if (Outcome written = file.Write(bytes); written.Failed()) return written;
    return file.Commit();
}

Outcome WriteFileAtomically(const std::string& path, std::string_view bytes) {
    std::string dir, name;
    SplitPath(path, dir, name);
    const UniqueFd folder(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) return Outcome::Failure("cannot write '" + path + "': " + Reason(errno));
    PendingFile file;
    if (Outcome created = file.Create(folder.Get(), name, path); created.Failed()) return created;
    if (Outcome written = file.Write(bytes); written.Failed()) return written;
    return file.Commit();
}

}  // namespace millet::cli
