// SPDX-License-Identifier: MIT
// Drawing the sheet with QPdfWriter. Lengths are worked out in millimetres
// and turned into the writer's device pixels at the last moment.
#include "cli/pdf_sheet.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QStringList>

#include "cli/output.h"
#include "cli/output_file.h"
#include "explain/line_breaks.h"
#include "explain/words.h"
#include "texts/texts.h"

namespace millet::cli {
namespace {

constexpr double kMarginMm = 15.0;   // the margins of the solution-free pages of steps
constexpr double kHeadingMm = 12.0;  // the heading's band on the pages of steps
constexpr double kPupilBandMm = 16.0;  // the band of a puzzle page: heading, name and date, the rule
constexpr double kCaptionMm = 8.0;   // a caption's band above its grid
// The digits of a grid of 8 mm cells; larger cells have larger digits.
constexpr double kDigitPointsPer8Mm = 15.0;

// How the puzzles sit on a page, for each number of puzzles a page. The grid
// is as large as the page allows: each puzzle has an equal share of the page
// below the band, less a gap to its neighbours and its caption, and the grid
// is the largest square in it (six a page keep the 72 mm grids they have
// always had). A pupil writes in cells of 15 mm or more at one or two a
// page, which at two needs the page turned and narrower margins; four a
// page stand two by two, and the page's width of 210 mm leaves each grid
// 94 mm with margins a printer still prints (cells of about 10.4 mm; two
// grids of 12 mm cells would need 216 mm).
struct PageLayout {
    int perPage;
    QPageLayout::Orientation orientation;
    double marginMm;   // on every side
    int columns;       // puzzles side by side; the rest stand in rows
    double gapMm;      // at least between two grids, and below a grid
    double maxGridMm;  // the grid's side at most
};

constexpr PageLayout kLayouts[] = {
    {1, QPageLayout::Portrait, 15.0, 1, 0.0, 1000.0},
    {2, QPageLayout::Landscape, 8.0, 2, 4.0, 1000.0},
    {4, QPageLayout::Portrait, 7.0, 2, 4.0, 1000.0},
    {6, QPageLayout::Portrait, 15.0, 2, 0.0, 72.0},
};

const PageLayout& LayoutFor(int perPage) {
    for (const PageLayout& layout : kLayouts) {
        if (layout.perPage == perPage) return layout;
    }
    return LayoutFor(kPuzzlesPerPage);
}

// The sheet is drawn into a file and needs no display: the offscreen platform
// is used whatever the environment names, so the tool also runs on a server,
// in a terminal without a display, with a display that cannot be reached, or
// with QT_QPA_PLATFORM set for the desktop (wayland, xcb over ssh, a typo),
// which Qt would otherwise answer with an abort. The sheet is the same
// whatever the platform: its fonts and sizes come from the PDF writer alone.
void ChooseHeadlessPlatform() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// Qt's own remarks (a missing runtime folder, font fallbacks) are no concern
// of a command-line user: only its errors reach standard error.
void ReportQtErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "millet-gen: %s\n", message.toLocal8Bit().constData());
    }
}

QString Q(const char* text) { return QString::fromUtf8(text); }

// The explanation pages: a smaller grid at the top left of the first, and the
// steps beside and below it, then on pages of their own, in the largest of
// these sizes that takes no more pages than the smallest. Below 9.5 points a
// pupil's eyes tire.
constexpr double kExplainGridMm = 72.0;
constexpr double kStepGapMm = 1.0;          // between two steps of the list
constexpr double kLineSpacing = 1.25;       // a line's height, in the font's heights
constexpr double kStepSizesPt[] = {10.5, 10.0, 9.5};
// The step grid: each step's number in the corner of its cell, large enough
// to read, with the digit moved aside for it.
constexpr double kStepDigitPoints = 12.0;
constexpr double kStepNumberPoints = 7.5;

class SheetPainter {
public:
    SheetPainter(QPdfWriter& writer, QPainter& painter, Language language)
        : writer(writer), painter(painter), language(language), texts(TextsFor(language)) {
        dotsPerMm = writer.resolution() / 25.4;
    }

    double Px(double mm) const { return mm * dotsPerMm; }

