// SPDX-License-Identifier: MIT
// The languages the explanations and the printed sheet are written in.
#pragma once

namespace millet {

enum class Language {
    Japanese,  // the default, as in the window
    English,
    // The words of the window's hint, for a beginning pupil: kanji of the
    // first three school years only (explain/allowed_kanji.txt), the rest
    // in kana; the board's marks say where.
    JapaneseKids,
};

}  // namespace millet
