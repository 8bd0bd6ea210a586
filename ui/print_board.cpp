// SPDX-License-Identifier: MIT
// Printing the board. Lengths are worked out in millimetres and turned into
// the device's pixels at the last moment.
#include "ui/print_board.h"

#include <algorithm>
#include <utility>

#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>
#include <QString>

#include "board/board_state.h"
#include "explain/words.h"
#include "texts/texts.h"
#include "ui/form1.h"

namespace millet {
namespace {

constexpr double kBandMm = 16.0;    // the heading, the name and date line and the rule
constexpr double kGapMm = 6.0;      // between the band and the grid
constexpr double kDigitPointsPerMm = 15.0 / 8.0;  // a digit's size for its cell's side, as on the sheet

QString Q(const char* text) { return QString::fromUtf8(text); }

QFont Font(const char* family, double points, bool bold = false) {
    QFont font(Q(family));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace

bool PrintBoard(QPagedPaintDevice& device, const BoardState& board) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double px = device.logicalDpiX() / 25.4;  // device pixels in a millimetre
    const double width = device.width();
    const double height = device.height();
    const Texts& t = TextsFor(Language::Japanese);

    // The band: the heading at the left, the lines for the name and the
    // date at the right of it, the rule below.
    painter.setPen(Qt::black);
    painter.setFont(Font("IPAGothic", 14, true));
    painter.drawText(QRectF(0, 0, width, 7 * px), Qt::AlignLeft | Qt::AlignTop, Q(t.pupilHeading));
    const QFont small = Font("IPAGothic", 10);
    painter.setFont(small);
    const QFontMetricsF fm(small, &device);
    QPen thin(Qt::black);
    thin.setWidthF(0.25 * px);
    double right = width;
    const double lineY = 6.5 * px;
    for (const auto& [word, lineMm] : {std::pair{t.pupilDate, 35.0}, std::pair{t.pupilName, 60.0}}) {
        const double lineLeft = right - lineMm * px;
        painter.setPen(thin);
        painter.drawLine(QPointF(lineLeft, lineY), QPointF(right, lineY));
        const double wordWidth = fm.horizontalAdvance(Q(word));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(lineLeft - 1.5 * px - wordWidth, lineY - 0.8 * px), Q(word));
        right = lineLeft - 1.5 * px - wordWidth - 6 * px;
    }
    painter.drawText(QRectF(0, 8 * px, width, (kBandMm - 8) * px), Qt::AlignLeft | Qt::AlignVCenter, Q(t.rule));

    // The grid, centred across the page.
    const double top = (kBandMm + kGapMm) * px;
    const double side = std::min(width, height - top);
    const double left = (width - side) / 2;
    const double cell = side / kSide;
    for (int i = 0; i <= kSide; ++i) {
        QPen pen(Qt::black);
        pen.setWidthF((i % 3 == 0 ? 0.7 : 0.25) * px);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(left + i * cell, top), QPointF(left + i * cell, top + side));
        painter.drawLine(QPointF(left, top + i * cell), QPointF(left + side, top + i * cell));
    }
    QFont digitFont = Font("DejaVu Sans", kDigitPointsPerMm * cell / px);
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            const int d = board.boardDigits[c][r];
            const Byte given = board.boardGiven[c][r];
            if (d < 1 || d > 9 || given > 1) continue;
            digitFont.setBold(given == 1);
            painter.setFont(digitFont);
            painter.setPen(given == 1 ? QColor(Qt::black) : QColor(70, 70, 160));
            painter.drawText(QRectF(left + c * cell, top + r * cell, cell, cell), Qt::AlignCenter,
                             QString(QChar(u'0' + d)));
        }
    }
    return painter.end();
}

// Ctrl+P: the print dialog, and once it is accepted the board on its
// printer. The dialog is the platform's; tests put a chooser of their own.
void Form1::PrintBoardByKey() {
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The margins of the sheet millet-gen prints; the dialog may change them.
        printer->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    }
    if (printerChooser) {
        if (printerChooser(*printer)) PrintBoard(*printer, board);
        return;
    }
    auto* dialog = new QPrintDialog(printer.get(), this);
    dialog->setObjectName(QStringLiteral("printDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] { PrintBoard(*printer, board); });
    dialog->open();
}

}  // namespace millet
