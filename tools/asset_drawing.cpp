// SPDX-License-Identifier: MIT
#include "tools/asset_drawing.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace millet::assets {
namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 128, 0);

// The digits 1..9, 11 rows high, '#' for ink. Strokes are two pixels thick so
// that a digit reads at a glance on the 24 x 24 sprite; every glyph is 6 or 7
// pixels wide.
constexpr std::size_t kDigitHeight = 11;
using DigitRows = std::array<std::string_view, kDigitHeight>;
constexpr std::array<DigitRows, 9> kDigits = {{
    {"..##..",
     ".###..",
     "####..",
     "..##..",
     "..##..",
     "..##..",
     "..##..",
     "..##..",
     "..##..",
     "######",
     "######"},
    {".#####.",
     "#######",
     "##...##",
     ".....##",
     "....###",
     "..####.",
     ".###...",
     "###....",
     "##.....",
     "#######",
     "#######"},
    {".#####.",
     "#######",
     "##...##",
     ".....##",
     "..####.",
     "..####.",
     ".....##",
     ".....##",
     "##...##",
     "#######",
     ".#####."},
    {"....##.",
     "...###.",
     "..####.",
     ".##.##.",
     "##..##.",
     "##..##.",
     "#######",
     "#######",
     "....##.",
     "....##.",
     "....##."},
    {"#######",
     "#######",
     "##.....",
     "##.....",
     "######.",
     "#######",
     ".....##",
     ".....##",
     "##...##",
     "#######",
     ".#####."},
    {"..####.",
     ".#####.",
     "###....",
     "##.....",
     "######.",
     "#######",
     "##...##",
     "##...##",
     "##...##",
     "#######",
     ".#####."},
    {"#######",
     "#######",
     "....###",
     "....##.",
     "...###.",
     "...##..",
     "..###..",
     "..##...",
     "..##...",
     "..##...",
     "..##..."},
    {".#####.",
     "#######",
     "##...##",
     "##...##",
     ".#####.",
     ".#####.",
     "##...##",
     "##...##",
     "##...##",
     "#######",
     ".#####."},
    {".#####.",
     "#######",
     "##...##",
     "##...##",
     "##...##",
     "#######",
     ".######",
     ".....##",
     "....###",
     ".#####.",
     ".####.."},
}};

// The four symbols of column 2, in cell order: circle, horizontal bar,
// vertical bar, square.
constexpr std::size_t kSymbolSide = 7;
using SymbolRows = std::array<std::string_view, kSymbolSide>;
constexpr std::array<SymbolRows, 4> kSymbols = {{
    {"..###..",
     ".#####.",
     "##...##",
     "##...##",
     "##...##",
     ".#####.",
     "..###.."},
    {".......",
     ".......",
     "#######",
     "#######",
     "#######",
     ".......",
     "......."},
    {"..###..",
     "..###..",
     "..###..",
     "..###..",
     "..###..",
     "..###..",
     "..###.."},
    {"#######",
     "#######",
     "##...##",
     "##...##",
     "##...##",
     "#######",
     "#######"},
}};

constexpr int kCell = 30;

// Every picture is plain 24-bit colour: no alpha channel.
QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

void Stamp(QImage& image, int left, int top, std::span<const std::string_view> rows, QRgb ink) {
    for (std::size_t dy = 0; dy < rows.size(); ++dy) {
        for (std::size_t dx = 0; dx < rows[dy].size(); ++dx) {
            if (rows[dy][dx] == '#') {
                image.setPixel(left + static_cast<int>(dx), top + static_cast<int>(dy), ink);
            }
        }
    }
}

void VerticalLine(QImage& image, int x, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
        image.setPixel(x, y, colour);
    }
}

void HorizontalLine(QImage& image, int y, int left, int right, QRgb colour) {
    for (int x = left; x <= right; ++x) {
        image.setPixel(x, y, colour);
    }
}

}  // namespace

QImage DrawBoardImage() {
    QImage board = WhiteImage(270, 270);
    // Thin lines separate the cells inside a box; each box edge gets a 2-pixel
    // line. Every cell keeps the 24 x 24 square from (30c + 2, 30r + 2) white,
    // so a sprite copied to a cell origin never covers a line.
    constexpr std::array kLines = {0, 1, 30, 60, 89, 90, 120, 150, 179, 180, 210, 240, 268, 269};
    for (const int at : kLines) {
        VerticalLine(board, at, kBlack);
        HorizontalLine(board, at, 0, board.width() - 1, kBlack);
    }
    return board;
}

