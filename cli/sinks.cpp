// SPDX-License-Identifier: MIT
// The three output sinks of millet-gen.
#include "cli/sinks.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cli/explain.h"
#include "cli/interrupt.h"
#include "cli/output.h"
#include "cli/output_file.h"
#include "cli/pdf_sheet.h"
#include "cli/progress.h"
#include "explain/explanation.h"
#include "explain/words.h"

namespace millet::cli {
namespace {

// The explanation of a made puzzle, which ends in the grid the puzzle was
// accepted with.
explain::Explanation ExplainMade(const PuzzleRecord& record, const Options& options) {
    explain::Explanation explanation = explain::Explain(record.puzzle, options.level, OrderOf(options));
    if (explanation.result != record.solution) {
        throw std::logic_error("the explanation of seed " + std::to_string(record.seed) +
                               " does not end in the puzzle's solution");
    }
    return explanation;
}

// One line a puzzle on standard output, or with --explain its explanation.
class LineSink : public PuzzleSink {
public:
    explicit LineSink(const Options& options) : options(options) {}

    Outcome Take(std::span<const PuzzleRecord> records) override {
        text.clear();
        for (const PuzzleRecord& record : records) {
            ++handed;
            if (options.explain) {
                const std::string title =
                    explain::MadePuzzleTitle(handed, options.level, record.seed, options.language);
                text += ExplanationText(ExplainMade(record, options), title, options.language);
            } else {
                AppendLine(record, options.solution, text);
            }
        }
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) return Outcome::Failure(kStdoutFailed);
        return Outcome::Success();
    }

    // The last of the buffered output too.
    Outcome Finish(ProgressLine*) override {
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) return Outcome::Failure(kStdoutFailed);
        return Outcome::Success();
    }

private:
    const Options& options;
    std::uint64_t handed = 0;  // puzzles taken so far
    std::string text;
};

// One puzzle file a puzzle, each whole or not there, in the folder opened
// once.
class QbxSink : public PuzzleSink {
public:
    QbxSink(const Options& options, OutputFolder folder) : level(options.level), folder(std::move(folder)) {}

    Outcome Take(std::span<const PuzzleRecord> records) override {
        for (const PuzzleRecord& record : records) {
            const Outcome written = WriteFileAtomically(folder, QbxFileName(level, record.seed), QbxText(record.puzzle));
            if (written.Failed()) return written;
        }
        return Outcome::Success();
    }

    Outcome Finish(ProgressLine*) override { return Outcome::Success(); }

private:
    Level level;
    OutputFolder folder;
};

// The sheet: every puzzle is kept, and drawn once all are made.
class PdfSink : public PuzzleSink {
public:
    explicit PdfSink(const Options& options) : options(options) { kept.reserve(options.count); }

    Outcome Open() {
        sheet.SetPuzzlesPerPage(options.perPage);
        return sheet.Open(options.pdfFile);
    }

    Outcome Take(std::span<const PuzzleRecord> records) override {
        kept.insert(kept.end(), records.begin(), records.end());
        if (options.explain) {
            for (const PuzzleRecord& record : records) explanations.push_back(ExplainMade(record, options));
        }
        return Outcome::Success();
    }

    // Every puzzle, every solution and every explanation is drawn; an
    // interrupt drops the sheet (its temporary file goes with `sheet`).
    Outcome Finish(ProgressLine* progress) override {
        if (progress) progress->Stage("drawing the sheet: ", 2 * kept.size() + explanations.size());
        return sheet.Write(options.level, kept, options.language, explanations, [progress] {
            if (progress) progress->done.fetch_add(1, std::memory_order_relaxed);
            return InterruptSignal() != 0;
        });
    }

private:
    const Options& options;
    PdfSheet sheet;
    std::vector<PuzzleRecord> kept;
    std::vector<explain::Explanation> explanations;
};

std::string WithoutTrailingSlashes(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace

Outcome OpenSink(const Options& options, std::unique_ptr<PuzzleSink>& sink) {
    switch (options.format) {
        case Format::Line:
            sink = std::make_unique<LineSink>(options);
            return Outcome::Success();
        case Format::Qbx: {
            OutputFolder folder;
            if (Outcome opened = folder.Open(WithoutTrailingSlashes(options.outputDir)); opened.Failed()) return opened;
            sink = std::make_unique<QbxSink>(options, std::move(folder));
            return Outcome::Success();
        }
        case Format::Pdf: {
            auto pdf = std::make_unique<PdfSink>(options);
            if (Outcome opened = pdf->Open(); opened.Failed()) return opened;
            sink = std::move(pdf);
            return Outcome::Success();
        }
    }
    return Outcome::Failure("unknown output format");
}

}  // namespace millet::cli
