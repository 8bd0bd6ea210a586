// SPDX-License-Identifier: MIT
// make_assets OUTDIR: draws the board image, the sprite sheet and the window
// icon and saves them as 24-bit PNG files board.png, sprites.png and icon.png
// in OUTDIR, with the application icon at its other sizes as icon-N.png
// (N = 16, 48, 64, 128, 256). The committed pictures in assets/ are made
// with it.
#include <cstdio>
#include <string>

#include <QDir>
#include <QImage>
#include <QString>

#include "tools/asset_drawing.h"

namespace {

bool Save(const QImage& image, const QDir& dir, const char* name) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    // RGB888 makes the PNG writer store three channels and no alpha.
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "PNG")) {
        std::fprintf(stderr, "make_assets: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_assets OUTDIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists()) {
        std::fprintf(stderr, "make_assets: no such folder: %s\n", argv[1]);
        return 1;
    }
    bool ok = Save(millet::assets::DrawBoardImage(), dir, "board.png") &&
              Save(millet::assets::DrawSpriteSheet(), dir, "sprites.png") &&
              Save(millet::assets::DrawIcon(), dir, "icon.png");
    // The application icons; the one of 32 pixels is icon.png itself.
    for (const int size : millet::assets::kAppIconSizes) {
        if (ok && size != 32) {
            const std::string name = "icon-" + std::to_string(size) + ".png";
            ok = Save(millet::assets::DrawAppIcon(size), dir, name.c_str());
        }
    }
    return ok ? 0 : 1;
}
