// SPDX-License-Identifier: MIT
#include "platform/file_system.h"

#include <sys/stat.h>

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

}  // namespace millet
