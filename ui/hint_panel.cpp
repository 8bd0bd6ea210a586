// SPDX-License-Identifier: MIT
// The hint's panel and its marks on the board.
#include "ui/hint_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QStringList>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#include "explain/line_breaks.h"
#include "explain/words.h"
#include "texts/texts.h"
#include "ui/board_geometry.h"
#include "ui/picture_box.h"

namespace millet {
namespace {

using explain::Cell;

// The marks' colours: light tints that leave the digits under them readable,
// and pen colours apart from the keyboard frame's blue.
const QColor kShade(255, 206, 60, 90);
const QColor kRuledOut(110, 120, 140, 80);
const QColor kRuling(225, 105, 0);
const QColor kTarget(0, 150, 70);
const QColor kWrong(215, 0, 0);

QRect CellRect(const Cell& cell) { return {kCellSize * cell.first, kCellSize * cell.second, kCellSize, kCellSize}; }

QPointF Centre(const Cell& cell) {
    return {kCellSize * cell.first + kCellSize / 2.0, kCellSize * cell.second + kCellSize / 2.0};
}

// A frame `width` pixels wide, `inset` pixels inside the cell, of filled
// rectangles on whole pixels.
void Frame(QPainter& painter, const Cell& cell, int inset, int width, const QColor& colour) {
    const QRect r = CellRect(cell).adjusted(inset, inset, -inset, -inset);
    painter.fillRect(r.left(), r.top(), r.width(), width, colour);
    painter.fillRect(r.left(), r.bottom() + 1 - width, r.width(), width, colour);
    painter.fillRect(r.left(), r.top() + width, width, r.height() - 2 * width, colour);
    painter.fillRect(r.right() + 1 - width, r.top() + width, width, r.height() - 2 * width, colour);
}

// Wraps `text` in lines no wider than `width` by the explanations' rules:
// Qt's line breaking would split a number from its particle or a key's name.
QString Wrapped(const std::string& text, const QFont& font, double width) {
    const QFontMetricsF metrics(font);
    const std::u32string t = QString::fromStdString(text).toStdU32String();
    std::vector<double> widths;
    for (const char32_t c : t) widths.push_back(metrics.horizontalAdvance(QString::fromUcs4(&c, 1)));
    QStringList lines;
    for (const explain::LineSpan& line : explain::WrapLines(t, widths, width, Language::JapaneseKids)) {
        lines << QString::fromStdU32String(t.substr(line.begin, line.end - line.begin));
    }
    return lines.join(QChar('\n'));
}

// The panel's font: the window's Gothic face, larger than the captions, for
// a pupil to read.
QFont PanelFont() {
    QFont font(QStringLiteral("IPAGothic"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(16);
    return font;
}

constexpr int kGap = 8;

}  // namespace

std::vector<Cell> MarkedCells(const explain::HintMarks& marks) {
    std::vector<Cell> cells;
    const auto add = [&](const Cell& cell) {
        if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    };
    for (const explain::Unit& unit : marks.shaded) {
        for (const Cell& cell : explain::UnitCells(unit.kind, unit.index)) add(cell);
    }
    for (const Cell& cell : marks.shadedCells) add(cell);
    for (const Cell& cell : marks.digits) add(cell);
    for (const explain::Line& line : marks.lines) {
        const int dc = (line.to.first > line.from.first) - (line.to.first < line.from.first);
        const int dr = (line.to.second > line.from.second) - (line.to.second < line.from.second);
        for (Cell at = line.from;; at = {at.first + dc, at.second + dr}) {
            add(at);
            if (at == line.to) break;
        }
    }
    for (const Cell& cell : marks.ruledOut) add(cell);
    if (marks.target) add(*marks.target);
    if (marks.wrong) add(*marks.wrong);
    return cells;
}

void PaintHintMarks(QPainter& painter, const explain::HintMarks& marks) {
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Tints inside the grid lines, which stay as they are.
    const auto tint = [&](const Cell& cell, const QColor& colour) {
        painter.fillRect(CellRect(cell).adjusted(1, 1, -1, -1), colour);
    };
    for (const explain::Unit& unit : marks.shaded) {
        for (const Cell& cell : explain::UnitCells(unit.kind, unit.index)) tint(cell, kShade);
    }
    for (const Cell& cell : marks.shadedCells) tint(cell, kShade);
    for (const Cell& cell : marks.ruledOut) tint(cell, kRuledOut);

    painter.setRenderHint(QPainter::Antialiasing, true);
    constexpr double kRing = 12.5;  // the ring's radius: just inside the cell
    QPen pen(kRuling, 2.0);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const explain::Line& line : marks.lines) {
        // From the ring round the ruling digit to the far side of the unit.
        const QPointF from = Centre(line.from), to = Centre(line.to);
        const QLineF whole(from, to);
        if (whole.length() < 1) continue;
        const QPointF step = (to - from) / whole.length();
        painter.drawLine(QLineF(from + step * kRing, to + step * (kCellSize / 2.0 - 2)));
    }
    for (const Cell& cell : marks.digits) painter.drawEllipse(Centre(cell), kRing, kRing);
    painter.setRenderHint(QPainter::Antialiasing, false);

    if (marks.target) Frame(painter, *marks.target, 3, 2, kTarget);
    if (marks.wrong) Frame(painter, *marks.wrong, 3, 2, kWrong);
    painter.restore();
}

std::optional<QPoint> HintPanelPlace(QSize panel, const QRect& window, const QRect& board,
                                     const std::vector<QRect>& avoid, const QRect& screen) {
    const auto fits = [&](const QRect& r) {
        return screen.contains(r) &&
               std::none_of(avoid.begin(), avoid.end(), [&](const QRect& a) { return r.intersects(a); });
    };
    const int y = std::clamp(board.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - panel.height()));
    const int x = std::clamp(window.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - panel.width()));
    // Beside the window: right, left, below, above.
    const QPoint beside[] = {
        {window.right() + 1 + kGap, y},
        {window.left() - kGap - panel.width(), y},
        {x, window.bottom() + 1 + kGap},
        {x, window.top() - kGap - panel.height()},
    };
    for (const QPoint& at : beside) {
        const QRect r(at, panel);
        if (fits(r) && !r.intersects(window)) return at;
    }
    // Anywhere else off what it must not cover: outside the window where
    // possible, else over as little of the board as can be, and as near the
    // board as can be.
    std::optional<QPoint> best;
    double bestScore = std::numeric_limits<double>::max();
    constexpr int kStep = 4;
    for (int top = screen.top(); top + panel.height() <= screen.bottom() + 1; top += kStep) {
        for (int left = screen.left(); left + panel.width() <= screen.right() + 1; left += kStep) {
            const QRect r(QPoint(left, top), panel);
            if (!fits(r)) continue;
            const QPointF d = QPointF(r.center() - board.center());
            const QRect over = r & board;
            const double score = (r.intersects(window) ? 1e9 : 0) + 10.0 * over.width() * over.height() +
                                 std::hypot(d.x(), d.y());
            if (score < bestScore) {
                bestScore = score;
                best = r.topLeft();
            }
        }
    }
    return best;
}

