// SPDX-License-Identifier: MIT
// millet-gen run as a user runs it, checked on what it prints and writes: a
// fixed seed gives the same lines on every run and on any number of threads,
// each line is a puzzle and its solution in the 81-character form, puzzle i
// of a run can be made alone from seed S + i, puzzle files and the PDF sheet
// are written whole, --rate, --explain and --stats print what they promise,
// and bad arguments and unusable outputs fail with status 2, a one-line
// message and no file left behind. pdfinfo and pdftotext, where installed,
// read the sheets too.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace millet {
namespace {

namespace fs = std::filesystem;
using test::ExitOf;
using test::ExitStatus;
using test::FileBytes;
using test::Finished;

const char* const kLevels[] = {"easy", "easy-plus"};

// How a run is started: its standard input and output (-1: /dev/null and a
// pipe read into Finished::out) and changes to its environment.
struct RunWith {
    int in = -1;
    int out = -1;
    test::Environment environment;
};
RunWith Input(int fd) { return {fd, -1, {}}; }
RunWith Output(int fd) { return {-1, fd, {}}; }
RunWith Environment(test::Environment environment) { return {-1, -1, std::move(environment)}; }

// `program` with `args`, run to its end (killed, failing the test, after
// test::kChildDeadline).
Finished Run(const std::string& program, const std::vector<std::string>& args, const RunWith& with = {}) {
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    test::ChildProcess child(words, {}, with.in, with.out, -1, -1, with.environment);
    return child.Finish();
}

Finished Gen(const std::vector<std::string>& args, const RunWith& with = {}) { return Run(MILLET_GEN, args, with); }

// A run that succeeded and printed nothing on standard error.
::testing::AssertionResult Quiet(const Finished& done) {
    if (ExitOf(done.status) == ExitStatus(0) && done.err.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ExitOf(done.status) << ", standard error '" << done.err << "'";
}

// The lines of `text`, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool Matches(const std::string& text, const std::string& pattern) {
    return std::regex_search(text, std::regex(pattern));
}

// Every match of `pattern` in `text`, in order.
std::vector<std::string> AllMatches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
        found.push_back(it->str());
    }
    return found;
}

std::string Joined(const std::vector<std::string>& parts, const std::string& between) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? between : "") + parts[i];
    return joined;
}

// A puzzle as a pattern that matches it literally.
std::string Literally(const std::string& puzzle) {
    std::string pattern;
    for (const char ch : puzzle) pattern += ch == '.' ? std::string("[.]") : std::string(1, ch);
    return pattern;
}

// The page objects of a PDF file, counted by their lines.
std::size_t PageObjects(const fs::path& pdf) {
    std::size_t pages = 0;
    for (const std::string& line : Lines(FileBytes(pdf))) pages += Matches(line, "/Type /Page([^s]|$)") ? 1 : 0;
    return pages;
}

const std::string kPdfInfo = MILLET_PDFINFO;
const std::string kPdfToText = MILLET_PDFTOTEXT;

// The text of a sheet (of its pages `first` to `last`, 0: all), as pdftotext
// reads it.
std::string SheetText(const fs::path& pdf, int first = 0, int last = 0) {
    std::vector<std::string> args;
    if (first > 0) args = {"-f", std::to_string(first), "-l", std::to_string(last)};
    args.insert(args.end(), {pdf.string(), "-"});
    const Finished done = Run(kPdfToText, args);
    EXPECT_EQ(ExitOf(done.status), ExitStatus(0)) << done.err;
    return done.out;
}

// The sheet as pdfinfo reads it.
std::string SheetInfo(const fs::path& pdf) {
    const Finished done = Run(kPdfInfo, {pdf.string()});
    EXPECT_EQ(ExitOf(done.status), ExitStatus(0)) << done.err;
    return done.out;
}

bool Says(const std::string& text, const std::string& words) { return text.find(words) != std::string::npos; }

