// SPDX-License-Identifier: MIT
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace millet {

// Wraps signal and stat: the first changes process-wide state, the second only reads.
void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

// A dangling link makes stat fail, so it gives false.
bool ExistsButIsNotAPlainFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

int ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes) {
    bytes.clear();
    if (ExistsButIsNotAPlainFile(path)) return kNotAPlainFile;
    // Without waiting, should the name have become a pipe meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno;
    struct stat info {};
    int error = ::fstat(fd, &info) != 0 ? errno : !S_ISREG(info.st_mode) ? kNotAPlainFile : 0;
    if (error == 0 && static_cast<unsigned long long>(info.st_size) > limit) error = EFBIG;
    // Read to the end, one byte past the limit at most: a file that grew
    // after the look at its size is refused as well.
    char block[4096];
    while (error == 0) {
        const std::size_t wanted = std::min(sizeof block, limit + 1 - bytes.size());
        const ssize_t n = ::read(fd, block, wanted);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        bytes.append(block, static_cast<std::size_t>(n));
        if (bytes.size() > limit) error = EFBIG;
    }
    ::close(fd);
    if (error != 0) bytes.clear();
    return error;
}

}  // namespace millet
