// SPDX-License-Identifier: MIT
// The picture box widget.
#include "ui/picture_box.h"

#include <cmath>
#include <utility>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

namespace millet {

PictureBox::PictureBox(const QImage& backgroundPicture, int borderWidth, QWidget* parent)
    : QWidget(parent),
      background(backgroundPicture.convertToFormat(QImage::Format_RGB32)),
      surface(background),
      border(borderWidth) {
    // Every pixel comes from the surface or the border, so Qt need not erase
    // first, and a move or a resize never invalidates what is already shown.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(background.width() + 2 * border, background.height() + 2 * border);
}

void PictureBox::Refresh() { update(); }

void PictureBox::SetScale(int factor) {
    if (factor < 1 || factor == scale) return;
    scale = factor;
    setFixedSize((background.width() + 2 * border) * scale, (background.height() + 2 * border) * scale);
    update();
}

void PictureBox::ClearToBackground() {
    surface = background;
    update();
}

void PictureBox::SetKeyboardFrame(const QRect& rect) {
    if (rect == keyboardFrame) return;
    keyboardFrame = rect;
    update();
}

void PictureBox::SetOverlay(Overlay paint) {
    if (!paint && !overlay) return;
    overlay = std::move(paint);
    update();
}

bool PictureBox::KeyboardFrameShown() const {
    return !keyboardFrame.isEmpty() && lastInputWasKey && (hasFocus() || frameHeld);
}

void PictureBox::HoldKeyboardFrame(bool hold) {
    if (hold == frameHeld) return;
    frameHeld = hold;
    if (!keyboardFrame.isEmpty()) update();
}

void PictureBox::SetLastInputWasKey(bool key) {
    if (key == lastInputWasKey) return;
    lastInputWasKey = key;
    if (!keyboardFrame.isEmpty()) update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // On a scaled screen each surface pixel becomes a block of whole device
    // pixels, copied, never blended with its neighbours.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Zoomed, the whole box is drawn in surface pixels, each a block of
    // scale x scale.
    const QRect asked = scale == 1 ? event->rect() : QRect(0, 0, width() / scale, height() / scale);
    if (scale != 1) painter.scale(scale, scale);
    if (border > 0) {
        const QColor frame = palette().color(QPalette::Dark);
        const int w = width() / scale;
        const int h = height() / scale;
        painter.fillRect(0, 0, w, border, frame);
        painter.fillRect(0, h - border, w, border, frame);
        painter.fillRect(0, border, border, h - 2 * border, frame);
        painter.fillRect(w - border, border, border, h - 2 * border, frame);
    }
    // Copy only the part of the surface that needs repainting.
    const QRect inside(border, border, surface.width(), surface.height());
    const QRect dirty = asked & inside;
    if (!dirty.isEmpty()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(dirty.topLeft(), surface, dirty.translated(-border, -border));
    }
    if (overlay) {
        painter.save();
        painter.setClipRect(inside);
        painter.translate(border, border);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        overlay(painter);
        painter.restore();
    }
    if (KeyboardFrameShown()) {
        const QRect r = keyboardFrame.translated(border, border);
        const QColor colour = QColor::fromRgb(kKeyboardFrameColour);
        painter.fillRect(r.left(), r.top(), r.width(), 2, colour);
        painter.fillRect(r.left(), r.bottom() - 1, r.width(), 2, colour);
        painter.fillRect(r.left(), r.top() + 2, 2, r.height() - 4, colour);
        painter.fillRect(r.right() - 1, r.top() + 2, 2, r.height() - 4, colour);
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) { ReportPress(event); }

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) { ReportPress(event); }

void PictureBox::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    SetLastInputWasKey(true);
    event->accept();
    emit keyDown(event->key(), (modifiers & Qt::ShiftModifier) ? kShiftKey : 0);
}

// Tabbing to the box is keyboard use; a click that gives it the focus is not
// (the press that follows says so).
void PictureBox::focusInEvent(QFocusEvent* event) {
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        SetLastInputWasKey(true);
    }
    if (!keyboardFrame.isEmpty()) update();
    QWidget::focusInEvent(event);
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
    if (!keyboardFrame.isEmpty()) update();
    QWidget::focusOutEvent(event);
}

void PictureBox::ReportPress(QMouseEvent* event) {
    SetLastInputWasKey(false);
    // The press's position in surface pixels, rounded down. On a scaled
    // screen a device pixel can lie between two surface pixels, and it
    // belongs to the one it is drawn from; Qt rounds the widget-relative
    // position to the nearest, so the fraction is taken from the
    // window-relative one where that is the same point. (An event made by
    // hand may carry no window-relative position.)
    QPointF position = event->position();
    const QPointF fromWindow = event->scenePosition() - QPointF(mapTo(window(), QPoint(0, 0)));
    if (std::abs(fromWindow.x() - position.x()) < 1 && std::abs(fromWindow.y() - position.y()) < 1) {
        position = fromWindow;
    }
    position /= scale;
    const QPoint at =
        QPoint(static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))) -
        QPoint(border, border);
    if (!surface.rect().contains(at)) {
        event->ignore();
        return;
    }
    int button = kOtherButton;
    switch (event->button()) {
        case Qt::LeftButton: button = kLeftButton; break;
        case Qt::RightButton: button = kRightButton; break;
        case Qt::MiddleButton: button = kMiddleButton; break;
        default: break;
    }
    int shift = 0;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::ShiftModifier) shift |= kShiftKey;
    if (modifiers & Qt::ControlModifier) shift |= kControlKey;
    if (modifiers & Qt::AltModifier) shift |= kAltKey;
    event->accept();
    emit mouseDown(button, shift, at.x(), at.y());
}

}  // namespace millet
