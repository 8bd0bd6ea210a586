// SPDX-License-Identifier: MIT
// Files written whole or not at all, relative to a folder's descriptor.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace millet {
namespace {

// Links followed before giving up, as the system does for a path.
constexpr int kMaxLinks = 40;

// The longest name a folder takes on the file systems the programs meet.
constexpr std::size_t kMaxName = NAME_MAX;

// The file permissions a newly created file gets from the process's umask,
// as for any file the program creates with open(); read once.
mode_t NewFileMode() {
    static const mode_t mode = [] {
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
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        static std::atomic<unsigned> counter{0};
        timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        unsigned long long mix = static_cast<unsigned long long>(now.tv_nsec) * 2654435761u +
                                 static_cast<unsigned long long>(::getpid()) * 40503u + counter.fetch_add(1);
        for (unsigned char& byte : bytes) {
            byte = static_cast<unsigned char>(mix);
            mix = mix * 6364136223846793005ULL + 1442695040888963407ULL;
            byte ^= static_cast<unsigned char>(mix >> 56);
        }
    }
    std::string suffix;
    for (const unsigned char byte : bytes) suffix += kChars[byte % (sizeof kChars - 1)];
    return suffix;
}

// A hidden name for the new file beside `name`: ".<name>.XXXXXX", which
// says whose file it is, or ".millet.XXXXXX" where that would be longer than
// a name may be.
std::string TemporaryName(const std::string& name) {
    std::string temp = "." + name + "." + RandomSuffix();
    if (temp.size() > kMaxName) temp = ".millet." + temp.substr(temp.size() - 6);
    return temp;
}

// Creates and opens a new file under a temporary name in `folder` with mode
// 0600: the descriptor (or -1 with errno set), and the name in `tempName`.
int CreateNamedTemporary(int folder, const std::string& name, std::string& tempName) {
    for (int tries = 0; tries < 100; ++tries) {
        tempName = TemporaryName(name);
        const int fd = ::openat(folder, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;  // errno is EEXIST
}

// The path by which an unnamed file can be linked into a folder. linkat's
// own way (AT_EMPTY_PATH) needs a privilege; this one needs /proc, which a
// bare chroot may lack: then files are made under temporary names.
std::string LinkablePath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

bool UnnamedFilesCanBeLinked() {
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// Creates an unnamed file in `folder` with mode 0600: the descriptor, -1 with
// errno set, or -2 where the file system (or a bare chroot) cannot make one.
int CreateUnnamed(int folder) {
    if (!UnnamedFilesCanBeLinked()) return -2;
    const int fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    // No O_TMPFILE on this file system (EOPNOTSUPP), or a kernel without it,
    // which takes the flags as a folder opened for writing (EISDIR).
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return -2;
    return -1;
}

// The target of the symbolic link `name` in `folder`, or "" with errno set.
std::string ReadLink(int folder, const std::string& name) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

UniqueFd::~UniqueFd() {
    Close();
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        Close();
        fd = other.Release();
    }
    return *this;
}

int UniqueFd::Close() {
    if (fd < 0) return 0;
    const int result = ::close(Release());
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
    name = path.substr(slash + 1);
}

bool SharedFolderAllows(mode_t folderMode, uid_t folderOwner, uid_t owner, uid_t user) {
    const bool shared = (folderMode & S_ISVTX) != 0 && (folderMode & S_IWOTH) != 0;
    return !shared || owner == folderOwner || owner == user;
}

namespace {

// Whether `folder` lets the running user follow or replace `entry`, by the
// rule for shared folders: 0 or an errno.
int CheckSharedFolder(int folder, const struct stat& entry) {
    struct stat folderInfo {};
    if (::fstat(folder, &folderInfo) != 0) return errno;
    return SharedFolderAllows(folderInfo.st_mode, folderInfo.st_uid, entry.st_uid, ::geteuid()) ? 0 : EACCES;
}

}  // namespace

int AtomicFile::FollowLinks() {
    for (int links = 0;; ++links) {
        if (name.empty() || name == "." || name == "..") return kNotAPlainFile;
        struct stat info {};
        if (::fstatat(folder.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            return errno == ENOENT ? 0 : errno;  // a name not yet taken, or one that cannot be looked at
        }
        if (!S_ISLNK(info.st_mode)) return 0;
        if (links == kMaxLinks) return ELOOP;
        if (const int shared = CheckSharedFolder(folder.Get(), info); shared != 0) return shared;
        const std::string target = ReadLink(folder.Get(), name);
        if (target.empty()) return errno == 0 ? ENOENT : errno;
        std::string targetDir;
        SplitPath(target, targetDir, name);
        if (!targetDir.empty()) {
            UniqueFd next(::openat(folder.Get(), targetDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (!next.Valid()) return errno;
            folder = std::move(next);
        }
    }
}

int AtomicFile::Create(int dirFd, const std::string& finalName, TemporaryKind kind) {
    Discard();
    error = 0;
    folder = UniqueFd(::fcntl(dirFd, F_DUPFD_CLOEXEC, 0));
    if (!folder.Valid()) return errno;
    name = finalName;
    if (const int followed = FollowLinks(); followed != 0) return followed;
    // The new file takes the place, and the permission bits, of a plain file
    // the user may write; anything else of that name is left alone.
    mode_t mode = NewFileMode();
    struct stat info {};
    if (::fstatat(folder.Get(), name.c_str(), &info, 0) == 0) {
        if (!S_ISREG(info.st_mode)) return kNotAPlainFile;
        if (::faccessat(folder.Get(), name.c_str(), W_OK, AT_EACCESS) != 0) return errno;
        if (const int shared = CheckSharedFolder(folder.Get(), info); shared != 0) return shared;
        mode = info.st_mode & 0777;
    }
    int fd = kind == TemporaryKind::Named ? -2 : CreateUnnamed(folder.Get());
    if (fd == -2) fd = CreateNamedTemporary(folder.Get(), name, tempName);
    if (fd < 0) {
        const int reason = errno;
        tempName.clear();
        return reason;
    }
    file = UniqueFd(fd);
    if (::fchmod(file.Get(), mode) != 0) {
        const int reason = errno;
        Discard();
        return reason;
    }
    return 0;
}

int AtomicFile::Write(std::string_view bytes) {
    if (error != 0) return error;
    if (!file.Valid()) return EBADF;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return error;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int AtomicFile::LinkIntoPlace() {
    const std::string source = LinkablePath(file.Get());
    if (::linkat(AT_FDCWD, source.c_str(), folder.Get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != EEXIST) return errno;
    // The name is taken: the file gets a name of its own beside it first,
    // which the rename then moves over the old file in one step.
    for (int tries = 0;; ++tries) {
        tempName = TemporaryName(name);
        if (::linkat(AT_FDCWD, source.c_str(), folder.Get(), tempName.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
        const int reason = errno;
        tempName.clear();
        if (reason != EEXIST || tries == 100) return reason;
    }
    if (::renameat(folder.Get(), tempName.c_str(), folder.Get(), name.c_str()) != 0) return errno;
    tempName.clear();
    return 0;
}

int AtomicFile::Commit(bool durable) {
    if (error == 0 && !file.Valid()) error = EBADF;
    if (error == 0 && durable && ::fdatasync(file.Get()) != 0) error = errno;
    if (error == 0 && tempName.empty()) {
        // Unnamed: linked while still open, as a closed one is gone. The
        // close that follows cannot lose data the write calls accepted on
        // the local file systems that make unnamed files.
        error = LinkIntoPlace();
        if (error == 0) error = file.Close();
    } else if (error == 0) {
        error = file.Close();
        if (error == 0 && ::renameat(folder.Get(), tempName.c_str(), folder.Get(), name.c_str()) != 0) error = errno;
        if (error == 0) tempName.clear();
    }
    if (error != 0) {
        const int failed = error;
        Discard();
        return failed;
    }
    folder.Close();
    return 0;
}

void AtomicFile::Discard() {
    file.Close();
    if (!tempName.empty() && folder.Valid()) ::unlinkat(folder.Get(), tempName.c_str(), 0);
    tempName.clear();
}

int WriteFileAtomically(int dirFd, const std::string& name, std::string_view bytes, bool durable) {
    AtomicFile file;
    if (const int created = file.Create(dirFd, name); created != 0) return created;
    if (const int written = file.Write(bytes); written != 0) return written;
    return file.Commit(durable);
}

int ProbeFolderForWriting(int dirFd) {
    int fd = CreateUnnamed(dirFd);
    std::string probe;
    if (fd == -2) fd = CreateNamedTemporary(dirFd, "millet-probe", probe);
    if (fd < 0) return errno;
    ::close(fd);
    if (!probe.empty()) ::unlinkat(dirFd, probe.c_str(), 0);
    return 0;
}

}  // namespace millet