// A run with its standard input read from a file of `text`.
class InputFile {
public:
    InputFile(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(fd, 0) << path;
    }
    ~InputFile() { ::close(fd); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    int fd = -1;
};

using BatchTool = test::TempFolderTest;

// --- Lines -------------------------------------------------------------------

TEST_F(BatchTool, ASeedGivesTheSameLinesOfPuzzlesAndTheirSolutions) {
    for (const char* level : kLevels) {
        SCOPED_TRACE(level);
        const std::vector<std::string> args = {"--level", level, "--seed", "7", "--count", "4", "--solution"};
        const Finished first = Gen(args);
        EXPECT_TRUE(Quiet(first));  // nothing on standard error with --seed
        EXPECT_EQ(Gen(args).out, first.out);

        EXPECT_TRUE(first.out.ends_with('\n'));
        const std::vector<std::string> lines = Lines(first.out);
        EXPECT_EQ(lines.size(), 4u);
        for (const std::string& line : lines) {
            SCOPED_TRACE(line);
            ASSERT_TRUE(Matches(line, "^[1-9.]+ [1-9]+$")) << "a puzzle and its solution";
            const std::string puzzle = line.substr(0, line.find(' '));
            const std::string solution = line.substr(line.find(' ') + 1);
            EXPECT_EQ(puzzle.size(), 81u);
            EXPECT_EQ(solution.size(), 81u);
            for (std::size_t i = 0; i < std::min(puzzle.size(), solution.size()); ++i) {
                if (puzzle[i] != '.') {
                    EXPECT_EQ(puzzle[i], solution[i]) << "the given at " << i;
                }
            }
        }
    }
}

// Puzzles 2 and 3 of a run from seed 7 are seeds 9 and 10 on their own.
TEST_F(BatchTool, PuzzleIOfARunIsMadeAloneFromSeedSPlusI) {
    for (const char* level : kLevels) {
        SCOPED_TRACE(level);
        const std::vector<std::string> run = Lines(Gen({"--level", level, "--seed", "7", "--count", "4", "--solution"}).out);
        ASSERT_EQ(run.size(), 4u);
        EXPECT_EQ(Gen({"--level", level, "--seed", "9", "--count", "2", "--solution"}).out,
                  run[2] + "\n" + run[3] + "\n");
    }
}

TEST_F(BatchTool, WithoutSolutionOnlyThePuzzleIsPrinted) {
    for (const char* level : kLevels) {
        SCOPED_TRACE(level);
        const std::vector<std::string> run = Lines(Gen({"--level", level, "--seed", "7", "--count", "4", "--solution"}).out);
        ASSERT_FALSE(run.empty());
        EXPECT_EQ(Gen({"--level", level, "--seed", "7", "--count", "1"}).out, run[0].substr(0, 81) + "\n");
    }
}

// The same seed does not in general give the same puzzle at both levels.
TEST_F(BatchTool, TheLevelsMakeDifferentPuzzles) {
    EXPECT_NE(Gen({"--seed", "7", "--count", "4"}).out, Gen({"--level", "easy-plus", "--seed", "7", "--count", "4"}).out);
}

TEST_F(BatchTool, TheDefaultLevelIsEasy) {
    EXPECT_EQ(Gen({"--seed", "7", "--count", "4"}).out, Gen({"--level", "easy", "--seed", "7", "--count", "4"}).out);
}

// Without --seed the seed goes to standard error, and it makes the same puzzle.
TEST_F(BatchTool, WithoutASeedTheSeedUsedIsPrinted) {
    const Finished clock = Gen({"--count", "1"});
    EXPECT_EQ(ExitOf(clock.status), ExitStatus(0));
    std::smatch seed;
    ASSERT_TRUE(std::regex_match(clock.err, seed, std::regex("seed: ([0-9]+)\n"))) << clock.err;
    EXPECT_EQ(Gen({"--seed", seed[1].str(), "--count", "1"}).out, clock.out);
}

TEST_F(BatchTool, HelpPrintsTheUsage) {
    const Finished help = Gen({"--help"});
    EXPECT_EQ(ExitOf(help.status), ExitStatus(0));
    EXPECT_TRUE(help.out.starts_with("usage: millet-gen")) << help.out;
}

// The version the package is built as, on one line, and nothing is made.
TEST_F(BatchTool, VersionPrintsTheProjectsVersion) {
    const Finished version = Gen({"--version", "--count", "3"});
    EXPECT_TRUE(Quiet(version));
    EXPECT_EQ(version.out, std::string("millet-gen ") + MILLET_VERSION + "\n");
}

// The same bytes in the same order on one thread, on eight and on the
// default number.
TEST_F(BatchTool, ThreadsDoNotChangeTheLines) {
    const std::vector<std::string> args = {"--level", "easy-plus", "--seed", "500", "--count", "200", "--solution"};
    std::vector<std::string> one = args, eight = args;
    one.insert(one.end(), {"--jobs", "1"});
    eight.insert(eight.end(), {"--jobs", "8"});
    const std::string lines = Gen(one).out;
    EXPECT_EQ(lines.size(), 32800u);  // 200 lines of puzzle and solution
    EXPECT_EQ(Gen(eight).out, lines);
    EXPECT_EQ(Gen(args).out, lines);
}

// --- Puzzle files: DIR/<level>-<seed>.qbx, as the window saves the puzzle ---

TEST_F(BatchTool, PuzzleFilesHoldWhatTheWindowSaves) {
    for (const char* level : kLevels) {
        SCOPED_TRACE(level);
        const fs::path folder = dir / level;
        fs::create_directory(folder);
        const Finished done = Gen({"--level", level, "--seed", "40", "--count", "3", "--jobs", "2", "--format", "qbx",
                                   "--output", folder.string() + "/"});
        EXPECT_TRUE(Quiet(done));
        EXPECT_EQ(done.out, "");
        const std::string name = level;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{name + "-40.qbx", name + "-41.qbx", name + "-42.qbx"}));

