// SPDX-License-Identifier: MIT
// The languages the explanations and the printed sheet are written in.
#pragma once

namespace millet {

enum class Language {
    Japanese,  // the default, as in the window
    English,
};

}  // namespace millet
