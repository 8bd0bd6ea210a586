// SPDX-License-Identifier: MIT
// The picture box widget.
#include "ui/picture_box.h"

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

void PictureBox::ClearToBackground() {
    surface = background;
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (border > 0) {
        const QColor frame = palette().color(QPalette::Dark);
        const int w = width();
        const int h = height();
        painter.fillRect(0, 0, w, border, frame);
        painter.fillRect(0, h - border, w, border, frame);
        painter.fillRect(0, border, border, h - 2 * border, frame);
        painter.fillRect(w - border, border, border, h - 2 * border, frame);
    }
    // Copy only the part of the surface that needs repainting.
    const QRect inside(border, border, surface.width(), surface.height());
    const QRect dirty = event->rect() & inside;
    if (!dirty.isEmpty()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(dirty.topLeft(), surface, dirty.translated(-border, -border));
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) { ReportPress(event); }

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) { ReportPress(event); }

void PictureBox::ReportPress(QMouseEvent* event) {
    const QPoint at = event->position().toPoint() - QPoint(border, border);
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