        const std::vector<std::string> puzzles = Lines(Gen({"--level", level, "--seed", "40", "--count", "3"}).out);
        ASSERT_EQ(puzzles.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            // What the window's save writes right after making the puzzle.
            std::string expected = "1\r\n";
            for (const char d : puzzles[k]) {
                if (d == '.') {
                    expected += "0,0,0\r\n";
                } else {
                    expected += d;
                    expected += ",1,1\r\n";
                }
            }
            EXPECT_EQ(FileBytes(folder / (name + "-" + std::to_string(40 + k) + ".qbx")), expected) << "seed " << 40 + k;
        }
    }
}

// --- The PDF sheet -----------------------------------------------------------

// Without a display, 6 puzzles a page, then their solutions, on A4.
TEST_F(BatchTool, TheSheetNeedsNoDisplayAndHoldsSixPuzzlesAPage) {
    const struct {
        int count;
        std::size_t pages;
    } kCases[] = {{7, 4}, {6, 2}};
    const RunWith noDisplay = Environment({{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}});
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.count << " puzzles");
        const fs::path pdf = dir / ("sheet-" + std::to_string(c.count) + ".pdf");
        const Finished done =
            Gen({"--level", "easy-plus", "--seed", "3", "--count", std::to_string(c.count), "--pdf", pdf.string()}, noDisplay);
        EXPECT_TRUE(Quiet(done));
        EXPECT_EQ(done.out, "");
        EXPECT_TRUE(FileBytes(pdf).starts_with("%PDF-"));
        EXPECT_EQ(PageObjects(pdf), c.pages);
        if (!kPdfInfo.empty()) {
            const std::string info = SheetInfo(pdf);
            EXPECT_TRUE(Matches(info, "Pages: +" + std::to_string(c.pages) + "\n")) << info;
            EXPECT_TRUE(Says(info, "(A4)")) << info;
        }
        fs::remove(pdf);
        EXPECT_EQ(Names(), std::vector<std::string>{}) << "only the sheet is written";
    }
}

// Japanese captions by default, English with --lang en.
TEST_F(BatchTool, TheSheetsCaptionsFollowTheLanguage) {
    const struct {
        const char* lang;
        std::vector<std::string> words;
        std::string absent;
        std::string seedWord;
    } kCases[] = {
        {"ja", {"問題", "解答", "簡単、シード 3", "簡単、シード 9"}, "Puzzles", "シード"},
        {"en", {"Puzzles", "Solutions", "easy, seed 3", "easy, seed 9"}, "問題", "seed"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.lang);
        const fs::path pdf = dir / "captions.pdf";
        const Finished done = Gen({"--seed", "3", "--count", "7", "--pdf", pdf.string(), "--lang", c.lang});
        EXPECT_TRUE(Quiet(done));
        EXPECT_EQ(done.out, "");
        EXPECT_EQ(Names(), std::vector<std::string>{"captions.pdf"});
        if (!kPdfToText.empty()) {
            const std::string text = SheetText(pdf);
            for (const std::string& word : c.words) EXPECT_TRUE(Says(text, word)) << "the sheet says '" << word << "'";
            EXPECT_FALSE(Says(text, c.absent)) << "the sheet does not say '" << c.absent << "'";
            // The pupil's pages give the puzzle's number and level; the seed
            // is on the solution pages (3 and 4) only.
            const std::string puzzlePages = SheetText(pdf, 1, 2);
            EXPECT_TRUE(Says(puzzlePages, c.words[2].substr(0, c.words[2].find_first_of(",、")))) << puzzlePages;
            EXPECT_FALSE(Says(puzzlePages, c.seedWord)) << puzzlePages;
            EXPECT_TRUE(Says(SheetText(pdf, 3, 4), c.words[3]));
        }
        fs::remove(pdf);
    }
    if (kPdfToText.empty()) GTEST_SKIP() << "pdftotext is not installed: the captions were not read";
}