    // Captions and steps: in Japanese with the Japanese font, in English with
    // the font the digits use.
    QFont TextFont(double points, bool bold = false) const {
        QFont font(Q(texts.sheetFont));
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

    // The top of a puzzle page: a line for the pupil's name and the date at
    // the right of the heading's line, and the rule below it.
    void PupilLines() {
        const double lineY = Px(6.5);
        QFont font = TextFont(10);
        painter.setFont(font);
        const QFontMetricsF fm(font, painter.device());
        QPen pen(Qt::black);
        pen.setWidthF(Px(0.25));
        // From the right: the date's line, its word, a gap, the name's line, its word.
        double right = writer.width();
        const Texts& words = TextsFor(language);
        for (const auto& [word, lineMm] : {std::pair{words.pupilDate, 35.0}, std::pair{words.pupilName, 60.0}}) {
            const double lineLeft = right - Px(lineMm);
            painter.setPen(pen);
            painter.drawLine(QPointF(lineLeft, lineY), QPointF(right, lineY));
            const double wordWidth = fm.horizontalAdvance(Q(word));
            painter.setPen(Qt::black);
            painter.drawText(QPointF(lineLeft - Px(1.5) - wordWidth, lineY - Px(0.8)), Q(word));
            right = lineLeft - Px(1.5) - wordWidth - Px(6);
        }
        painter.drawText(QRectF(0, Px(8), writer.width(), Px(kPupilBandMm - 8)), Qt::AlignLeft | Qt::AlignVCenter,
                         Q(words.rule));
    }

    // The grid in place `slot` (left to right, then down) of a page laid out
    // by `layout`.
    void Puzzle(const PageLayout& layout, int slot, const QString& caption, const Grid& digits, const Grid* givens) {
        const int rows = layout.perPage / layout.columns;
        const double slotWidth = writer.width() / static_cast<double>(layout.columns);
        const double slotHeight = (writer.height() - Px(kPupilBandMm)) / rows;
        const double side = std::min({Px(layout.maxGridMm), slotWidth - Px(layout.gapMm),
                                      slotHeight - Px(kCaptionMm) - Px(layout.gapMm)});
        const double left = (slot % layout.columns) * slotWidth + (slotWidth - side) / 2;
        const double top = Px(kPupilBandMm) + (slot / layout.columns) * slotHeight;

        // A caption wider than its grid (the longest seeds, six a page) is
        // set smaller until it fits, rather than cut off at the grid's edge.
        QFont font = TextFont(10);
        while (font.pointSizeF() > 6 && QFontMetricsF(font, painter.device()).horizontalAdvance(caption) > side) {
            font.setPointSizeF(font.pointSizeF() - 0.25);
        }
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left, top, side, Px(kCaptionMm)), Qt::AlignLeft | Qt::AlignVCenter, caption);
        DrawGrid(left, top + Px(kCaptionMm), side, digits, givens, nullptr, kDigitPointsPer8Mm * side / Px(72));
    }

    // One explanation: its pages, with the grid at the top left of the
    // first, each step's number small in its cell, and the steps beside and
    // below it, each step's label in a column of its own and its text
    // wrapped beside it by the rules of cli/line_breaks.h.
    void ExplanationPages(const QString& heading, const QString& continued, const explain::Explanation& explanation) {
        std::vector<ListEntry> entries;
        for (const explain::ExplainedStep& step : explanation.steps) {
            entries.push_back({QString::fromStdString(explain::StepLabel(step, language)),
                               QString::fromStdString(explain::StepBody(step, language))});
        }
        entries.push_back({QString(), QString::fromStdString(explain::EndingText(explanation, language))});

        std::array<std::array<int, kSide>, kSide> numbers{};
        for (const explain::ExplainedStep& step : explanation.steps) numbers[step.column][step.row] = step.number;

        const double smallest = kStepSizesPt[std::size(kStepSizesPt) - 1];
        const int fewest = FlowList(entries, smallest, QString());
        double points = smallest;
        for (const double size : kStepSizesPt) {
            if (FlowList(entries, size, QString()) <= fewest) {
                points = size;
                break;
            }
        }
        Heading(heading);
        DrawGrid(0, Px(kHeadingMm), Px(kExplainGridMm), explanation.result, &explanation.puzzle, &numbers,
                 kStepDigitPoints);
        FlowList(entries, points, continued);
    }

