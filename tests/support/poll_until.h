// SPDX-License-Identifier: MIT
// Waiting for something to happen in another process or thread: the
// condition is checked again and again until it holds or the time allowed
// has passed, so a test waits no longer than it must and fails, rather than
// hangs, when the thing never happens.
#pragma once

#include <chrono>
#include <thread>

namespace millet::test {

// Whether `done()` held within `allowed`, checked every `every`.
template <typename Done>
bool PollUntil(Done done, std::chrono::milliseconds allowed,
               std::chrono::milliseconds every = std::chrono::milliseconds(1)) {
    const auto deadline = std::chrono::steady_clock::now() + allowed;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return done();
        std::this_thread::sleep_for(every);
    }
    return true;
}

}  // namespace millet::test
