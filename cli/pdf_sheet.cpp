// SPDX-License-Identifier: MIT
// Drawing the sheet with QPdfWriter. Lengths are worked out in millimetres
// and turned into the writer's device pixels at the last moment.
#include "cli/pdf_sheet.h"

#include <cstdio>
#include <cstdlib>

#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QSaveFile>

#include "cli/output.h"
#include "platform/file_system.h"

namespace millet::cli {
namespace {

constexpr int kColumns = 2;
constexpr int kRows = kPuzzlesPerPage / kColumns;
constexpr double kMarginMm = 15.0;
constexpr double kHeadingMm = 12.0;  // the page heading's band
constexpr double kCaptionMm = 8.0;   // a caption's band above its grid
constexpr double kGridMm = 72.0;     // side of a grid

// The sheet is drawn into a file and needs no display: the offscreen platform
// is used unless the user names another, so the tool also runs on a server,
// in a terminal without a display, or with a display that cannot be reached.
void ChooseHeadlessPlatform() {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// Qt's own remarks (a missing runtime folder, font fallbacks) are no concern
// of a command-line user: only its errors reach standard error.
void ReportQtErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "millet-gen: %s\n", message.toLocal8Bit().constData());
    }
}

class SheetPainter {
public:
    SheetPainter(QPdfWriter& writer, QPainter& painter, Language language)
        : writer(writer), painter(painter), language(language) {
        dotsPerMm = writer.resolution() / 25.4;
    }

    double Px(double mm) const { return mm * dotsPerMm; }

    // Captions: in Japanese with the Japanese font, in English with the font
    // the digits use.
    QFont TextFont(double points, bool bold = false) const {
        QFont font(language == Language::Japanese ? QStringLiteral("IPAGothic") : QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    }

    void Heading(const QString& text) {
        painter.setFont(TextFont(14, true));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, 0, writer.width(), Px(kHeadingMm)), Qt::AlignLeft | Qt::AlignTop, text);
    }

    // The grid in place `slot` (0..5, left to right, then down) of the page.
    void Puzzle(int slot, const QString& caption, const Grid& digits, const Grid* givens) {
        const double cellWidth = writer.width() / static_cast<double>(kColumns);
        const double cellHeight = (writer.height() - Px(kHeadingMm)) / kRows;
        const double left = (slot % kColumns) * cellWidth + (cellWidth - Px(kGridMm)) / 2;
        const double top = Px(kHeadingMm) + (slot / kColumns) * cellHeight;

        painter.setFont(TextFont(10));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left, top, Px(kGridMm), Px(kCaptionMm)), Qt::AlignLeft | Qt::AlignVCenter, caption);

        const double gridTop = top + Px(kCaptionMm);
        const double cell = Px(kGridMm) / kSide;
        for (int i = 0; i <= kSide; ++i) {
            const bool thick = i % 3 == 0;
            QPen pen(Qt::black);
            pen.setWidthF(Px(thick ? 0.6 : 0.2));
            pen.setCapStyle(Qt::SquareCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(left + i * cell, gridTop), QPointF(left + i * cell, gridTop + kSide * cell));
            painter.drawLine(QPointF(left, gridTop + i * cell), QPointF(left + kSide * cell, gridTop + i * cell));
        }

        QFont digitFont(QStringLiteral("DejaVu Sans"));
        digitFont.setStyleHint(QFont::SansSerif);
        digitFont.setPointSizeF(15);
        for (int c = 0; c < kSide; ++c) {
            for (int r = 0; r < kSide; ++r) {
                const Byte d = digits[c][r];
                if (d == 0) continue;
                // On the solution pages the givens stand out in bold black.
                const bool given = givens == nullptr || (*givens)[c][r] != 0;
                digitFont.setBold(given && givens != nullptr);
                painter.setFont(digitFont);
                painter.setPen(given ? QColor(Qt::black) : QColor(90, 90, 90));
                painter.drawText(QRectF(left + c * cell, gridTop + r * cell, cell, cell), Qt::AlignCenter,
                                 QString(QChar('0' + d)));
            }
        }
    }

private:
    QPdfWriter& writer;
    QPainter& painter;
    Language language;
    double dotsPerMm = 1;
};

}  // namespace

struct PdfSheet::Impl {
    int argc = 1;
    char name[16] = "millet-gen";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    std::unique_ptr<QSaveFile> file;
    std::string path;
};

PdfSheet::PdfSheet() : impl(std::make_unique<Impl>()) {}
PdfSheet::~PdfSheet() {
    impl->file.reset();  // an uncommitted save file removes its temporary file
    impl->app.reset();
}

Outcome PdfSheet::Open(const std::string& path) {
    ChooseHeadlessPlatform();
    qInstallMessageHandler(ReportQtErrors);
    if (QGuiApplication::instance() == nullptr) {
        impl->app = std::make_unique<QGuiApplication>(impl->argc, impl->argv);
    }
    impl->path = path;
    // The sheet is renamed over the target once written, which would turn a
    // pipe or a device of that name into a plain file.
    if (ExistsButIsNotAPlainFile(path)) return Outcome::Failure("cannot write '" + path + "': not a regular file");
    impl->file = std::make_unique<QSaveFile>(QString::fromStdString(path));
    if (!impl->file->open(QIODevice::WriteOnly)) {
        return Outcome::Failure("cannot write '" + path + "': " + impl->file->errorString().toStdString());
    }
    return Outcome::Success();
}

Outcome PdfSheet::Write(Level level, std::span<const PuzzleRecord> records, Language language,
                        const std::function<bool()>& stopped) {
    QSaveFile& file = *impl->file;
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
        writer.setResolution(600);
        writer.setTitle(QStringLiteral("millet-gen puzzles"));
        writer.setCreator(QStringLiteral("millet-gen"));

        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return Outcome::Failure("cannot write '" + impl->path + "': the PDF writer did not start");
        }
        SheetPainter sheet(writer, painter, language);
        const bool japanese = language == Language::Japanese;
        const QString levelName = QString::fromUtf8(LevelName(level, language));
        for (int part = 0; part < 2; ++part) {
            const bool solutions = part == 1;
            for (std::size_t i = 0; i < records.size(); ++i) {
                if (stopped()) {
                    painter.end();
                    file.cancelWriting();
                    return Outcome::Success();
                }
                const int slot = static_cast<int>(i % kPuzzlesPerPage);
                if (slot == 0) {
                    if (i != 0 || solutions) writer.newPage();
                    if (japanese) {
                        sheet.Heading(solutions ? QStringLiteral("解答") : QStringLiteral("問題"));
                    } else {
                        sheet.Heading(solutions ? QStringLiteral("Solutions") : QStringLiteral("Puzzles"));
                    }
                }
                const PuzzleRecord& record = records[i];
                const QString caption = (japanese ? QStringLiteral("%1.  %2、シード %3")
                                                   : QStringLiteral("%1.  %2, seed %3"))
                                            .arg(i + 1)
                                            .arg(levelName)
                                            .arg(static_cast<qulonglong>(record.seed));
                if (solutions) {
                    sheet.Puzzle(slot, caption, record.solution, &record.puzzle);
                } else {
                    sheet.Puzzle(slot, caption, record.puzzle, nullptr);
                }
            }
        }
        painter.end();
    }
    if (!file.commit()) {
        return Outcome::Failure("cannot write '" + impl->path + "': " + file.errorString().toStdString());
    }
    return Outcome::Success();
}

}  // namespace millet::cli
