// SPDX-License-Identifier: MIT
// The hourglass pointer over the window while a long command runs.
#pragma once

namespace millet {

// Shows the wait pointer for as long as the guard lives; the default pointer
// comes back however the scope is left.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace millet