// With --explain the pages of steps of each puzzle follow the solutions: two
// pages of puzzles, two of solutions, then the pages of each puzzle's 40 to
// 50 steps, each puzzle's from a new page: three a puzzle in the teacher's
// words. Whether the first puzzle's steps in the children's words fill two
// or three pages depends on the font's metrics (Debian 12 and 13 differ), so
// there the page of the second heading is found, not fixed.
TEST_F(BatchTool, AnExplainedSheetHasPagesOfStepsPerPuzzle) {
    const struct {
        const char* lang;
        std::string firstStep;
        std::vector<std::string> words;
        std::string secondHeading;
        std::size_t pages;  // 0: as the font sets the children's steps
    } kCases[] = {
        {"ja", "手順 1：", {"解説", "簡単、シード 9", "ブロックの中で一か所", "完成です。"}, "問題 2 の解説（簡単）", 25},
        {"en", "Step 1:", {"Explanation", "easy, seed 9", "only place in the box", "Solved:"},
         "Explanation of puzzle 2 (easy)", 25},
        // A step's label is its number alone here; every step ends with the cell.
        {"ja-kids", "だから", {"答え", "のとき方", "「簡単」、シード 9", "できあがりです。"}, "問題 2 のとき方（「簡単」）", 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.lang);
        const fs::path pdf = dir / "explained.pdf";
        const Finished done = Gen({"--seed", "3", "--count", "7", "--pdf", pdf.string(), "--explain", "--lang", c.lang});
        EXPECT_TRUE(Quiet(done));
        EXPECT_EQ(done.out, "");
        EXPECT_EQ(Names(), std::vector<std::string>{"explained.pdf"});
        const std::size_t pages = PageObjects(pdf);
        if (c.pages != 0) {
            EXPECT_EQ(pages, c.pages);
        } else {
            EXPECT_GE(pages, std::size_t{4 + 7 * 2});
        }
        if (!kPdfInfo.empty()) {
            const std::string info = SheetInfo(pdf);
            EXPECT_TRUE(Matches(info, "Pages: +" + std::to_string(pages) + "\n")) << info;
        }
        if (!kPdfToText.empty()) {
            const std::string text = SheetText(pdf);
            for (const std::string& word : c.words) EXPECT_TRUE(Says(text, word)) << "the sheet says '" << word << "'";
            // The steps begin on page 5, after the two pages of solutions.
            EXPECT_FALSE(Says(SheetText(pdf, 4, 4), c.firstStep));
            EXPECT_TRUE(Says(SheetText(pdf, 5, 5), c.firstStep));
            // The second puzzle's steps start a page of their own, after
            // two or more pages of the first's.
            int second = 6;
            while (second <= static_cast<int>(pages) && !Says(SheetText(pdf, second, second), c.secondHeading)) {
                ++second;
            }
            ASSERT_LE(second, static_cast<int>(pages)) << "no page holds '" << c.secondHeading << "'";
            if (c.pages != 0) {
                EXPECT_EQ(second, 8);
            }
            EXPECT_FALSE(Says(SheetText(pdf, 5, second - 1), c.secondHeading));
        }
        fs::remove(pdf);
    }
    if (kPdfToText.empty()) GTEST_SKIP() << "pdftotext is not installed: the pages were not read";
}

// A word of the sheet read back with its box (pdftotext -bbox-layout), in
// points from the page's top left.
struct SheetWord {
    double xMin, yMin, xMax, yMax;
    std::string text;
};
// Each page's blocks, each block's lines, each line's words.
using SheetLine = std::vector<SheetWord>;
using SheetBlock = std::vector<SheetLine>;
using SheetPage = std::vector<SheetBlock>;

