// SPDX-License-Identifier: MIT
// The one file writer: a file is complete under its name or not there, made
// without a name where the file system can and under a hidden one where not;
// the longest names are written; links in shared folders are followed only
// by the system's rule for them.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace millet {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;

constexpr uid_t kNobody = 65534;

class AtomicFileTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        test::TempFolderTest::SetUp();
        folder = UniqueFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_TRUE(folder.Valid());
    }

    UniqueFd folder;
};

// Both ways of making the file, by the same table: a new name, a name of 255
// bytes, and a file replaced, which keeps its permission bits. While the
// file is written it has no name where it is made unnamed; nothing is left
// beside the finished file either way.
TEST_F(AtomicFileTest, BothWaysWriteNewAndLongNamesAndReplaceFiles) {
    const std::string longName = std::string(251, 'x') + ".qbx";
    ASSERT_EQ(longName.size(), 255u);
    std::ofstream(dir / "old.qbx") << "old";
    fs::permissions(dir / "old.qbx", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    for (const TemporaryKind kind : {TemporaryKind::UnnamedWherePossible, TemporaryKind::Named}) {
        const bool unnamed = kind == TemporaryKind::UnnamedWherePossible;
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        for (const std::string& name : {std::string("new.qbx"), longName, std::string("old.qbx")}) {
            SCOPED_TRACE(name.size());
            const std::vector<std::string> before = Names();
            AtomicFile file;
            ASSERT_EQ(file.Create(folder.Get(), name, kind), 0);
            EXPECT_EQ(file.Unnamed(), unnamed);
            EXPECT_EQ(Names().size(), before.size() + (unnamed ? 0 : 1)) << "a name while written";
            ASSERT_EQ(file.Write("text of "), 0);
            ASSERT_EQ(file.Write(name), 0);
            ASSERT_EQ(file.Commit(), 0);
            EXPECT_EQ(FileBytes(dir / name), "text of " + name);
        }
        EXPECT_EQ(Names(), (std::vector<std::string>{"new.qbx", "old.qbx", longName}));
        EXPECT_EQ(fs::status(dir / "old.qbx").permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        fs::remove(dir / "new.qbx");
        fs::remove(dir / longName);
    }
    // Read, write and execute bits are kept, set-user-ID and set-group-ID
    // are not: the new file is another than the one replaced.
    std::ofstream(dir / "suid.qbx") << "old";
    ASSERT_EQ(::chmod((dir / "suid.qbx").c_str(), 06754), 0);
    ASSERT_EQ(WriteFileAtomically(folder.Get(), "suid.qbx", "new"), 0);
    struct stat info {};
    ASSERT_EQ(::stat((dir / "suid.qbx").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0754u);
}

// A file dropped or failed leaves nothing, and the name keeps what it had:
// dropped before the commit, a folder put in the way meanwhile, a failed
// write, a name that cannot be a file.
TEST_F(AtomicFileTest, FailuresLeaveTheNameAsItWas) {
    std::ofstream(dir / "kept.qbx") << "old";
    for (const TemporaryKind kind : {TemporaryKind::UnnamedWherePossible, TemporaryKind::Named}) {
        SCOPED_TRACE(kind == TemporaryKind::Named ? "named" : "unnamed");
        {
            AtomicFile file;
            ASSERT_EQ(file.Create(folder.Get(), "kept.qbx", kind), 0);
            ASSERT_EQ(file.Write("new"), 0);
        }  // dropped
        EXPECT_EQ(FileBytes(dir / "kept.qbx"), "old");

        AtomicFile blocked;
        ASSERT_EQ(blocked.Create(folder.Get(), "late.qbx", kind), 0);
        ASSERT_EQ(blocked.Write("new"), 0);
        fs::create_directory(dir / "late.qbx");
        EXPECT_NE(blocked.Commit(), 0);
        EXPECT_TRUE(fs::is_empty(dir / "late.qbx"));

        AtomicFile closed;
        ASSERT_EQ(closed.Create(folder.Get(), "kept.qbx", kind), 0);
        closed.Discard();
        EXPECT_EQ(closed.Write("new"), EBADF);
        EXPECT_EQ(closed.Commit(), EBADF);
        EXPECT_EQ(FileBytes(dir / "kept.qbx"), "old");

        for (const char* name : {"", ".", "..", "late.qbx"}) {
            AtomicFile file;
            EXPECT_EQ(file.Create(folder.Get(), name, kind), kNotAPlainFile) << name;
        }
        EXPECT_EQ(Names(), (std::vector<std::string>{"kept.qbx", "late.qbx"}));
        fs::remove(dir / "late.qbx");
    }
}

// The system's rule for shared folders, case by case: only a sticky folder
// that everyone may write is shared, and there a link is followed, or a file
// replaced, when it is the running user's or the folder owner's.
TEST(SharedFolderAllows, OnlyTheUsersOrTheFolderOwnersLinksAndFiles) {
    const struct Case {
        mode_t folderMode;
        uid_t folderOwner, linkOwner, user;
        bool followed;
    } kCases[] = {
        {01777, 0, 1000, 0, false},     // root meets another user's link in /tmp
        {01777, 0, 1000, 1001, false},  // so does a third user
        {01777, 0, 1000, 1000, true},   // the user's own link
        {01777, 1000, 1000, 0, true},   // the folder owner's link
        {01773, 0, 1000, 0, false},     // write by everyone, read by fewer: still shared
        {00777, 0, 1000, 0, true},      // not sticky
        {01775, 0, 1000, 0, true},      // sticky, but not everyone may write
        {00755, 1000, 1001, 0, true},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(SharedFolderAllows(c.folderMode, c.folderOwner, c.linkOwner, c.user), c.followed)
            << std::oct << c.folderMode << std::dec << " " << c.folderOwner << " " << c.linkOwner << " " << c.user;
    }
}

// The rules on real files, as the system applies them on a user's machine
// (fs.protected_symlinks, fs.protected_regular): in a sticky folder everyone
// may write, a link or a file planted by another user is refused with EACCES
// and the file stays as it was, while the running user's own, and the folder
// owner's, are followed and replaced. Links and files of other users need
// root to be made (chown), and the writer runs as root or, in a child
// process, as the user nobody.
TEST_F(AtomicFileTest, ALinkOrFilePlantedInASharedFolderIsRefused) {
    fs::permissions(dir, fs::perms::all);  // reachable by nobody
    const fs::path shared = dir / "shared";
    const fs::path victims = dir / "victims";
    for (const fs::path& folder : {shared, victims}) {
        fs::create_directory(folder);
        ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
    }
    const bool root = ::geteuid() == 0;
    const uid_t me = ::geteuid();
    const struct Case {
        const char* name;
        bool link;      // a link to a file in `victims`, or a plain file
        uid_t owner;    // the link's or the file's
        uid_t writer;   // the user running the writer
        bool written;
    } kCases[] = {
        {"own-link.pdf", true, me, me, true},
        {"own-file.pdf", false, me, me, true},
        {"planted-link.pdf", true, kNobody, 0, false},
        {"planted-file.pdf", false, kNobody, 0, false},
        {"third-users-link.pdf", true, 1, kNobody, false},
        {"third-users-file.pdf", false, 1, kNobody, false},
        {"folder-owners-link.pdf", true, me, kNobody, true},
        {"nobodys-own-link.pdf", true, kNobody, kNobody, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if ((c.owner != me || c.writer != me) && !root) continue;  // needs root to arrange
        const fs::path target = c.link ? victims / (std::string(c.name) + ".victim") : shared / c.name;
        std::ofstream(target) << "precious";
        // A file the writer may write, had it been its own.
        ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
        if (c.link) {
            fs::create_symlink(target, shared / c.name);
            if (root) {
                ASSERT_EQ(::chown(target.c_str(), c.writer, c.writer), 0);
            }
        }
        if (c.owner != me) {
            ASSERT_EQ(::lchown((shared / c.name).c_str(), c.owner, c.owner), 0);
        }

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (c.writer != me && (::setgid(c.writer) != 0 || ::setuid(c.writer) != 0)) ::_exit(100);
            const UniqueFd at(::open(shared.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            ::_exit(WriteFileAtomically(at.Get(), c.name, "sheet") & 0x7f);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.written ? 0 : EACCES);
        EXPECT_EQ(FileBytes(target), c.written ? "sheet" : "precious");
        EXPECT_EQ(fs::is_symlink(shared / c.name), c.link);
    }
    // Nothing was left beside the links or their targets.
    for (const fs::path& folder : {shared, victims}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
        }
    }
}

// The folder check makes and drops a file: nothing stays.
TEST_F(AtomicFileTest, TheFolderProbeLeavesNothing) {
    EXPECT_EQ(ProbeFolderForWriting(folder.Get()), 0);
    EXPECT_EQ(Names(), std::vector<std::string>{});
    const UniqueFd file(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    EXPECT_NE(ProbeFolderForWriting(file.Get()), 0);
}

}  // namespace
}  // namespace millet
