// SPDX-License-Identifier: MIT
#include "platform/file_system.h"

#include <csignal>

namespace millet {

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace millet