std::vector<SheetPage> SheetBoxes(const fs::path& pdf, int first, int last) {
    const Finished done =
        Run(kPdfToText, {"-bbox-layout", "-f", std::to_string(first), "-l", std::to_string(last), pdf.string(), "-"});
    EXPECT_EQ(ExitOf(done.status), ExitStatus(0)) << done.err;
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<SheetPage> pages;
    std::istringstream in(done.out);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (line.find("<page ") != std::string::npos) {
            pages.emplace_back();
        } else if (line.find("<block ") != std::string::npos && !pages.empty()) {
            pages.back().emplace_back();
        } else if (line.find("<line ") != std::string::npos && !pages.empty() && !pages.back().empty()) {
            pages.back().back().emplace_back();
        } else if (std::regex_search(line, m, word) && !pages.empty() && !pages.back().empty() &&
                   !pages.back().back().empty()) {
            pages.back().back().back().push_back(
                {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
        }
    }
    return pages;
}

std::string TextOf(const SheetLine& line, const char* between) {
    std::string text;
    for (const SheetWord& w : line) text += (text.empty() ? "" : between) + w.text;
    return text;
}

// The first and the last character of a line, as UTF-8.
std::string FirstCharacter(const std::string& text) {
    std::size_t n = 1;
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
    return text.substr(0, n);
}
std::string LastCharacter(const std::string& text) {
    std::size_t at = text.size();
    while (at > 0 && (static_cast<unsigned char>(text[at - 1]) & 0xC0) == 0x80) --at;
    return at > 0 ? text.substr(at - 1) : "";
}

bool OneOf(const std::string& character, const std::vector<std::string>& set) {
    return std::find(set.begin(), set.end(), character) != set.end();
}

// The explanation pages read back: the steps are printed at 9.5 points or
// more (measured against the page heading, 14 points in the same face), no
// line starts with closing punctuation or a small kana, and no line break
// falls inside a cell name, a row or column name, a number or a step mark.
// The numbered grid on the first page of each puzzle's steps is left out.
TEST_F(BatchTool, ExplanationPagesReadComfortably) {
    if (kPdfToText.empty()) GTEST_SKIP() << "pdftotext is not installed: the pages were not read";
    const std::vector<std::string> noStart = {"。", "、", "）", "」", "】", "：", "・", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ",
                                              "っ", "ゃ", "ゅ", "ょ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ",
                                              "ョ", ")", ",", ".", ";", ":"};
    // Characters of a cell name "9行12列", a row "4行目", a column "6列目" or a number.
    const std::vector<std::string> nameEnd = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "行"};
    const std::vector<std::string> nameGoesOn = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "行", "列", "目"};
    // The numbered grid, 72 mm square below the 12 mm heading band, inside 15 mm margins.
    constexpr double kMm = 72 / 25.4;
    const double gridLeft = 15 * kMm, gridTop = 27 * kMm, gridRight = 87 * kMm, gridBottom = 99 * kMm;
    for (const char* lang : {"ja", "en"}) {
        SCOPED_TRACE(lang);
        const fs::path pdf = dir / "explained.pdf";
        ASSERT_TRUE(Quiet(Gen({"--seed", "3", "--count", "7", "--pdf", pdf.string(), "--explain", "--lang", lang,
                               "--level", "easy-plus"})));
        const std::vector<SheetPage> pages = SheetBoxes(pdf, 5, static_cast<int>(PageObjects(pdf)));
        ASSERT_GE(pages.size(), 7u);
        const bool japanese = std::string(lang) == "ja";
        std::size_t stepLines = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 5));
            ASSERT_FALSE(pages[p].empty());
            const SheetWord& heading = pages[p][0][0][0];
            const double headingHeight = heading.yMax - heading.yMin;
            const bool withGrid = TextOf(pages[p][0][0], " ").find(japanese ? "続き" : "continued") == std::string::npos;
            for (std::size_t b = 1; b < pages[p].size(); ++b) {
                const SheetBlock& block = pages[p][b];
                std::vector<std::string> lines;
                for (const SheetLine& line : block) {
                    std::vector<SheetWord> words;
                    for (const SheetWord& w : line) {
                        const double x = (w.xMin + w.xMax) / 2, y = (w.yMin + w.yMax) / 2;
                        if (withGrid && x > gridLeft && x < gridRight && y > gridTop && y < gridBottom) continue;
                        words.push_back(w);
                    }
                    if (words.empty()) continue;
                    for (const SheetWord& w : words) {
                        EXPECT_GE((w.yMax - w.yMin) / headingHeight, 9.5 / 14 * 0.99) << "'" << w.text << "'";
                    }
                    lines.push_back(TextOf(words, japanese ? "" : " "));
                }
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    ++stepLines;
                    EXPECT_FALSE(OneOf(FirstCharacter(lines[i]), noStart)) << "a line starts '" << lines[i] << "'";
                    const std::string& tail = lines[i];
                    EXPECT_FALSE(OneOf(LastCharacter(tail), {"（", "【", "("})) << "a line ends '" << tail << "'";
                    // A bracket opened on a line closes on it.
                    for (const auto& [open, close] : {std::pair{"（", "）"}, std::pair{"(", ")"}, std::pair{"【", "】"}}) {
                        const std::size_t at = tail.rfind(open);
                        if (at == std::string::npos) continue;
                        EXPECT_NE(tail.find(close, at), std::string::npos) << "a mark split after '" << tail << "'";
                    }
                    if (i + 1 < lines.size() && japanese) {
                        EXPECT_FALSE(OneOf(LastCharacter(tail), nameEnd) && OneOf(FirstCharacter(lines[i + 1]), nameGoesOn))
                            << "a name split between '" << tail << "' and '" << lines[i + 1] << "'";
                    }
                    if (i + 1 < lines.size() && !japanese) {
                        EXPECT_FALSE(Matches(tail, "(row|column|step)$")) << "a name split after '" << tail << "'";
                    }
                }
            }
        }
        EXPECT_GT(stepLines, 500u) << "the steps were not found";
        fs::remove(pdf);
    }
}

