// SPDX-License-Identifier: MIT
// The window's whole-factor zoom.
#include "ui/window_zoom.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLayout>
#include <QMainWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>

#include "ui/picture_box.h"

namespace millet {
namespace {

constexpr char kFactorKey[] = "window/scale";

QRect Scaled(const QRect& r, int f) { return {r.x() * f, r.y() * f, r.width() * f, r.height() * f}; }

// Every length of a style sheet, "12px", f times as long.
QString ScaledStyleSheet(const QString& sheet, int f) {
    static const QRegularExpression length(QStringLiteral("(\\d+)px"));
    QString out;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = length.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += sheet.mid(at, m.capturedStart() - at) + QString::number(m.captured(1).toInt() * f) + QStringLiteral("px");
        at = m.capturedEnd();
    }
    return out + sheet.mid(at);
}

QFont ScaledFont(QFont font, int f) {
    if (font.pixelSize() > 0) {
        font.setPixelSize(font.pixelSize() * f);
    } else {
        font.setPointSizeF(font.pointSizeF() * f);
    }
    return font;
}

// The remembered factor, 1 when none is (or it cannot be read).
int RememberedFactor() {
    const QString path = WindowZoom::SettingsPath();
    if (!QFileInfo(path).isFile()) return 1;
    const QSettings settings(path, QSettings::IniFormat);
    bool ok = false;
    const int f = settings.value(QString::fromLatin1(kFactorKey)).toInt(&ok);
    return ok ? std::clamp(f, 1, WindowZoom::kMaxFactor) : 1;
}

void Remember(int f) {
    const QString path = WindowZoom::SettingsPath();
    QDir().mkpath(QFileInfo(path).path());
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QString::fromLatin1(kFactorKey), f);
    settings.sync();
}

}  // namespace

QString WindowZoom::SettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/millet/millet.conf");
}

WindowZoom::WindowZoom(QMainWindow& window) : QObject(&window), window(window) {
    const auto add = [this](const char* name, QList<QKeySequence> keys, void (WindowZoom::*step)()) {
        auto* shortcut = new QShortcut(&this->window);
        shortcut->setKeys(keys);
        shortcut->setObjectName(QString::fromLatin1(name));
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, step);
    };
    // Ctrl++ is Ctrl+Shift+= on many keyboards; Ctrl+= does the same there.
    add("shortcutZoomIn", {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal}, &WindowZoom::ZoomIn);
    add("shortcutZoomOut", {Qt::CTRL | Qt::Key_Minus}, &WindowZoom::ZoomOut);
    add("shortcutZoomReset", {Qt::CTRL | Qt::Key_0}, &WindowZoom::ZoomReset);

    for (int f = RememberedFactor(); f > 1; --f) {
        if (Fits(f)) {
            Apply(f);
            break;
        }
    }
}

void WindowZoom::ZoomIn() { Change(factor + 1); }
void WindowZoom::ZoomOut() { Change(factor - 1); }
void WindowZoom::ZoomReset() { Change(1); }

bool WindowZoom::Change(int to) {
    if (to < 1 || to > kMaxFactor || to == factor || !Fits(to)) return false;
    Apply(to);
    Remember(to);
    return true;
}

// The window at factor `to`, with its frame as the window manager draws it
// now, inside the screen's room for windows.
bool WindowZoom::Fits(int to) const {
    if (to == 1) return true;
    const QScreen* screen = window.screen();
    if (screen == nullptr) return false;
    const QSize one = sizeAtOne.isValid() ? sizeAtOne : window.sizeHint();
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const QSize wanted = one * to + frame;
    const QSize room = screen->availableGeometry().size();
    return wanted.width() <= room.width() && wanted.height() <= room.height();
}

// What each control has at factor 1, taken before the first change: its
// own font, its style sheet, and for a control placed by hand in its
// parent its place and size.
void WindowZoom::CaptureOriginals() {
    sizeAtOne = window.sizeHint();
    QList<QWidget*> widgets{&window};
    widgets += window.findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        Original o;
        o.widget = w;
        o.ownFont = w->testAttribute(Qt::WA_SetFont);
        o.font = w->font();
        o.styleSheet = w->styleSheet();
        o.placed = w != &window && !w->isWindow() && !w->objectName().isEmpty() &&
                   !w->objectName().startsWith(QStringLiteral("qt_")) && w->parentWidget() != nullptr &&
                   w->parentWidget()->layout() == nullptr;
        o.geometry = w->geometry();
        o.minimum = w->minimumSize();
        o.maximum = w->maximumSize();
        if (o.ownFont || !o.styleSheet.isEmpty() || o.placed || (!w->objectName().isEmpty() && o.minimum == o.maximum)) {
            originals.push_back(o);
        }
    }
}

void WindowZoom::Apply(int to) {
    if (originals.isEmpty()) CaptureOriginals();
    // The window frame's thickness, which the change leaves as it is.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    for (const Original& o : originals) {
        QWidget* w = o.widget;
        if (w == nullptr) continue;
        if (o.ownFont) w->setFont(to == 1 ? o.font : ScaledFont(o.font, to));
        if (!o.styleSheet.isEmpty()) w->setStyleSheet(to == 1 ? o.styleSheet : ScaledStyleSheet(o.styleSheet, to));
        if (auto* box = qobject_cast<PictureBox*>(w)) {
            box->SetScale(to);
            if (o.placed) box->move(o.geometry.topLeft() * to);
            continue;
        }
        if (!w->objectName().isEmpty() && o.minimum == o.maximum) w->setFixedSize(o.minimum * to);
        if (o.placed) w->setGeometry(Scaled(o.geometry, to));
    }
    factor = to;
    if (QLayout* layout = window.layout()) {
        layout->invalidate();
        layout->activate();
    }
    // A window that grew past the screen's edge comes back inside it, frame
    // and all: its frame's corner moves.
    if (window.isVisible() && window.screen() != nullptr) {
        const QRect room = window.screen()->availableGeometry();
        const QRect now(window.frameGeometry().topLeft(), window.size() + frame);
        const int x = std::clamp(now.x(), room.left(), std::max(room.left(), room.right() + 1 - now.width()));
        const int y = std::clamp(now.y(), room.top(), std::max(room.top(), room.bottom() + 1 - now.height()));
        if (x != now.x() || y != now.y()) window.move(x, y);
    }
}

}  // namespace millet
