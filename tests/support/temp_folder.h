// SPDX-License-Identifier: MIT
// A fixture with a fresh folder of its own under the system's temporary
// folder, removed with everything in it after the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace millet::test {

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every name in the folder, hidden ones included, sorted.
    std::vector<std::string> Names() const;

    std::filesystem::path dir;
};

}  // namespace millet::test