HintPanel::HintPanel(QWidget* owner, PictureBox* board)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      owner(owner),
      board(board),
      label(new QLabel(this)) {
    setObjectName(QStringLiteral("hintPanel"));
    // Shown beside the window without ever taking the keyboard from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setFocusPolicy(Qt::NoFocus);
    label->setFocusPolicy(Qt::NoFocus);
    label->setFont(PanelFont());
    label->setWordWrap(false);
    label->setTextFormat(Qt::PlainText);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(colours);
    // The panel's title, as the hint's words name it, small above them.
    auto* title = new QLabel(QString::fromUtf8(TextsFor(Language::JapaneseKids).hintTitle), this);
    title->setFocusPolicy(Qt::NoFocus);
    QFont titleFont = PanelFont();
    titleFont.setPixelSize(12);
    titleFont.setBold(true);
    title->setFont(titleFont);
    QPalette titleColours = title->palette();
    titleColours.setColor(QPalette::WindowText, QColor(120, 100, 30));
    title->setPalette(titleColours);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 8);
    layout->setSpacing(2);
    layout->addWidget(title);
    layout->addWidget(label);
    setAccessibleName(QString::fromUtf8(TextsFor(Language::Japanese).hintTitle));
}

HintPanel::~HintPanel() { qApp->removeEventFilter(this); }

