// millet-gen: makes puzzles in batches on the window's engine. Each puzzle is
// made by a fresh PuzzleMaker whose random source is seeded with S + i, so one
// puzzle of a run can be made again from its seed alone, and the window and
// this tool make the same puzzles because both call MakePuzzle.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/options.h"
#include "platform/random_source.h"
#include "solver/puzzle_maker.h"

int main(int argc, char** argv) {
    using namespace millet;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const cli::ParseResult parsed = cli::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "millet-gen: %s\n", parsed.error.c_str());
        return 2;
    }
    const cli::Options& options = parsed.options;
    if (options.help) {
        std::fputs(cli::UsageText().c_str(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }

    std::uint64_t seed = 0;
    if (options.seed) {
        seed = *options.seed;
    } else {
        seed = SeededRandomSource::ClockSeed();
        std::fprintf(stderr, "seed: %llu\n", static_cast<unsigned long long>(seed));
    }

    std::string line;
    for (std::uint64_t i = 0; i < options.count; ++i) {
        // Wraps around modulo 2^64 like every seed arithmetic.
        SeededRandomSource random(seed + i);
        PuzzleMaker maker(random);
        maker.MakePuzzle(options.level);
        line = cli::GridLine(maker.trialGrid);
        if (options.solution) {
            line += ' ';
            line += cli::GridLine(maker.solveGrid);
        }
        line += '\n';
        if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size()) break;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "millet-gen: error writing to standard output\n");
        return 1;
    }
    return 0;
}
