// SPDX-License-Identifier: MIT
// The whole contents of a file, for comparing what a program wrote.
#pragma once

#include <filesystem>
#include <string>

namespace millet::test {

// Every byte of the file at `path`; a file that cannot be opened fails the
// current test and gives "".
std::string FileBytes(const std::filesystem::path& path);

}  // namespace millet::test