private:
    struct ListEntry {
        QString label;  // "手順 4：", or empty for the last line
        QString text;
    };

    // The list's font, the width of its label column and its line height
    // at that size.
    void SetListFont(double points) {
        painter.setFont(TextFont(points));
        painter.setPen(Qt::black);
        metrics = std::make_unique<QFontMetricsF>(painter.font(), painter.device());
        advances.clear();
        labelWidth = metrics->horizontalAdvance(Q(texts.sheetWidestLabel)) + Px(1.5);
        lineHeight = metrics->height() * kLineSpacing;
    }

    // The width of one character in the list's font, measured once.
    double Advance(char32_t c) {
        const auto found = advances.find(c);
        if (found != advances.end()) return found->second;
        const double width = metrics->horizontalAdvance(QString::fromUcs4(&c, 1));
        advances.emplace(c, width);
        return width;
    }

    // `text` in lines no wider than `width`, broken by the explanations'
    // rules (explain/line_breaks.h).
    std::vector<QString> WrapLines(const QString& text, double width) {
        const std::u32string t = text.toStdU32String();
        std::vector<double> widths(t.size());
        for (std::size_t i = 0; i < t.size(); ++i) widths[i] = Advance(t[i]);
        std::vector<QString> lines;
        for (const explain::LineSpan& line : explain::WrapLines(t, widths, width, language)) {
            lines.push_back(QString::fromStdU32String(t.substr(line.begin, line.end - line.begin)));
        }
        return lines;
    }

    // Lays the list out at `points` into the room beside and below the grid,
    // then onto pages of their own, and returns the number of pages used.
    // Draws only when `heading` is given, which then heads the pages after
    // the first.
    // A step is never split between two rooms.
    int FlowList(const std::vector<ListEntry>& entries, double points, const QString& heading) {
        const bool draw = !heading.isEmpty();
        const double gridTop = Px(kHeadingMm);
        const double gridBottom = gridTop + Px(kExplainGridMm);
        const double besideLeft = Px(kExplainGridMm) + Px(5);
        // The first page's two rooms: beside the grid and below it.
        std::vector<QRectF> rooms = {QRectF(besideLeft, gridTop, writer.width() - besideLeft, Px(kExplainGridMm)),
                                     QRectF(0, gridBottom + Px(4), writer.width(), writer.height() - gridBottom - Px(4))};
        std::size_t room = 0;
        int pages = 1;
        SetListFont(points);
        double y = rooms[0].top();
        for (const ListEntry& entry : entries) {
            std::vector<QString> lines = WrapLines(entry.text, rooms[room].width() - labelWidth);
            while (y + static_cast<double>(lines.size()) * lineHeight > rooms[room].bottom()) {
                if (++room == rooms.size()) {
                    ++pages;
                    rooms = {QRectF(0, gridTop, writer.width(), writer.height() - gridTop)};
                    room = 0;
                    if (draw) {
                        writer.newPage();
                        Heading(heading);
                        SetListFont(points);
                    }
                }
                y = rooms[room].top();
                lines = WrapLines(entry.text, rooms[room].width() - labelWidth);
                if (rooms.size() == 1) break;  // a page of its own takes the entry whatever its height
            }
            if (draw) {
                const double left = rooms[room].left();
                const double baseline = y + metrics->ascent();
                painter.drawText(QPointF(left, baseline), entry.label);
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    painter.drawText(QPointF(left + labelWidth, baseline + static_cast<double>(i) * lineHeight), lines[i]);
                }
            }
            y += static_cast<double>(lines.size()) * lineHeight + Px(kStepGapMm);
        }
        return pages;
    }

    // A grid of side `side` at (left, top). Without `givens` every digit is
    // drawn alike; with them the givens stand out in bold black. `numbers`
    // writes each step's number small in the corner of its cell.
    void DrawGrid(double left, double top, double side, const Grid& digits, const Grid* givens,
                  const std::array<std::array<int, kSide>, kSide>* numbers, double digitPoints) {
        const double cell = side / kSide;
        for (int i = 0; i <= kSide; ++i) {
            const bool thick = i % 3 == 0;
            QPen pen(Qt::black);
            pen.setWidthF(Px(thick ? 0.6 : 0.2));
            pen.setCapStyle(Qt::SquareCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(left + i * cell, top), QPointF(left + i * cell, top + kSide * cell));
            painter.drawLine(QPointF(left, top + i * cell), QPointF(left + kSide * cell, top + i * cell));
        }

        QFont digitFont(QStringLiteral("DejaVu Sans"));
        digitFont.setStyleHint(QFont::SansSerif);
        digitFont.setPointSizeF(digitPoints);
        QFont numberFont = digitFont;
        numberFont.setPointSizeF(kStepNumberPoints);
        for (int c = 0; c < kSide; ++c) {
            for (int r = 0; r < kSide; ++r) {
                const Byte d = digits[c][r];
                if (d == 0) continue;
                const QRectF box(left + c * cell, top + r * cell, cell, cell);
                const bool given = givens == nullptr || (*givens)[c][r] != 0;
                digitFont.setBold(given && givens != nullptr);
                painter.setFont(digitFont);
                painter.setPen(given ? QColor(Qt::black) : QColor(90, 90, 90));
                // A numbered digit moves aside for its number in the corner.
                const bool numbered = numbers != nullptr && (*numbers)[c][r] != 0;
                painter.drawText(numbered ? box.adjusted(cell * 0.35, cell * 0.25, 0, 0) : box, Qt::AlignCenter,
                                 QString(QChar('0' + d)));
                if (numbered) {
                    painter.setFont(numberFont);
                    painter.setPen(Qt::black);
                    painter.drawText(box.adjusted(Px(0.5), Px(0.3), 0, 0), Qt::AlignLeft | Qt::AlignTop,
                                     QString::number((*numbers)[c][r]));
                }
            }
        }
    }

    QPdfWriter& writer;
    QPainter& painter;
    Language language;
    const Texts& texts;
    double dotsPerMm = 1;
    // The list's font at its present size, and what is measured with it.
    std::unique_ptr<QFontMetricsF> metrics;
    std::unordered_map<char32_t, double> advances;
    double labelWidth = 0;
    double lineHeight = 0;
};