// The sheet needs no display: one that is named but cannot be reached does
// not stop it, nor does a platform named for the desktop that cannot start
// here (X11 without a display, Wayland, a typo), which Qt answers with an
// abort. Each makes the same sheet as a run with none named: the PDF writer
// puts the fonts' objects in an order of its own, so the sheets are compared
// by their size and their text.
TEST_F(BatchTool, NoDisplayAndNoPlatformNamedForTheDesktopStopTheSheet) {
    const fs::path pdf = dir / "sheet.pdf";
    struct Sheet {
        std::size_t size = 0;
        std::string text;
        bool operator==(const Sheet&) const = default;
    };
    const auto sheetWith = [&](const test::Environment& environment) {
        const Finished done = Gen({"--seed", "1", "--count", "7", "--pdf", pdf.string()}, Environment(environment));
        EXPECT_TRUE(Quiet(done));
        Sheet sheet{FileBytes(pdf).size(), ""};
        if (!kPdfToText.empty() && fs::exists(pdf)) sheet.text = SheetText(pdf);
        fs::remove(pdf);
        return sheet;
    };
    const Sheet plain = sheetWith({{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}, {}});
    ASSERT_GT(plain.size, 10000u);
    const struct Case {
        const char* name;
        test::Environment environment;
    } kCases[] = {
        {"an unreachable display", {{"QT_QPA_PLATFORM"}, {{"DISPLAY", ":77"}, {"WAYLAND_DISPLAY", "no-such-display"}}}},
        {"xcb without a display", {{"DISPLAY"}, {{"QT_QPA_PLATFORM", "xcb"}}}},
        {"wayland", {{"WAYLAND_DISPLAY"}, {{"QT_QPA_PLATFORM", "wayland"}}}},
        {"a typo", {{}, {{"QT_QPA_PLATFORM", "xbc"}}}},
        {"an empty name", {{}, {{"QT_QPA_PLATFORM", ""}}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(sheetWith(c.environment) == plain) << "another sheet than with no platform named";
    }
}

// --- Rating and explaining puzzles read from standard input -----------------

// One easy puzzle, one only easy-plus finishes, one neither, and a malformed
// line that is reported by its number while the run goes on.
const std::string kEasyPuzzle = "..84.35...3..7..9...6.2.7..98.....57.61.5.84.45.....26..4.6.9...1..8..3...35.16..";
const std::string kPlusPuzzle = "..61.73..8...2...9.2..6..1.4.9...7.8.82...59.1.3...2.6.3..5..8.6...3...2..84.21..";
const std::string kEmptyPuzzle(81, '.');
const std::string kRateInput = kEasyPuzzle + "\n" + kPlusPuzzle + "\n" + std::string(81, '0') + "\n123\n";
const std::string kLine4 = "millet-gen: line 4: expected 81 characters, got 3\n";

TEST_F(BatchTool, RatingSaysWhichLevelsFinishEachPuzzle) {
    const InputFile input(dir / "rate.txt", kRateInput);
    const Finished done = Gen({"--rate"}, Input(input.fd));
    EXPECT_EQ(ExitOf(done.status), ExitStatus(1));  // after a malformed line
    EXPECT_EQ(done.err, kLine4);
    const std::vector<std::string> rated = Lines(done.out);
    ASSERT_EQ(rated.size(), 3u) << done.out;
    const std::string counts = "boxes=[0-9]+ naked=[0-9]+ rows=[0-9]+ columns=[0-9]+";
    // 48 empty cells, all filled by box hidden singles.
    EXPECT_TRUE(std::regex_match(rated[0], std::regex(Literally(kEasyPuzzle) + " easy=yes boxes=48 easy-plus=yes " + counts)))
        << rated[0];
    EXPECT_TRUE(
        std::regex_match(rated[1], std::regex(Literally(kPlusPuzzle) + " easy=no boxes=[0-9]+ easy-plus=yes " + counts)))
        << rated[1];
    EXPECT_EQ(rated[2], kEmptyPuzzle + " easy=no boxes=0 easy-plus=no boxes=0 naked=0 rows=0 columns=0");
}

TEST_F(BatchTool, RatingStatisticsFollowTheMessages) {
    const InputFile input(dir / "rate.txt", kRateInput);
    const Finished done = Gen({"--rate", "--stats"}, Input(input.fd));
    EXPECT_TRUE(Matches(done.err, "line 4: [^\n]+\npuzzles: 3\nmalformed lines: 1\nseconds: [0-9.]+\n"
                                  "puzzles per second: [0-9.]+\n$"))
        << done.err;
    // Three lines take microseconds: the time is shown, not rounded to
    // nothing beside the rate computed from it.
    EXPECT_FALSE(Matches(done.err, "\nseconds: 0\\.0*\n")) << "no time beside a rate: " << done.err;
}

TEST_F(BatchTool, ExplanationsOfReadPuzzlesAreTitledByTheirLines) {
    const InputFile input(dir / "rate.txt", kRateInput);
    const Finished done = Gen({"--explain", "--lang", "en"}, Input(input.fd));
    EXPECT_EQ(ExitOf(done.status), ExitStatus(1));
    EXPECT_EQ(done.err, kLine4);
    EXPECT_EQ(AllMatches(done.out, "Puzzle on line [0-9] [^\n]*"),
              (std::vector<std::string>{"Puzzle on line 1 (easy): " + kEasyPuzzle,
                                        "Puzzle on line 2 (easy): " + kPlusPuzzle,
                                        "Puzzle on line 3 (easy): " + kEmptyPuzzle}));
    // A line per step: 48 for the easy puzzle, some for the other, none for
    // the empty one.
    const std::vector<std::string> steps = AllMatches(
        done.out, "\nStep [0-9]+: [1-9] at row [1-9], column [1-9] \\[only place in the box\\] ");
    EXPECT_GT(steps.size(), 48u);
    const std::string outcomes = Joined(AllMatches(done.out, "\n(Solved|Stuck here)[^\n]*"), ";");
    EXPECT_TRUE(Matches(outcomes, "^\nSolved: every cell is filled after 48 steps\\.;\nStuck here: [^;]+;"
                                  "\nStuck here: [^;]+\\(81 cells left empty\\)\\. The puzzle has more than one solution: it needs "
                                  "more givens\\.$"))
        << "solved, stuck and stuck: " << outcomes;
}

// Level easy-plus finishes both puzzles; Japanese is the default language.
TEST_F(BatchTool, ExplanationsFollowTheLevelInJapaneseByDefault) {
    const InputFile input(dir / "rate.txt", kRateInput);
    const Finished done = Gen({"--explain", "--level", "easy-plus"}, Input(input.fd));
    EXPECT_EQ(ExitOf(done.status), ExitStatus(1));
    EXPECT_EQ(AllMatches(done.out, "\n完成です。[0-9]+ 手ですべてのマスが埋まりました。").size(), 2u) << done.out;
    EXPECT_TRUE(done.out.starts_with("入力の 1 行目の問題（簡単 +）：")) << done.out;
}

// The explanation of each made puzzle names the puzzle and its seed and
// ends in its solution.
TEST_F(BatchTool, ExplanationsOfMadePuzzlesEndInTheirSolutions) {
    for (const char* level : kLevels) {
        SCOPED_TRACE(level);
        const std::vector<std::string> lines = Lines(Gen({"--level", level, "--seed", "7", "--count", "2", "--solution"}).out);
        ASSERT_EQ(lines.size(), 2u);
        const Finished done = Gen({"--level", level, "--seed", "7", "--count", "2", "--explain", "--jobs", "2"});
        EXPECT_TRUE(Quiet(done));
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(testing::Message() << "seed " << 7 + k);
            const std::string puzzle = lines[k].substr(0, 81);
            const std::string solution = lines[k].substr(82);
            EXPECT_TRUE(Says(done.out, "問題 " + std::to_string(k + 1) + "（"));
            EXPECT_TRUE(Says(done.out, "、シード " + std::to_string(7 + k) + "）：" + puzzle + "\n手順 1："));
            EXPECT_TRUE(Says(done.out, "\n解答：" + solution + "\n\n"));
        }
    }
}

// --- Statistics: five lines on standard error after the run -----------------

TEST_F(BatchTool, StatisticsFollowTheRun) {
    const Finished done = Gen({"--count", "5", "--seed", "1", "--stats", "--jobs", "2"});
    EXPECT_EQ(ExitOf(done.status), ExitStatus(0));
    EXPECT_TRUE(Matches(done.err, "^puzzles: 5\ncreate attempts: [1-9][0-9]*\nsolution-grid attempts: [1-9][0-9]*\n"
                                  "seconds: [0-9]+\\.[0-9]+\npuzzles per second: [0-9]+\\.[0-9]\n$"))
        << done.err;
    EXPECT_EQ(Lines(done.out).size(), 5u) << "the puzzles stay on standard output";
}

// --- Errors ------------------------------------------------------------------

// Status 2, nothing on standard output, one line naming the problem, and no
// file left behind.
TEST_F(BatchTool, BadArgumentsFailWithOneLineAndLeaveNothing) {
    std::ofstream(dir / "plain") << "x";
    const std::string e = dir.string();
    const struct Case {
        std::vector<std::string> args;
        std::string named;
    } kCases[] = {
        {{"--level", "hard"}, "hard"},
        {{"--count", "many"}, "many"},
        {{"--seed", "-4"}, "-4"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"--count"}, "--count"},
        {{"--count", "0"}, "--count"},
        {{"--count", "10000001"}, "10000001"},
        {{"--jobs", "0"}, "--jobs"},
        {{"--jobs", "x"}, "x"},
        {{"--format", "csv"}, "csv"},
        {{"--format", "qbx"}, "--format qbx"},
        {{"--output", e}, "--output"},
        {{"--rate", "--count", "3"}, "--count"},
        {{"--pdf", e + "/s.pdf", "--solution"}, "--solution"},
        {{"--pdf", e + "/s.pdf", "--count", "20000"}, "20000"},
        {{"--format", "qbx", "--output", e + "/missing"}, e + "/missing"},
        {{"--format", "qbx", "--output", e + "/plain"}, e + "/plain"},
        {{"--pdf", e + "/missing/s.pdf"}, e + "/missing/s.pdf"},
        {{"--pdf", e}, e},
        {{"--explain", "--format", "qbx", "--output", e}, "--format qbx"},
        {{"--explain", "--solution"}, "--solution"},
        {{"--lang", "de"}, "de"},
    };
    for (const Case& c : kCases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--seed", "1"});
        SCOPED_TRACE(Joined(args, " "));
        const Finished done = Gen(args);
        EXPECT_EQ(ExitOf(done.status), ExitStatus(2));
        EXPECT_EQ(done.out, "");
        EXPECT_TRUE(Matches(done.err, "^millet-gen: [^\n]+\n$")) << "one line on standard error: " << done.err;
        EXPECT_TRUE(Says(done.err, c.named)) << "the message names '" << c.named << "': " << done.err;
        EXPECT_EQ(Names(), std::vector<std::string>{"plain"}) << "nothing left behind";
    }
}

