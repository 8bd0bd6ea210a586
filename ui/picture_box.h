// SPDX-License-Identifier: MIT
// A picture box: a widget that shows a persistent drawing surface over a
// background picture, inside an optional one-pixel border, and reports mouse
// presses in the surface's pixels and keys pressed while it has the focus.
// It can show a keyboard frame over the surface, on screen only.
#pragma once

#include <functional>

#include <QImage>
#include <QWidget>

class QPainter;

namespace millet {

class PictureBox : public QWidget {
    Q_OBJECT

public:
    // Mouse buttons as reported by mouseDown.
    static constexpr int kLeftButton = 1;
    static constexpr int kRightButton = 2;
    static constexpr int kMiddleButton = 4;
    static constexpr int kOtherButton = 8;
    // Shift state bits as reported by mouseDown.
    static constexpr int kShiftKey = 1;
    static constexpr int kControlKey = 2;
    static constexpr int kAltKey = 4;

    // The widget is the background's size plus the border on every side, and
    // fixed at that size. The surface starts as a copy of the background.
    PictureBox(const QImage& background, int border, QWidget* parent = nullptr);

    // The drawing surface, (0, 0) at the top-left of the area inside the
    // border. What is drawn here shows after Refresh and stays until
    // ClearToBackground.
    QImage& Surface() { return surface; }
    const QImage& Surface() const { return surface; }
    int Border() const { return border; }

    // Shows what has been drawn on the surface.
    void Refresh();

    // The window's zoom (ui/window_zoom.h): each surface pixel, and the
    // border and the keyboard frame, shown as a block of `factor` by
    // `factor` pixels, copied, never blended; the box is that much larger,
    // and presses are still reported in surface pixels. 1 at first.
    void SetScale(int factor);
    int Scale() const { return scale; }
    // Replaces the whole surface by the background picture and shows it.
    void ClearToBackground();

    // The keyboard frame: a 2-pixel frame along the inside of `rect` (surface
    // pixels), painted over the surface on screen and never into it. It shows
    // while the box has the keyboard focus (or the frame is held) and the
    // last input it had was a key (or the focus came by Tab); a mouse press
    // hides it until the next key. An empty rectangle means no frame.
    void SetKeyboardFrame(const QRect& rect);
    QRect KeyboardFrame() const { return keyboardFrame; }
    bool KeyboardFrameShown() const;
    // A key meant for this box went to the window instead (the hint key):
    // it counts as the last input, as a key pressed in the box does.
    void KeyUsedElsewhere() { SetLastInputWasKey(true); }
    // While held, the frame shows (after a key) even when another window
    // has the focus: the hint's box, which speaks of the framed cell.
    void HoldKeyboardFrame(bool hold);
    // An overlay painted over the surface on screen and never into it (the
    // hint's marks), in surface pixels, below the keyboard frame; null for
    // none. The box repaints at once.
    using Overlay = std::function<void(QPainter&)>;
    void SetOverlay(Overlay paint);
    bool HasOverlay() const { return static_cast<bool>(overlay); }
    // The frame's colour.
    static constexpr QRgb kKeyboardFrameColour = 0xff0060ff;

signals:
    // A mouse button went down over the drawing area: button is one of the
    // k...Button values, shift a combination of the k...Key bits, x and y are
    // surface pixels. Presses on the border are not reported, and a disabled
    // box reports nothing.
    void mouseDown(int button, int shift, int x, int y);
    // A key went down while the box had the keyboard focus: key is the Qt
    // key code (the same for the main row and the keypad), shift as for
    // mouseDown. Keys held with Control or Alt are left to the window's
    // shortcuts and menus and not reported.
    void keyDown(int key, int shift);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double click is a press like any other.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ReportPress(QMouseEvent* event);
    void SetLastInputWasKey(bool key);

    QImage background;
    QImage surface;
    int border;
    int scale = 1;
    QRect keyboardFrame;
    bool lastInputWasKey = false;
    bool frameHeld = false;
    Overlay overlay;
};

}  // namespace millet
