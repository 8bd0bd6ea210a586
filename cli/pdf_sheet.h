// SPDX-License-Identifier: MIT
// The printable sheet of millet-gen: an A4 PDF with 1, 2, 4 or 6 puzzles to a
// page (six unless asked), each drawn as a grid as large as the page allows
// and captioned with its number and level, under a line for the pupil's name
// and the date and the rule in one sentence; followed by pages with the
// solutions in the same places, captioned with the seed as well, and with
// --explain each puzzle's pages of steps. Qt stays behind this header.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "cli/batch.h"
#include "explain/explanation.h"
#include "cli/options.h"
#include "cli/outcome.h"

namespace millet::cli {

// Puzzles on one page of the sheet unless another layout is chosen.
constexpr int kPuzzlesPerPage = 6;

class PdfSheet {
public:
    PdfSheet();
    ~PdfSheet();
    PdfSheet(const PdfSheet&) = delete;
    PdfSheet& operator=(const PdfSheet&) = delete;

    // Starts Qt's GUI side (on the offscreen platform when no display is set)
    // and opens a temporary file beside `path`; on failure the message names
    // the file. Nothing is created at `path` until Write.
    Outcome Open(const std::string& path);

    // The puzzles on a page: 1, 2, 4 or 6 (kPuzzlesPerPage unless set). Any
    // other number is taken as the default.
    void SetPuzzlesPerPage(int perPage);

    // Draws the puzzles and then their solutions, captioned in `language`,
    // then for each explanation given (one per record, or none) its pages:
    // the grid numbered by step and the list of steps, and puts the finished
    // document at `path`. On failure the temporary file is removed and `path`
    // is left as it was. `stopped` is asked before each puzzle and each
    // explanation is drawn; once it says true, drawing ends and nothing is put
    // at `path` (a success: the caller stopped it).
    Outcome Write(Level level, std::span<const PuzzleRecord> records, Language language,
                  std::span<const explain::Explanation> explanations = {},
                  const std::function<bool()>& stopped = [] { return false; });

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace millet::cli
