// SPDX-License-Identifier: MIT
// The whole window at a whole factor, 1 to 4, for a projector or weak eyes:
// Ctrl++ makes it one step larger, Ctrl+- one step smaller, Ctrl+0 gives
// it its own size again. At factor f every control stands at f times its
// position and size, captions and frames are drawn f times larger, and the
// board's and the palette's pixels become blocks of f by f, copied, never
// blended, as on a screen scaled by Qt. A factor the screen has no room for
// is not taken. The factor is remembered for the next start in the user's
// settings (millet/millet.conf in the configuration folder), written only
// when a key changes it: a run that never uses these keys writes nothing,
// and at factor 1 the window is left exactly as it was built.
#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QMainWindow;

namespace millet {

class WindowZoom : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxFactor = 4;

    // Adds the keys to `window`, whose controls all exist by now, and gives
    // it the remembered factor, or the largest below it that the screen has
    // room for.
    explicit WindowZoom(QMainWindow& window);

    int Factor() const { return factor; }

    // The keys' steps: one larger, one smaller, back to 1. Each remembers a
    // changed factor.
    void ZoomIn();
    void ZoomOut();
    void ZoomReset();

    // Where the factor is remembered.
    static QString SettingsPath();

private:
    // What a control had at factor 1.
    struct Original {
        QPointer<QWidget> widget;
        QRect geometry;      // where it was placed by hand (placed only)
        bool placed = false;
        QSize minimum, maximum;
        bool ownFont = false;
        QFont font;
        QString styleSheet;
    };

    // Changes the factor to `to` and remembers it; false, and nothing
    // changes, when it is out of range, already the factor, or too large for
    // the screen.
    bool Change(int to);
    bool Fits(int to) const;
    void Apply(int to);
    void CaptureOriginals();

    QMainWindow& window;
    int factor = 1;
    QSize sizeAtOne;  // the window's size at factor 1
    QList<Original> originals;
};

}  // namespace millet
