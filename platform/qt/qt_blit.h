// SPDX-License-Identifier: MIT
// The bitmap copy: every digit, highlight and blank on the board and the
// palette reaches the screen through this one function.
#pragma once

class QImage;

namespace millet {

// Copies the w x h rectangle of `source` at (sx, sy) onto `target` at (x, y),
// replacing the target's pixels (no blending). The rectangle is clipped to the
// source first and then to the target, so a rectangle that reaches past either
// image copies only its overlap; target pixels outside that overlap keep their
// values. A null image or an empty overlap leaves the target as it was.
void BlitSourceCopy(const QImage& source, int sx, int sy, int w, int h, QImage& target, int x, int y);

}  // namespace millet
