// SPDX-License-Identifier: MIT
// Drawing the sheet with QPdfWriter. Lengths are worked out in millimetres
// and turned into the writer's device pixels at the last moment.
#include "cli/pdf_sheet.h"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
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

// The sheet's own words and font, one table per language. Patterns hold
// %1, %2, ... for QString::arg.
struct SheetTexts {
    const char* font;         // the face of captions and steps
    const char* puzzles;      // the heading of the puzzle pages
    const char* solutions;    // the heading of the solution pages
    const char* caption;      // under a puzzle; %1: number, %2: level
    const char* solutionCaption;  // under a solution; %1: number, %2: level, %3: seed
    const char* explanation;  // the heading of a puzzle's steps; %1: number, %2: level, %3: continued or nothing
    const char* continued;    // in the heading of a page that goes on
    const char* widestLabel;  // the widest step label of a page, for its column
};

constexpr SheetTexts kSheetJapanese = {
    .font = "IPAGothic",
    .puzzles = "問題",
    .solutions = "解答",
    .caption = "%1.  %2",
    .solutionCaption = "%1.  %2、シード %3",
    .explanation = "問題 %1 の解説（%2%3）",
    .continued = "、続き",
    .widestLabel = "手順 88：",
};

constexpr SheetTexts kSheetEnglish = {
    .font = "DejaVu Sans",
    .puzzles = "Puzzles",
    .solutions = "Solutions",
    .caption = "%1.  %2",
    .solutionCaption = "%1.  %2, seed %3",
    .explanation = "Explanation of puzzle %1 (%2%3)",
    .continued = ", continued",
    .widestLabel = "Step 88:",
};

const SheetTexts& SheetTextsFor(Language language) {
    return language == Language::English ? kSheetEnglish : kSheetJapanese;
}

QString Q(const char* text) { return QString::fromUtf8(text); }

// The explanation pages: a smaller grid at the top left of the first, and the
// steps beside and below it, then on pages of their own, in the largest of
// these sizes that takes no more pages than the smallest. Below 9.5 points a
// pupil's eyes tire.
constexpr double kExplainGridMm = 63.0;
constexpr double kStepGapMm = 1.0;          // between two steps of the list
constexpr double kLineSpacing = 1.25;       // a line's height, in the font's heights
constexpr double kStepSizesPt[] = {10.5, 10.0, 9.5};

class SheetPainter {
public:
    SheetPainter(QPdfWriter& writer, QPainter& painter, Language language)
        : writer(writer), painter(painter), language(language), texts(SheetTextsFor(language)) {
        dotsPerMm = writer.resolution() / 25.4;
    }

    double Px(double mm) const { return mm * dotsPerMm; }

    // Captions and steps: in Japanese with the Japanese font, in English with
    // the font the digits use.
    QFont TextFont(double points, bool bold = false) const {
        QFont font(Q(texts.font));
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
        DrawGrid(left, top + Px(kCaptionMm), Px(kGridMm), digits, givens, nullptr, 15);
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
        DrawGrid(0, Px(kHeadingMm), Px(kExplainGridMm), explanation.result, &explanation.puzzle, &numbers, 13);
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
        labelWidth = metrics->horizontalAdvance(Q(texts.widestLabel)) + Px(1.5);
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
        numberFont.setPointSizeF(5);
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
                painter.drawText(numbered ? box.adjusted(cell * 0.3, cell * 0.2, 0, 0) : box, Qt::AlignCenter,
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
    const SheetTexts& texts;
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

void SetUpWriter(QPdfWriter& writer) {
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    writer.setResolution(600);
    writer.setTitle(QStringLiteral("millet-gen puzzles"));
    writer.setCreator(QStringLiteral("millet-gen"));
}

// The puzzle pages, the solution pages and the explanation pages. `goOn` is
// asked before each puzzle and each explanation; once it says false the
// drawing ends, and so does this with false.
bool DrawPages(QPdfWriter& writer, QPainter& painter, Level level, std::span<const PuzzleRecord> records,
               Language language, std::span<const explain::Explanation> explanations,
               const std::function<bool()>& goOn) {
    SheetPainter sheet(writer, painter, language);
    const SheetTexts& texts = SheetTextsFor(language);
    const QString levelName = Q(explain::LevelName(level, language));
    // The pupil's pages give a puzzle's number and level; the seed, a long
    // number when it comes from the clock, is on the solution pages only.
    auto caption = [&](std::size_t i, bool solution) {
        if (!solution) return Q(texts.caption).arg(i + 1).arg(levelName);
        return Q(texts.solutionCaption).arg(i + 1).arg(levelName).arg(static_cast<qulonglong>(records[i].seed));
    };
    for (const bool solutions : {false, true}) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (!goOn()) return false;
            const int slot = static_cast<int>(i % kPuzzlesPerPage);
            if (slot == 0) {
                if (i != 0 || solutions) writer.newPage();
                sheet.Heading(Q(solutions ? texts.solutions : texts.puzzles));
            }
            const PuzzleRecord& record = records[i];
            if (solutions) {
                sheet.Puzzle(slot, caption(i, true), record.solution, &record.puzzle);
            } else {
                sheet.Puzzle(slot, caption(i, false), record.puzzle, nullptr);
            }
        }
    }
    for (std::size_t i = 0; i < explanations.size() && i < records.size(); ++i) {
        if (!goOn()) return false;
        writer.newPage();
        sheet.ExplanationPages(Q(texts.explanation).arg(i + 1).arg(levelName, QString()),
                               Q(texts.explanation).arg(i + 1).arg(levelName, Q(texts.continued)), explanations[i]);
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

Outcome PdfSheet::Write(Level level, std::span<const PuzzleRecord> records, Language language,
                        std::span<const explain::Explanation> explanations, const std::function<bool()>& stopped) {
    const std::string notStarted = "cannot write '" + impl->path + "': the PDF writer did not start";
    SheetDevice device(impl->file);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Outcome::Failure(notStarted);
    bool drawn = false;
    {
        QPdfWriter writer(&device);
        SetUpWriter(writer);
        QPainter painter;
        if (!painter.begin(&writer)) {
            impl->file.Discard();
            return Outcome::Failure(notStarted);
        }
        // An interrupted sheet is dropped whole, and so is one whose file
        // failed: drawing ends at the next puzzle.
        drawn = DrawPages(writer, painter, level, records, language, explanations,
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
