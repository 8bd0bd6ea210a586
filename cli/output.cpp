// SPDX-License-Identifier: MIT
// Puzzle lines and puzzle files.
#include "cli/output.h"

#include "board/board_file.h"
#include "io/puzzle_file.h"

namespace millet::cli {

// Appends 82 bytes, or 164 with the solution (81 + 1 + 81 + 1). What `out` already holds stays, so
// many records can be gathered in one buffer.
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

// Easy and seed 42 give "easy-42.qbx". The name holds nothing but level and seed, so two puzzles
// that share both also share a file name.
std::string QbxFileName(Level level, std::uint64_t seed) {
    return std::string(LevelName(level)) + "-" + std::to_string(seed) + ".qbx";
}

const char* LevelName(Level level) {
    return level == Level::Easy ? "easy" : "easy-plus";
}

std::string GridLine(const Grid& grid) {
    std::string line(81, '.');
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            // The grid is indexed column first but the line runs row by row: grid[2][1] lands at 1
            // * 9 + 2 = 11.
            const Byte d = grid[c][r];
            if (d != 0) line[r * kSide + c] = static_cast<char>('0' + d);
        }
    }
    return line;
}

}  // namespace millet::cli