// The sheet's file as the PDF writer sees it: the bytes go on to the pending
// file in blocks, each write checked, so that the first one that fails (a
// full disk, a file size limit) is seen before the next puzzle is drawn and
// none, the last one included, goes unseen.
class SheetDevice : public QIODevice {
public:
    explicit SheetDevice(PendingFile& file) : file(file) {}

    bool Failed() const { return file.Error() != 0; }

    // Hands on what the block holds; false once a write has failed.
    bool Flush() {
        const bool ok = !file.Write(block).Failed();
        block.clear();
        return ok;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (Failed()) return -1;
        block.append(data, static_cast<std::size_t>(size));
        if (block.size() >= kBlock && !Flush()) return -1;
        return size;
    }

private:
    static constexpr std::size_t kBlock = 64 * 1024;
    PendingFile& file;
    std::string block;
};

// A4 in the layout's orientation and margins.
QPageLayout PageLayoutOf(QPageLayout::Orientation orientation, double marginMm) {
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(marginMm, marginMm, marginMm, marginMm),
                       QPageLayout::Millimeter);
}

void SetUpWriter(QPdfWriter& writer, const PageLayout& layout) {
    writer.setPageLayout(PageLayoutOf(layout.orientation, layout.marginMm));
    writer.setResolution(600);
    writer.setTitle(QStringLiteral("millet-gen puzzles"));
    writer.setCreator(QStringLiteral("millet-gen"));
}

