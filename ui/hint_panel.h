// SPDX-License-Identifier: MIT
// The hint as the window shows it: the stage's words in a small panel beside
// the board that never takes the keyboard, and the stage's marks painted over
// the board (never into its picture) while the panel shows. Any key but H,
// any click in the window, and Escape close both; the board is then exactly
// as it was. The words and marks themselves come from explain/hint.h.
#pragma once

#include <optional>
#include <vector>

#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "explain/hint.h"

class QPainter;

namespace millet {

class PictureBox;

// Paints `marks` over the board, in board surface pixels (cell (c, r) at
// 30 c, 30 r): shaded units and cells in a light tint, the cells ruled out in
// a grey one, rings round the ruling digits and lines from them through the
// unit, a frame inside the target cell and a red one inside a wrong entry.
// Lines and rings are drawn antialiased, tints and frames on whole pixels,
// so that every mark is crisp at any whole scale factor.
void PaintHintMarks(QPainter& painter, const explain::HintMarks& marks);

// The cells `marks` speak of (column, row), each once: the shaded units'
// and cells', the ringed digits', the cells the lines cross, the cells
// ruled out, the target and the wrong entry.
std::vector<explain::Cell> MarkedCells(const explain::HintMarks& marks);

// Where a panel of size `panel` goes on `screen`, all in global
// coordinates: beside the window (`window`, its frame) where it fits, else
// anywhere on the screen off every rectangle of `avoid`, as near the board
// (`board`) as can be, outside the window where possible; nullopt when
// nothing fits.
std::optional<QPoint> HintPanelPlace(QSize panel, const QRect& window, const QRect& board,
                                     const std::vector<QRect>& avoid, const QRect& screen);

class HintPanel : public QWidget {
    Q_OBJECT

public:
    // A panel of `owner` (the main window) for hints on `board`. It starts
    // hidden.
    HintPanel(QWidget* owner, PictureBox* board);
    ~HintPanel() override;

    // Shows `stage`: its words in the panel, placed off the cells it speaks
    // of and off every rectangle of `avoid` (global coordinates, e.g. the
    // level buttons), and its marks on the board.
    void ShowStage(const explain::HintStage& stage, const std::vector<QRect>& avoid);
    // Hides the panel and takes the marks off the board.
    void CloseHint();
    bool Showing() const { return isVisible(); }
    // The stage shown, while the panel shows.
    const std::optional<explain::HintStage>& Stage() const { return stage; }
    // The words as the panel shows them, broken into lines.
    QString Text() const { return label->text(); }

signals:
    // The panel closed: by a key, a click, Escape or CloseHint.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Place();

    QWidget* owner;
    PictureBox* board;
    QLabel* label;
    std::optional<explain::HintStage> stage;
    std::vector<QRect> avoidOutside;  // global rectangles from the caller
};

}  // namespace millet