QImage DrawSpriteSheet() {
    QImage sheet = WhiteImage(3 * kCell, 10 * kCell);
    constexpr std::array<QRgb, 3> kColumnColour = {kBlack, kRed, kGreen};
    for (int column = 0; column < 3; ++column) {
        const int left = kCell * column;
        const int right = left + kCell - 1;
        const QRgb colour = kColumnColour[static_cast<std::size_t>(column)];
        VerticalLine(sheet, left, colour);
        VerticalLine(sheet, right, colour);
        // The first cell is closed at the top by y = 0; every cell, the first
        // included, is closed at the bottom by its own last row.
        HorizontalLine(sheet, 0, left, right, colour);
        for (int cell = 0; cell < 10; ++cell) {
            HorizontalLine(sheet, kCell * cell + kCell - 1, left, right, colour);
        }
    }
    // A digit of width w sits at x = 11 + (8 - w) / 2 of its cell and y = 9..19,
    // which puts it in the middle of the white square of a board cell.
    for (std::size_t digit = 0; digit < kDigits.size(); ++digit) {
        const int width = static_cast<int>(kDigits[digit][0].size());
        const int left = 11 + (8 - width) / 2;
        const int top = kCell * static_cast<int>(digit) + 9;
        Stamp(sheet, left, top, kDigits[digit], kBlack);
        Stamp(sheet, kCell + left, top, kDigits[digit], kRed);
    }
    for (std::size_t symbol = 0; symbol < kSymbols.size(); ++symbol) {
        Stamp(sheet, 2 * kCell + 11, kCell * static_cast<int>(symbol) + 11, kSymbols[symbol], kGreen);
    }
    return sheet;
}

QImage DrawIcon() {
    // A whole board in miniature: 2 x 2 cells, 1-pixel lines between cells,
    // 2-pixel lines around the board and between the boxes; 32 pixels exactly.
    QImage icon = WhiteImage(32, 32);
    constexpr std::array kLines = {0, 1, 4, 7, 10, 11, 14, 17, 20, 21, 24, 27, 30, 31};
    for (const int at : kLines) {
        VerticalLine(icon, at, kBlack);
        HorizontalLine(icon, at, 0, icon.width() - 1, kBlack);
    }
    return icon;
}

namespace {

// Line widths and cell size of an icon's board: 2 outer + 2 box + 6 thin
// lines and 9 cells add up to the icon's size exactly. Digits are drawn at
// glyph_scale times their size, none at 0.
struct IconGrid {
    int outer, box, thin, cell, glyph_scale;
};

// The givens shown from 128 pixels on: row, column, digit; symmetric under a
// half turn, one to a box, as in a puzzle the window makes.
struct IconGiven {
    int row, column, digit;
};
constexpr std::array<IconGiven, 9> kIconGivens = {{{0, 1, 3},
                                                   {1, 4, 8},
                                                   {2, 7, 1},
                                                   {4, 0, 6},
                                                   {4, 4, 5},
                                                   {4, 8, 4},
                                                   {6, 1, 9},
                                                   {7, 4, 2},
                                                   {8, 7, 7}}};

QImage DrawIconGrid(int size, const IconGrid& grid) {
    QImage icon = WhiteImage(size, size);
    // cell_start[i]: the first pixel of row or column i, after its line.
    std::array<int, 9> cell_start{};
    int at = 0;
    const auto line = [&icon, &at](int width) {
        for (int i = 0; i < width; ++i, ++at) {
            VerticalLine(icon, at, kBlack);
            HorizontalLine(icon, at, 0, icon.width() - 1, kBlack);
        }
    };
    line(grid.outer);
    for (std::size_t i = 0; i < cell_start.size(); ++i) {
        cell_start[i] = at;
        at += grid.cell;
        line(i == 8 ? grid.outer : i % 3 == 2 ? grid.box : grid.thin);
    }
    if (grid.glyph_scale == 0) {
        return icon;
    }
    const int scale = grid.glyph_scale;
    for (const IconGiven& given : kIconGivens) {
        const DigitRows& rows = kDigits[static_cast<std::size_t>(given.digit - 1)];
        const int width = static_cast<int>(rows[0].size()) * scale;
        const int height = static_cast<int>(kDigitHeight) * scale;
        const int left = cell_start[static_cast<std::size_t>(given.column)] + (grid.cell - width) / 2;
        const int top = cell_start[static_cast<std::size_t>(given.row)] + (grid.cell - height) / 2;
        for (int dy = 0; dy < height; ++dy) {
            for (int dx = 0; dx < width; ++dx) {
                if (rows[static_cast<std::size_t>(dy / scale)][static_cast<std::size_t>(dx / scale)] == '#') {
                    icon.setPixel(left + dx, top + dy, kRed);
                }
            }
        }
    }
    return icon;
}

}  // namespace

QImage DrawAppIcon(int size) {
    switch (size) {
        case 16: {
            // Three boxes of 4 pixels between four 1-pixel lines.
            QImage icon = WhiteImage(16, 16);
            for (const int at : {0, 5, 10, 15}) {
                VerticalLine(icon, at, kBlack);
                HorizontalLine(icon, at, 0, icon.width() - 1, kBlack);
            }
            return icon;
        }
        case 32:
            return DrawIcon();
        case 48:
            return DrawIconGrid(48, {1, 2, 1, 4, 0});
        case 64:
            return DrawIconGrid(64, {4, 4, 2, 4, 0});
        case 128:
            return DrawIconGrid(128, {4, 3, 1, 12, 1});
        case 256:
            return DrawIconGrid(256, {8, 6, 2, 24, 2});
        default:
            return QImage();
    }
}

}  // namespace millet::assets
