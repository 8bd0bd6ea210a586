// SPDX-License-Identifier: MIT
// Puzzle lines, puzzle files and the safe file write.
#include "cli/output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "board/board_file.h"
#include "io/puzzle_file.h"
#include "platform/file_system.h"

namespace millet::cli {
namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// The file permissions a newly created file gets from the process's umask,
// as for any file the program creates with open(); read once.
mode_t NewFileMode() {
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

// Creates and opens a new temporary file "<dir>/.<name>.XXXXXX"; returns the
// descriptor (or -1 with errno set) and its path in `tempPath`.
int CreateTemporary(const std::string& dir, const std::string& name, std::string& tempPath) {
    std::string pattern = (dir.empty() ? std::string(".") : dir) + "/." + name + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    tempPath.assign(buffer.data());
    return fd;
}

}  // namespace

void AppendLine(const PuzzleRecord& record, bool solution, std::string& out) {
    out += GridLine(record.puzzle);
    if (solution) {
        out += ' ';
        out += GridLine(record.solution);
    }
    out += '\n';
}

BoardState BoardForPuzzle(const Grid& puzzle) {
    BoardState board;
    board.LoadNewPuzzle(puzzle);
    board.fileHeader = 1;  // the save command sets it just before writing
    return board;
}

std::string QbxText(const Grid& puzzle) {
    return PuzzleFileText(PuzzleFileValuesOf(BoardForPuzzle(puzzle)));
}

std::string QbxFileName(Level level, std::uint64_t seed) {
    return std::string(LevelName(level)) + "-" + std::to_string(seed) + ".qbx";
}

Outcome CheckOutputFolder(const std::string& dir) {
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0) {
        return Outcome::Failure("cannot use output folder '" + dir + "': " + Reason(errno));
    }
    if (!S_ISDIR(info.st_mode)) return Outcome::Failure("output folder '" + dir + "' is not a folder");
    std::string probe;
    const int fd = CreateTemporary(dir, "millet-gen-probe", probe);
    if (fd < 0) return Outcome::Failure("cannot write into output folder '" + dir + "': " + Reason(errno));
    ::close(fd);
    ::unlink(probe.c_str());
    return Outcome::Success();
}

Outcome WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);

    // Only a plain file, or a name not yet taken, is written.
    if (ExistsButIsNotAPlainFile(path)) return Outcome::Failure("cannot write '" + path + "': not a regular file");
    std::string temp;
    const int fd = CreateTemporary(dir, name, temp);
    if (fd < 0) return Outcome::Failure("cannot write '" + path + "': " + Reason(errno));
    int error = 0;
    if (::fchmod(fd, NewFileMode()) != 0) error = errno;
    std::size_t done = 0;
    while (error == 0 && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return Outcome::Failure("cannot write '" + path + "': " + Reason(error));
    }
    return Outcome::Success();
}

const char* LevelName(Level level) {
    return level == Level::Easy ? "easy" : "easy-plus";
}

std::string GridLine(const Grid& grid) {
    std::string line(81, '.');
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            const Byte d = grid[c][r];
            if (d != 0) line[r * kSide + c] = static_cast<char>('0' + d);
        }
    }
    return line;
}

}  // namespace millet::cli
