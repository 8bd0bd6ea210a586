// SPDX-License-Identifier: MIT
// The bitmap copy on QImage surfaces.
#include "platform/qt/qt_blit.h"

#include <QImage>
#include <QPainter>
#include <QRect>

namespace millet {

void BlitSourceCopy(const QImage& source, int sx, int sy, int w, int h, QImage& target, int x, int y) {
    if (source.isNull() || target.isNull() || w <= 0 || h <= 0) {
        return;
    }
    // Source pixel (u, v) lands on target pixel (u + x - sx, v + y - sy). Clip in the
    // source, then in the target, and map the result back.
    const QPoint offset(x - sx, y - sy);
    const QRect fromSource = QRect(sx, sy, w, h) & source.rect();
    const QRect toTarget = fromSource.translated(offset) & target.rect();
    if (toTarget.isEmpty()) {
        return;
    }
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(toTarget.topLeft(), source, toTarget.translated(-offset));
}

}  // namespace millet