void HintPanel::ShowStage(const explain::HintStage& shown, const std::vector<QRect>& avoid) {
    stage = shown;
    const QPoint origin = owner->mapToGlobal(QPoint(0, 0));
    avoidOutside.clear();
    for (const QRect& r : avoid) avoidOutside.push_back(r.translated(-origin));
    board->SetOverlay([marks = shown.marks](QPainter& painter) { PaintHintMarks(painter, marks); });
    Place();
    if (!isVisible()) {
        qApp->installEventFilter(this);
        show();
    }
    raise();
}

void HintPanel::CloseHint() {
    if (!stage && !isVisible()) return;
    qApp->removeEventFilter(this);
    stage.reset();
    board->SetOverlay(nullptr);
    hide();
    emit closed();
}

void HintPanel::Place() {
    if (!stage) return;
    const QRect screen = owner->screen()->availableGeometry();
    const double widest = std::min(16 * QFontMetricsF(label->font()).horizontalAdvance(QChar(0x3042)),  // あ
                                   screen.width() - 60.0);
    label->setText(Wrapped(stage->text, label->font(), widest));
    adjustSize();

    const QPoint origin = owner->mapToGlobal(QPoint(0, 0));
    std::vector<QRect> avoid;
    for (const QRect& r : avoidOutside) avoid.push_back(r.translated(origin));
    // The board's cells on the screen, at the window's zoom.
    const int zoom = board->Scale();
    const QPoint surface = board->mapToGlobal(QPoint(board->Border(), board->Border()) * zoom);
    for (const Cell& cell : MarkedCells(stage->marks)) {
        const QRect r = CellRect(cell);
        avoid.push_back(QRect(surface + r.topLeft() * zoom, r.size() * zoom));
    }
    const QRect boardRect(board->mapToGlobal(QPoint(0, 0)), board->size());
    if (const std::optional<QPoint> at = HintPanelPlace(size(), owner->frameGeometry(), boardRect, avoid, screen)) {
        move(*at);
    } else {
        move(screen.topLeft());
    }
}

// Installed on the application while the panel shows: it follows the
// window, and goes with the next key or click in the window.
bool HintPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == owner) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
                if (isVisible()) Place();
                return false;
            case QEvent::Hide: CloseHint(); return false;
            case QEvent::WindowStateChange:
                if (owner->isMinimized()) CloseHint();
                return false;
            default: break;
        }
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool ours = widget != nullptr && (widget->window() == owner || widget->window() == this);
    if (!ours || !stage) return false;
    switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
            // H asks for the next stage; a lone modifier is no key yet.
            if ((key->key() == Qt::Key_H && held == Qt::NoModifier) || key->key() == Qt::Key_Shift ||
                key->key() == Qt::Key_Control || key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta) {
                return false;
            }
            // Escape only closes the hint: its press goes no further, so the
            // board does not take it for a key of its own. (No shortcut
            // uses it, so its ShortcutOverride is let by.)
            if (key->key() == Qt::Key_Escape && held == Qt::NoModifier) {
                if (event->type() == QEvent::ShortcutOverride) return false;
                CloseHint();
                return true;
            }
            // Any other key closes it and goes on to do what it does,
            // shortcuts included (they see only the ShortcutOverride).
            CloseHint();
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: CloseHint(); return false;
        default: return false;
    }
}

void HintPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 251, 225));
    painter.setPen(QColor(150, 130, 60));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace millet
