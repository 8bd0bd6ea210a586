// SPDX-License-Identifier: MIT
// The sheet's file under a file size limit, in this process: the drawing
// ends at the first write that fails instead of drawing on to the end.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/pdf_sheet.h"
#include "platform/file_system.h"
#include "tests/support/attempt_cap.h"
#include "tests/support/temp_folder.h"

namespace millet::cli {
namespace {

namespace fs = std::filesystem;
using SheetFile = test::TempFolderTest;

// The path through /proc of this process's descriptor of a file in `folder`
// (one without a name shows as "<folder>/#<number> (deleted)"), or "".
fs::path OpenFileIn(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const fs::path target = fs::read_symlink(entry.path(), error);
        if (!error && target.parent_path() == folder) return entry.path();
    }
    return {};
}

// 3,000 puzzles make a sheet of some megabytes; the file may hold 200 KB.
// Once a write has failed, no puzzle more is drawn (none is asked about
// while the file stands at the limit), the failure names the reason, and
// the unfinished file is gone.
TEST_F(SheetFile, DrawingEndsAtTheFirstFailedWrite) {
    constexpr rlim_t kLimit = 200'000;
    const std::vector<PuzzleRecord> records(3000, MakeRecord(Level::Easy, 1, test::kAttemptCap));
    const fs::path path = dir / "s.pdf";
    PdfSheet sheet;
    ASSERT_FALSE(sheet.Open(path.string()).Failed());
    // The sheet being written has no name in the folder; it is reached
    // through its descriptor.
    EXPECT_EQ(Names(), std::vector<std::string>{});
    const fs::path temporary = OpenFileIn(dir);
    ASSERT_FALSE(temporary.empty());

    IgnoreFileSizeSignal();
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const rlimit limited{kLimit, before.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    std::size_t asked = 0;
    std::size_t askedAtTheLimit = 0;
    const Outcome written = sheet.Write(Level::Easy, records, Language::English, {}, [&] {
        ++asked;
        std::error_code error;
        if (fs::file_size(temporary, error) >= kLimit) ++askedAtTheLimit;
        return false;
    });
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);

    EXPECT_EQ(written.Message(), "cannot write '" + path.string() + "': " + std::strerror(EFBIG));
    EXPECT_EQ(askedAtTheLimit, 0u);
    EXPECT_LT(asked, records.size() / 2) << "the drawing went on well past the limit";
    EXPECT_EQ(Names(), std::vector<std::string>{});
}

}  // namespace
}  // namespace millet::cli