// The puzzle pages, the solution pages and the explanation pages. `goOn` is
// asked before each puzzle and each explanation; once it says false the
// drawing ends, and so does this with false.
bool DrawPages(QPdfWriter& writer, QPainter& painter, const PageLayout& layout, Level level,
               std::span<const PuzzleRecord> records, Language language,
               std::span<const explain::Explanation> explanations, const std::function<bool()>& goOn) {
    SheetPainter sheet(writer, painter, language);
    const Texts& texts = TextsFor(language);
    // The level as the window's option names it.
    const QString levelName = Q(TextsFor(language).optionNames[level == Level::Easy ? 0 : 1]);
    // The pupil's pages give a puzzle's number and level; the seed, a long
    // number when it comes from the clock, is on the solution pages only.
    auto caption = [&](std::size_t i, bool solution) {
        if (!solution) return Q(texts.sheetCaption).arg(i + 1).arg(levelName);
        return Q(texts.sheetSolutionCaption).arg(i + 1).arg(levelName).arg(static_cast<qulonglong>(records[i].seed));
    };
    for (const bool solutions : {false, true}) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (!goOn()) return false;
            const int slot = static_cast<int>(i % static_cast<std::size_t>(layout.perPage));
            if (slot == 0) {
                if (i != 0 || solutions) writer.newPage();
                sheet.Heading(Q(solutions ? texts.sheetSolutions : TextsFor(language).pupilHeading));
                if (!solutions) sheet.PupilLines();
            }
            const PuzzleRecord& record = records[i];
            if (solutions) {
                sheet.Puzzle(layout, slot, caption(i, true), record.solution, &record.puzzle);
            } else {
                sheet.Puzzle(layout, slot, caption(i, false), record.puzzle, nullptr);
            }
        }
    }
    // The pages of steps stand upright with the wide margins, whatever the
    // puzzle pages' layout.
    writer.setPageLayout(PageLayoutOf(QPageLayout::Portrait, kMarginMm));
    for (std::size_t i = 0; i < explanations.size() && i < records.size(); ++i) {
        if (!goOn()) return false;
        writer.newPage();
        const QString heading = Q(texts.sheetExplanation).arg(i + 1);
        sheet.ExplanationPages(heading.arg(levelName, QString()), heading.arg(levelName, Q(texts.sheetContinued)),
                               explanations[i]);
    }
    return true;
}

}  // namespace

struct PdfSheet::Impl {
    int argc = 1;
    char name[16] = "millet-gen";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    PendingFile file;  // removed unless the sheet is finished
    std::string path;
    int perPage = kPuzzlesPerPage;
};

PdfSheet::PdfSheet() : impl(std::make_unique<Impl>()) {}
PdfSheet::~PdfSheet() {
    impl->file.Discard();
    impl->app.reset();
}

Outcome PdfSheet::Open(const std::string& path) {
    ChooseHeadlessPlatform();
    qInstallMessageHandler(ReportQtErrors);
    if (QGuiApplication::instance() == nullptr) {
        impl->app = std::make_unique<QGuiApplication>(impl->argc, impl->argv);
    }
    impl->path = path;
    std::string dir, name;
    SplitPath(path, dir, name);
    const UniqueFd folder(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) return Outcome::Failure("cannot write '" + path + "': " + std::strerror(errno));
    return impl->file.Create(folder.Get(), name, path);
}

void PdfSheet::SetPuzzlesPerPage(int perPage) { impl->perPage = LayoutFor(perPage).perPage; }

Outcome PdfSheet::Write(Level level, std::span<const PuzzleRecord> records, Language language,
                        std::span<const explain::Explanation> explanations, const std::function<bool()>& stopped) {
    const std::string notStarted = "cannot write '" + impl->path + "': the PDF writer did not start";
    SheetDevice device(impl->file);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Outcome::Failure(notStarted);
    bool drawn = false;
    {
        const PageLayout& layout = LayoutFor(impl->perPage);
        QPdfWriter writer(&device);
        SetUpWriter(writer, layout);
        QPainter painter;
        if (!painter.begin(&writer)) {
            impl->file.Discard();
            return Outcome::Failure(notStarted);
        }
        // An interrupted sheet is dropped whole, and so is one whose file
        // failed: drawing ends at the next puzzle.
        drawn = DrawPages(writer, painter, layout, level, records, language, explanations,
                          [&] { return !device.Failed() && !stopped(); });
        painter.end();
    }
    // The last block, which holds the document's end.
    if (drawn && device.Flush()) {
        device.close();
        return impl->file.Commit(true);
    }
    // Ended early: by a failed write, which is reported, or by the caller's
    // stop. Nothing is put at the path.
    const int error = impl->file.Error();
    impl->file.Discard();
    if (error == 0) return Outcome::Success();
    return Outcome::Failure("cannot write '" + impl->path + "': " + std::strerror(error));
}

}  // namespace millet::cli
