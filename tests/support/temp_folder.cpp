// SPDX-License-Identifier: MIT
#include "tests/support/temp_folder.h"

#include <stdlib.h>

#include <algorithm>

namespace millet::test {

namespace fs = std::filesystem;

// SetUp makes the folder and records its path in dir, which Names lists and TearDown deletes.
void TempFolderTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "millet-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's in pattern.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
}

void TempFolderTest::TearDown() {
    // Still empty if SetUp failed.
    if (!dir.empty()) fs::remove_all(dir);
}

std::vector<std::string> TempFolderTest::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace millet::test
