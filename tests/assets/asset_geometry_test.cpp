// SPDX-License-Identifier: MIT
// The committed pictures in assets/ against the geometry the window relies on:
// line positions and widths of the board, the white 24 x 24 squares that the
// sprites are copied into, the frames and glyphs of the sprite sheet and the
// sprite rectangles cut from it, the grids of the application icon at each
// of its sizes. The expected geometry is written out here
// from the layout of the board and the sheet, not taken from the drawing code;
// the last test checks that the drawing code still makes the committed files.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/asset_drawing.h"

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 128, 0);
constexpr std::array<QRgb, 3> kColumnColour = {kBlack, kRed, kGreen};

std::string Name(QRgb colour) {
    char text[32];
    std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", qRed(colour), qGreen(colour), qBlue(colour));
    return text;
}

QImage LoadRaw(const char* file) {
    return QImage(QStringLiteral(MILLET_ASSETS_DIR "/") + QString::fromLatin1(file));
}

QImage Load(const char* file) { return LoadRaw(file).convertToFormat(QImage::Format_RGB32); }

const QImage& Board() {
    static const QImage image = Load("board.png");
    return image;
}
const QImage& Sheet() {
    static const QImage image = Load("sprites.png");
    return image;
}

// Board lines: 1 pixel at the thin positions, 2 pixels from each thick start.
bool IsBoardLine(int at) {
    constexpr std::array kThin = {30, 60, 120, 150, 210, 240};
    constexpr std::array kThickStart = {0, 89, 179, 268};
    return std::find(kThin.begin(), kThin.end(), at) != kThin.end() ||
           std::any_of(kThickStart.begin(), kThickStart.end(),
                       [at](int start) { return at == start || at == start + 1; });
}

// Sprite sheet frames: x = 0 and 29 of each column, y = 0 and 30k + 29.
bool IsSheetFrame(int x, int y) {
    const int inColumn = x % 30;
    return inColumn == 0 || inColumn == 29 || y == 0 || y % 30 == 29;
}

// The ink of one sprite sheet cell: its pixels off the frame lines that are
// not white, in coordinates relative to the cell's top-left corner.
struct Glyph {
    std::set<std::pair<int, int>> pixels;
    std::set<QRgb> colours;
    int left = 1000, right = -1, top = 1000, bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    bool Has(int dx, int dy) const { return pixels.count({dx, dy}) != 0; }
};

Glyph InkOf(const QImage& sheet, int column, int cell) {
    Glyph glyph;
    for (int dy = 0; dy < 30; ++dy) {
        for (int dx = 0; dx < 30; ++dx) {
            const int x = 30 * column + dx;
            const int y = 30 * cell + dy;
            const QRgb colour = sheet.pixel(x, y);
            if (IsSheetFrame(x, y) || colour == kWhite) {
                continue;
            }
            glyph.pixels.insert({dx, dy});
            glyph.colours.insert(colour);
            glyph.left = std::min(glyph.left, dx);
            glyph.right = std::max(glyph.right, dx);
            glyph.top = std::min(glyph.top, dy);
            glyph.bottom = std::max(glyph.bottom, dy);
        }
    }
    return glyph;
}

// The pixels of a rectangle that are not white, relative to the rectangle.
std::set<std::pair<int, int>> InkIn(const QImage& image, int x0, int y0, int width, int height,
                                    std::set<QRgb>* colours = nullptr) {
    std::set<std::pair<int, int>> ink;
    for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < width; ++dx) {
            const QRgb colour = image.pixel(x0 + dx, y0 + dy);
            if (colour != kWhite) {
                ink.insert({dx, dy});
                if (colours != nullptr) {
                    colours->insert(colour);
                }
            }
        }
    }
    return ink;
}

std::set<std::pair<int, int>> Shifted(const std::set<std::pair<int, int>>& pixels, int dx, int dy) {
    std::set<std::pair<int, int>> out;
    for (const auto& [x, y] : pixels) {
        out.insert({x + dx, y + dy});
    }
    return out;
}

