// SPDX-License-Identifier: MIT
// The check both programs make before they read or replace a file: only a
// plain file, or a name not yet taken, passes; links are followed.
#include "platform/file_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace millet {
namespace {

namespace fs = std::filesystem;

TEST(ExistsButIsNotAPlainFile, RefusesFoldersPipesAndDevicesEvenThroughLinks) {
    std::string pattern = (fs::temp_directory_path() / "millet-fs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    std::ofstream(dir / "plain") << "x";
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink(dir / "plain", dir / "to-plain");
    fs::create_symlink(dir / "folder", dir / "to-folder");
    fs::create_symlink(dir / "pipe", dir / "to-pipe");
    fs::create_symlink(dir / "nowhere", dir / "dangling");

    const struct Case {
        fs::path path;
        bool refused;
    } kCases[] = {
        {dir / "plain", false},     {dir / "missing", false},  {dir / "plain" / "below", false},
        {dir / "to-plain", false},  {dir / "dangling", false}, {dir / "folder", true},
        {dir / "pipe", true},       {dir / "to-folder", true}, {dir / "to-pipe", true},
        {"/dev/null", true},        {dir, true},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(ExistsButIsNotAPlainFile(c.path.string()), c.refused) << c.path;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace millet
