// SPDX-License-Identifier: MIT
// The languages of the tables of texts (texts/texts.h): the window speaks
// Japanese; the explanations, the hint and the printed sheet any of them.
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