// Counts the pixels that differ from expected(x, y) and names the first few.
template <typename Expected>
::testing::AssertionResult EveryPixelIs(const QImage& image, Expected expected) {
    int wrong = 0;
    std::string first;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb want = expected(x, y);
            const QRgb got = image.pixel(x, y);
            if (got != want && ++wrong <= 5) {
                first += " (" + std::to_string(x) + "," + std::to_string(y) + ") is " + Name(got) +
                         " not " + Name(want) + ";";
            }
        }
    }
    if (wrong == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << wrong << " wrong pixels:" << first;
}

TEST(AssetFiles, HaveTheirSizesAndNoAlphaChannel) {
    struct Case {
        const char* file;
        int width, height;
    };
    for (const Case& c : {Case{"board.png", 270, 270}, Case{"sprites.png", 90, 300},
                          Case{"icon.png", 32, 32}, Case{"icon-16.png", 16, 16},
                          Case{"icon-48.png", 48, 48}, Case{"icon-64.png", 64, 64},
                          Case{"icon-128.png", 128, 128}, Case{"icon-256.png", 256, 256}}) {
        SCOPED_TRACE(c.file);
        const QImage image = LoadRaw(c.file);
        ASSERT_FALSE(image.isNull()) << "cannot load " << MILLET_ASSETS_DIR << "/" << c.file;
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        EXPECT_FALSE(image.hasAlphaChannel());
    }
}

TEST(BoardImage, IsBlackOnEveryLinePixelAndWhiteEverywhereElse) {
    ASSERT_EQ(Board().size(), QSize(270, 270));
    EXPECT_TRUE(EveryPixelIs(Board(), [](int x, int y) {
        return IsBoardLine(x) || IsBoardLine(y) ? kBlack : kWhite;
    }));
}

TEST(BoardImage, EveryCellSquareIsWhiteAndTouchesNoLine) {
    ASSERT_EQ(Board().size(), QSize(270, 270));
    for (int column = 0; column < 9; ++column) {
        for (int row = 0; row < 9; ++row) {
            SCOPED_TRACE("cell " + std::to_string(column) + "," + std::to_string(row));
            const int x0 = 30 * column + 2;
            const int y0 = 30 * row + 2;
            for (int i = 0; i < 24; ++i) {
                EXPECT_FALSE(IsBoardLine(x0 + i)) << "line at x = " << x0 + i;
                EXPECT_FALSE(IsBoardLine(y0 + i)) << "line at y = " << y0 + i;
            }
            EXPECT_TRUE(InkIn(Board(), x0, y0, 24, 24).empty());
            // The cell's own lines are still there around the square.
            EXPECT_EQ(Board().pixel(x0 - 2, y0 + 12), kBlack);
            EXPECT_EQ(Board().pixel(x0 + 12, y0 - 2), kBlack);
        }
    }
}

TEST(SpriteSheet, FrameLinesCarryTheirColumnsColour) {
    ASSERT_EQ(Sheet().size(), QSize(90, 300));
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE("column " + std::to_string(column));
        const QRgb colour = kColumnColour[static_cast<std::size_t>(column)];
        const int left = 30 * column;
        int wrong = 0;
        for (int y = 0; y < 300; ++y) {
            wrong += Sheet().pixel(left, y) != colour;
            wrong += Sheet().pixel(left + 29, y) != colour;
        }
        std::vector<int> rows = {0};
        for (int k = 0; k < 10; ++k) {
            rows.push_back(30 * k + 29);
        }
        for (const int y : rows) {
            for (int x = left; x < left + 30; ++x) {
                wrong += Sheet().pixel(x, y) != colour;
            }
        }
        EXPECT_EQ(wrong, 0) << "frame pixels not " << Name(colour);
    }
}

TEST(SpriteSheet, DigitGlyphsAreInsideTheirBoxSizedAndColoured) {
    ASSERT_EQ(Sheet().size(), QSize(90, 300));
    for (int column = 0; column < 2; ++column) {
        for (int digit = 1; digit <= 9; ++digit) {
            SCOPED_TRACE("column " + std::to_string(column) + " digit " + std::to_string(digit));
            const Glyph glyph = InkOf(Sheet(), column, digit - 1);
            ASSERT_FALSE(glyph.pixels.empty());
            EXPECT_EQ(glyph.colours, std::set<QRgb>{kColumnColour[static_cast<std::size_t>(column)]});
            EXPECT_GE(glyph.left, 10);
            EXPECT_LE(glyph.right, 17);
            EXPECT_GE(glyph.top, 8);
            EXPECT_LE(glyph.bottom, 19);
            EXPECT_GE(glyph.Width(), 5);
            EXPECT_LE(glyph.Width(), 7);
            EXPECT_EQ(glyph.Height(), 11);
        }
    }
}