// A puzzle file that cannot be written part way through the run (a folder
// stands in its place): status 2 naming it; the files before it are whole
// and no temporary file is left.
TEST_F(BatchTool, AFileThatCannotBeWrittenStopsTheRunAndKeepsTheFilesBefore) {
    fs::create_directory(dir / "easy-2.qbx");
    const Finished done = Gen({"--seed", "1", "--count", "4", "--jobs", "1", "--format", "qbx", "--output", dir.string()});
    EXPECT_EQ(ExitOf(done.status), ExitStatus(2));
    EXPECT_TRUE(Matches(done.err, "^millet-gen: [^\n]*easy-2\\.qbx[^\n]*\n$")) << done.err;
    EXPECT_EQ(Names(), (std::vector<std::string>{"easy-1.qbx", "easy-2.qbx"}));
    const std::string whole = FileBytes(dir / "easy-1.qbx");
    EXPECT_TRUE(whole.starts_with("1\r\n") && whole.size() > 500) << "easy-1.qbx is complete";
}

// Standard output that cannot take the lines, or the usage.
TEST_F(BatchTool, AFullStandardOutputIsAnError) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0) GTEST_SKIP() << "no /dev/full";
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--seed", "1", "--count", "50"},
                                                 std::vector<std::string>{"--help"},
                                                 std::vector<std::string>{"--version"}}) {
        SCOPED_TRACE(Joined(args, " "));
        const Finished done = Gen(args, Output(full));
        EXPECT_EQ(ExitOf(done.status), ExitStatus(2));
        EXPECT_EQ(done.err, "millet-gen: error writing to standard output\n");
    }
    ::close(full);
}

