// SPDX-License-Identifier: MIT
// What a step of the batch tool that can fail reports: success, or a one-line
// message naming what failed and why. The type is [[nodiscard]], so a failure
// cannot be dropped without a word: ignoring a returned Outcome is a compiler
// warning (an error with -Werror).
#pragma once

#include <string>
#include <utility>

namespace millet::cli {

class [[nodiscard]] Outcome {
public:
    static Outcome Success() { return Outcome(); }
    static Outcome Failure(std::string message) {
        Outcome outcome;
        outcome.failed = true;
        outcome.message = std::move(message);
        return outcome;
    }

    bool Failed() const { return failed; }
    // What failed and why; empty on success.
    const std::string& Message() const { return message; }

private:
    Outcome() = default;
    bool failed = false;
    std::string message;
};

}  // namespace millet::cli