TEST(SpriteSheet, RedDigitsHaveTheShapesOfTheBlackOnes) {
    for (int digit = 1; digit <= 9; ++digit) {
        SCOPED_TRACE("digit " + std::to_string(digit));
        EXPECT_EQ(InkOf(Sheet(), 1, digit - 1).pixels, InkOf(Sheet(), 0, digit - 1).pixels);
    }
}

TEST(SpriteSheet, NineDigitsAreDistinct) {
    for (int a = 1; a <= 9; ++a) {
        for (int b = a + 1; b <= 9; ++b) {
            EXPECT_NE(InkOf(Sheet(), 0, a - 1).pixels, InkOf(Sheet(), 0, b - 1).pixels)
                << "digits " << a << " and " << b;
        }
    }
}

TEST(SpriteSheet, EmptyCellsHoldNothingButTheirFrame) {
    ASSERT_EQ(Sheet().size(), QSize(90, 300));
    const std::vector<std::pair<int, int>> empty = {{0, 9}, {1, 9}, {2, 4}, {2, 5},
                                                    {2, 6}, {2, 7}, {2, 8}, {2, 9}};
    for (const auto& [column, cell] : empty) {
        EXPECT_TRUE(InkOf(Sheet(), column, cell).pixels.empty())
            << "column " << column << " cell " << cell;
    }
}

TEST(SpriteSheet, SymbolColumnHoldsCircleBarsAndSquare) {
    ASSERT_EQ(Sheet().size(), QSize(90, 300));
    std::array<Glyph, 4> symbols;
    for (int cell = 0; cell < 4; ++cell) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        symbols[static_cast<std::size_t>(cell)] = InkOf(Sheet(), 2, cell);
        const Glyph& symbol = symbols[static_cast<std::size_t>(cell)];
        ASSERT_FALSE(symbol.pixels.empty());
        EXPECT_EQ(symbol.colours, std::set<QRgb>{kGreen});
        // Small: well inside the cell, clear of its frame.
        EXPECT_GE(symbol.left, 2);
        EXPECT_LE(symbol.right, 25);
        EXPECT_GE(symbol.top, 2);
        EXPECT_LE(symbol.bottom, 25);
    }
    const auto corners_inked = [](const Glyph& g) {
        return g.Has(g.left, g.top) && g.Has(g.right, g.top) && g.Has(g.left, g.bottom) &&
               g.Has(g.right, g.bottom);
    };
    const auto centre_inked = [](const Glyph& g) {
        return g.Has((g.left + g.right) / 2, (g.top + g.bottom) / 2);
    };
    const auto solid = [](const Glyph& g) {
        return g.pixels.size() == static_cast<std::size_t>(g.Width() * g.Height());
    };
    const Glyph& circle = symbols[0];
    EXPECT_EQ(circle.Width(), circle.Height());
    EXPECT_FALSE(corners_inked(circle));
    EXPECT_FALSE(centre_inked(circle));
    const Glyph& horizontal = symbols[1];
    EXPECT_GT(horizontal.Width(), horizontal.Height());
    EXPECT_TRUE(solid(horizontal));
    const Glyph& vertical = symbols[2];
    EXPECT_GT(vertical.Height(), vertical.Width());
    EXPECT_TRUE(solid(vertical));
    const Glyph& square = symbols[3];
    EXPECT_EQ(square.Width(), square.Height());
    EXPECT_TRUE(corners_inked(square));
    EXPECT_FALSE(centre_inked(square));
}

