// SPDX-License-Identifier: MIT
// libFuzzer target for millet-gen's option parser, through ParseOptions
// alone. The input is a command line: a byte from 0x80 up is a whole
// argument, one of the words the tool knows (so that the fuzzer combines
// options rather than spelling them); other bytes spell an argument of their
// own, ended by a NUL byte or the next word.
// A refused command line gets a message of one line (unless an argument it
// quotes holds a line break); an accepted one is in
// range and free of conflicts, and the same options written out again in a
// plain form are accepted as the very same options.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/options.h"

namespace {

using namespace millet;
using namespace millet::cli;

constexpr const char* kWords[] = {
    "--help", "-h", "--level", "easy", "easy-plus", "--count", "--seed", "--solution", "--jobs", "--format",
    "line", "qbx", "--output", "--pdf", "--rate", "--stats", "--progress", "--no-progress", "--lang", "ja", "en",
    "--explain", "0", "1", "3", "1024", "1025", "10000", "10001", "10000000", "10000001", "18446744073709551615",
    "18446744073709551616", "dir", "s.pdf", "", "-", "--", "--count=5", "--jobs=2", "--seed=", "--pdf=s.pdf",
    "--output=dir", "--level=easy-plus", "--format=qbx", "--lang=en", "--rate=1", "--count=+1", "--version",
    "--per-page", "2", "4", "6", "--per-page=4"};
constexpr std::size_t kWordCount = sizeof kWords / sizeof kWords[0];

std::vector<std::string> CommandLine(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string spelt;
    bool spelling = false;
    const auto end = [&] {
        if (spelling) args.push_back(spelt);
        spelt.clear();
        spelling = false;
    };
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] >= 0x80) {
            end();
            args.emplace_back(kWords[(data[i] - 0x80u) % kWordCount]);
        } else if (data[i] == 0) {
            spelling = true;
            end();
        } else {
            spelt += static_cast<char>(data[i]);
            spelling = true;
        }
    }
    end();
    return args;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

bool Same(const Options& a, const Options& b) {
    return a.level == b.level && a.count == b.count && a.seed == b.seed && a.solution == b.solution &&
           a.help == b.help && a.jobs == b.jobs && a.format == b.format && a.outputDir == b.outputDir &&
           a.pdfFile == b.pdfFile && a.rate == b.rate && a.stats == b.stats && a.progress == b.progress &&
           a.language == b.language && a.explain == b.explain && a.explainInput == b.explainInput &&
           a.version == b.version && a.perPage == b.perPage;
}

// The options as a command line of one option per setting, each value as
// the next argument.
std::vector<std::string> Written(const Options& o) {
    std::vector<std::string> args;
    if (o.rate) args.push_back("--rate");
    if (o.explain) args.push_back("--explain");
    if (o.level == Level::EasyPlus) args.insert(args.end(), {"--level", "easy-plus"});
    if (!o.rate && !o.explainInput) args.insert(args.end(), {"--count", std::to_string(o.count)});
    if (o.seed) args.insert(args.end(), {"--seed", std::to_string(*o.seed)});
    if (o.jobs) args.insert(args.end(), {"--jobs", std::to_string(*o.jobs)});
    if (o.format == Format::Qbx) args.insert(args.end(), {"--format", "qbx", "--output", o.outputDir});
    if (o.format == Format::Pdf) args.insert(args.end(), {"--pdf", o.pdfFile, "--per-page", std::to_string(o.perPage)});
    if (o.solution) args.push_back("--solution");
    if (o.stats) args.push_back("--stats");
    if (o.progress) args.push_back(*o.progress ? "--progress" : "--no-progress");
    if (o.language == Language::English) args.insert(args.end(), {"--lang", "en"});
    if (o.language == Language::JapaneseKids) args.insert(args.end(), {"--lang", "ja-kids"});
    return args;
}

// What an accepted command line must hold.
void CheckAccepted(const Options& o) {
    Check(o.count >= 1 && o.count <= kMaxCount);
    Check(!o.jobs || (*o.jobs >= 1 && *o.jobs <= kMaxJobs));
    Check((o.format == Format::Qbx) == !o.outputDir.empty());
    Check((o.format == Format::Pdf) == !o.pdfFile.empty());
    if (o.format == Format::Pdf) Check(o.count <= kMaxPdfCount && !o.solution);
    Check(o.perPage == 1 || o.perPage == 2 || o.perPage == 4 || o.perPage == 6);
    if (o.format != Format::Pdf) Check(o.perPage == 6);
    if (o.format == Format::Qbx) Check(!o.solution && !o.explain);
    if (o.explain) Check(!o.solution);
    if (o.rate) {
        Check(!o.explain && !o.explainInput && !o.solution && !o.seed && !o.jobs && o.count == 1);
        Check(o.format == Format::Line && o.level == Level::Easy);
    }
    if (o.explainInput) Check(o.explain && !o.seed && !o.jobs && o.count == 1 && o.format == Format::Line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> args = CommandLine(data, size);

    const ParseResult parsed = ParseOptions(args);
    const ParseResult again = ParseOptions(args);
    Check(again.error == parsed.error);
    if (!parsed.error.empty()) {
        // One line, unless the line breaks came with an argument it quotes.
        bool breaks = false;
        for (const std::string& arg : args) breaks = breaks || arg.find('\n') != std::string::npos;
        Check(breaks || parsed.error.find('\n') == std::string::npos);
        return 0;
    }
    Check(Same(again.options, parsed.options));
    const Options& o = parsed.options;
    if (o.help || o.version) return 0;  // with --help or --version nothing but the single arguments is checked
    CheckAccepted(o);
    const ParseResult written = ParseOptions(Written(o));
    Check(written.error.empty());
    Check(Same(written.options, o));
    return 0;
}