// A pipe where a file is to be written: refused with status 2 (not waited
// on), and the pipe stays a pipe (a file renamed over it would replace it).
TEST_F(BatchTool, APipeInPlaceOfAFileIsRefusedAndStaysAPipe) {
    for (const char* name : {"sheet.pdf", "easy-1.qbx"}) ASSERT_EQ(::mkfifo((dir / name).c_str(), 0600), 0);
    const std::vector<std::string> kOutputs[] = {{"--pdf", (dir / "sheet.pdf").string()},
                                                 {"--format", "qbx", "--output", dir.string()}};
    for (const std::vector<std::string>& output : kOutputs) {
        std::vector<std::string> args = {"--seed", "1", "--count", "1"};
        args.insert(args.end(), output.begin(), output.end());
        SCOPED_TRACE(Joined(args, " "));
        const Finished done = Gen(args);
        EXPECT_FALSE(done.timedOut) << "the run waited for the pipe";
        EXPECT_EQ(ExitOf(done.status), ExitStatus(2));
        EXPECT_TRUE(Matches(done.err, "^millet-gen: [^\n]*not a regular file\n$")) << done.err;
    }
    for (const char* name : {"sheet.pdf", "easy-1.qbx"}) EXPECT_TRUE(fs::is_fifo(dir / name)) << name;
    EXPECT_EQ(Names(), (std::vector<std::string>{"easy-1.qbx", "sheet.pdf"})) << "nothing left beside the pipes";
}

}  // namespace
}  // namespace millet