// The 24 x 24 entry and given sprites hold their whole digit and no frame.
TEST(SpriteRectangles, DigitSpritesHoldTheWholeGlyphAndNoFrame) {
    ASSERT_EQ(Sheet().size(), QSize(90, 300));
    for (int column = 0; column < 2; ++column) {
        for (int digit = 1; digit <= 9; ++digit) {
            SCOPED_TRACE("column " + std::to_string(column) + " digit " + std::to_string(digit));
            const int x0 = 30 * column + 2;
            const int y0 = 30 * (digit - 1) + 2;
            for (int i = 0; i < 24; ++i) {
                EXPECT_FALSE(IsSheetFrame(x0 + i, y0)) << "frame at x = " << x0 + i;
                EXPECT_FALSE(IsSheetFrame(x0, y0 + i)) << "frame at y = " << y0 + i;
            }
            std::set<QRgb> colours;
            const auto ink = InkIn(Sheet(), x0, y0, 24, 24, &colours);
            EXPECT_EQ(ink, Shifted(InkOf(Sheet(), column, digit - 1).pixels, -2, -2));
            EXPECT_EQ(colours, std::set<QRgb>{kColumnColour[static_cast<std::size_t>(column)]});
        }
    }
}

TEST(SpriteRectangles, BlankSpriteIsPureWhite) {
    ASSERT_EQ(Sheet().size(), QSize(90, 300));
    EXPECT_TRUE(InkIn(Sheet(), 2, 270, 24, 24).empty());
}

// The palette shows column 1 from its top; highlighting digit d copies the
// 26 x 26 square of the black digit over it. The red frame of the palette
// cell must stay whole around the black digit, and no red may remain inside.
TEST(SpriteRectangles, PaletteHighlightKeepsTheRedFrameAroundABlackDigit) {
    ASSERT_EQ(Sheet().size(), QSize(90, 300));
    const QImage palette = Sheet().copy(30, 0, 30, 270);
    for (int digit = 1; digit <= 9; ++digit) {
        SCOPED_TRACE("digit " + std::to_string(digit));
        const int x0 = 2;
        const int y0 = 30 * (digit - 1) + 2;
        QImage highlighted = palette;
        for (int dy = 0; dy < 26; ++dy) {
            for (int dx = 0; dx < 26; ++dx) {
                highlighted.setPixel(x0 + dx, y0 + dy, Sheet().pixel(x0 + dx, y0 + dy));
            }
        }
        const int top = 30 * (digit - 1);
        int frame_not_red = 0;
        for (int i = 0; i < 30; ++i) {
            frame_not_red += highlighted.pixel(0, top + i) != kRed;
            frame_not_red += highlighted.pixel(29, top + i) != kRed;
            frame_not_red += highlighted.pixel(i, top + 29) != kRed;
            frame_not_red += highlighted.pixel(i, top == 0 ? 0 : top - 1) != kRed;
        }
        EXPECT_EQ(frame_not_red, 0);
        std::set<QRgb> colours;
        const auto ink = InkIn(highlighted, x0, y0, 26, 26, &colours);
        EXPECT_EQ(ink, Shifted(InkOf(Sheet(), 0, digit - 1).pixels, -2, -2));
        EXPECT_EQ(colours, std::set<QRgb>{kBlack});
    }
}

TEST(Icon, IsABlackGridOnWhite) {
    const QImage icon = Load("icon.png");
    ASSERT_EQ(icon.size(), QSize(32, 32));
    int black = 0, white = 0, other = 0;
    int full_rows = 0, full_columns = 0;
    for (int i = 0; i < 32; ++i) {
        bool row_black = true, column_black = true;
        for (int j = 0; j < 32; ++j) {
            const QRgb colour = icon.pixel(j, i);
            black += colour == kBlack;
            white += colour == kWhite;
            other += colour != kBlack && colour != kWhite;
            row_black = row_black && colour == kBlack;
            column_black = column_black && icon.pixel(i, j) == kBlack;
        }
        full_rows += row_black;
        full_columns += column_black;
    }
    EXPECT_EQ(other, 0);
    EXPECT_GT(white, 0);
    EXPECT_GE(full_rows, 4) << "no grid of horizontal lines";
    EXPECT_GE(full_columns, 4) << "no grid of vertical lines";
    // The lines and nothing else: every black pixel is on a full row or
    // column, and the cells between them are white.
    EXPECT_EQ(black, 32 * full_rows + 32 * full_columns - full_rows * full_columns) << "black outside the lines";
    EXPECT_EQ(white, (32 - full_rows) * (32 - full_columns));
}

// The committed file of the application icon at a size: icon.png at 32.
std::string AppIconFile(int size) {
    return size == 32 ? std::string("icon.png") : "icon-" + std::to_string(size) + ".png";
}

// The rows of an icon that are black from edge to edge, as runs: the first
// row and the length of each run.
std::vector<std::pair<int, int>> FullBlackRowRuns(const QImage& icon) {
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < icon.height(); ++y) {
        bool black = true;
        for (int x = 0; x < icon.width() && black; ++x) {
            black = icon.pixel(x, y) == kBlack;
        }
        if (!black) {
            continue;
        }
        if (!runs.empty() && runs.back().first + runs.back().second == y) {
            ++runs.back().second;
        } else {
            runs.push_back({y, 1});
        }
    }
    return runs;
}

// Each size is drawn for itself, not scaled: only pure black, white and the
// givens' red, lines on whole pixels from edge to edge, and the cells
// between the lines all of one height, so that no size looks blurred.
TEST(AppIcon, EverySizeIsASharpGridOfEqualCells) {
    for (const int size : millet::assets::kAppIconSizes) {
        SCOPED_TRACE("size " + std::to_string(size));
        const QImage icon = Load(AppIconFile(size).c_str());
        ASSERT_EQ(icon.size(), QSize(size, size));
        std::set<QRgb> colours;
        InkIn(icon, 0, 0, size, size, &colours);
        const std::set<QRgb> allowed =
            size >= 128 ? std::set<QRgb>{kBlack, kRed} : std::set<QRgb>{kBlack};
        EXPECT_EQ(colours, allowed);

        const auto runs = FullBlackRowRuns(icon);
        // Lines around the board and between the boxes, and between the
        // cells from 32 pixels on.
        ASSERT_EQ(runs.size(), size == 16 ? 4u : 10u);
        EXPECT_EQ(runs.front().first, 0);
        EXPECT_EQ(runs.back().first + runs.back().second, size);
        std::set<int> gaps;
        for (std::size_t i = 1; i < runs.size(); ++i) {
            gaps.insert(runs[i].first - (runs[i - 1].first + runs[i - 1].second));
        }
        EXPECT_EQ(gaps.size(), 1u) << "cells of different heights";
        // The box lines are wider than the lines between cells.
        if (runs.size() == 10) {
            EXPECT_GT(runs[3].second, runs[1].second);
            EXPECT_GT(runs[6].second, runs[2].second);
        }
        // The columns are laid out as the rows.
        QImage transposed(size, size, QImage::Format_RGB32);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                transposed.setPixel(y, x, icon.pixel(x, y));
            }
        }
        EXPECT_EQ(FullBlackRowRuns(transposed), runs);
    }
}

TEST(AppIcon, IsTheWindowIconAtItsSizeAndNothingAtOthers) {
    EXPECT_EQ(millet::assets::DrawAppIcon(32), millet::assets::DrawIcon());
    EXPECT_TRUE(millet::assets::DrawAppIcon(24).isNull());
}

TEST(AssetDrawing, ReproducesTheCommittedImagesExactly) {
    struct Case {
        std::string file;
        std::function<QImage()> draw;
    };
    std::vector<Case> cases = {Case{"board.png", millet::assets::DrawBoardImage},
                               Case{"sprites.png", millet::assets::DrawSpriteSheet},
                               Case{"icon.png", millet::assets::DrawIcon}};
    for (const int size : millet::assets::kAppIconSizes) {
        if (size != 32) {
            cases.push_back({AppIconFile(size), [size] { return millet::assets::DrawAppIcon(size); }});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QImage committed = Load(c.file.c_str());
        const QImage drawn = c.draw().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(drawn.size(), committed.size());
        EXPECT_TRUE(EveryPixelIs(committed, [&drawn](int x, int y) { return drawn.pixel(x, y); }))
            << "run make_assets on assets/ again";
    }
}

}  // namespace
