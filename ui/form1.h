// SPDX-License-Identifier: MIT
// The program's one window: the board, the digit palette, the difficulty
// choice, the create and quit buttons and the file menu. It owns all state of
// a run: the puzzle maker with its board sets, the display arrays, the random
// source and the sprite sheet.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include <QImage>
#include <QMainWindow>

#include "platform/qt/file_chooser.h"
#include "platform/random_source.h"
#include "solver/puzzle_maker.h"
#include "board/board_state.h"
#include "board/play_history.h"
#include "explain/hint.h"

class QAction;
class QPrinter;
class QGroupBox;
class QMenu;
class QPushButton;
class QRadioButton;

namespace millet {

class HintPanel;
class PictureBox;
class WindowZoom;

class Form1 : public QMainWindow {
    Q_OBJECT

public:
    // A null chooser means the real file dialog.
    explicit Form1(std::unique_ptr<FileChooser> fileChooser = nullptr, QWidget* parent = nullptr);
    ~Form1() override;

    // Read access for tests and diagnostics.
    const BoardState& Board() const { return board; }
    std::int32_t PaletteSpriteX() const { return paletteSpriteX; }
    std::int32_t PaletteSpriteY() const { return paletteSpriteY; }
    PuzzleMaker& Maker() { return maker; }
    const QImage& SpriteSheet() const { return Picture3; }
    // Ctrl+P asks `chooser` to set up the printer instead of showing the
    // print dialog, and prints when it returns true: tests print to a file.
    void SetPrinterChooser(std::function<bool(QPrinter&)> chooser) { printerChooser = std::move(chooser); }
    // The window's zoom, Ctrl++, Ctrl+- and Ctrl+0 (ui/window_zoom.h).
    WindowZoom& Zoom() { return *zoom; }
    // The hint's stages as H has shown them.
    const explain::HintStages& Hints() const { return hintStages; }
    // The board cell under the keyboard cursor.
    int CursorColumn() const { return cursorColumn; }
    int CursorRow() const { return cursorRow; }

    // Drawing steps that other commands share.
    void PaintPalette();
    void DrawNewPuzzle();
    void LoadNewPuzzle();
    void RedrawBoard();
    // The end of the create command once a puzzle stands in the maker's
    // trialGrid: draws it, records it in the display arrays and lets the board
    // take clicks. Tests call it with a puzzle of their own.
    void ShowPuzzle();

protected:
    bool event(QEvent* e) override;

private slots:
    void Command1_Click();
    void Command2_Click();
    void Picture1_MouseDown(int button, int shift, int x, int y);
    void Picture2_MouseDown(int button, int shift, int x, int y);
    void menO_Click();
    void menS_Click();
    // Keyboard play: each key does what the matching click does, through the
    // mouse handlers above.
    void Picture1_KeyDown(int key, int shift);
    void Picture2_KeyDown(int key, int shift);
    // The hint key H: the next stage of the hint in the panel beside the
    // board, with its marks on the board (ui/hint_panel.h): which entry is
    // wrong; or where to look, why, and the cell of the next step; or that
    // the board is finished, where the level stops, or how to get a puzzle.
    // Nothing of the board changes.
    void ShowHint();
    // Ctrl+P (ui/print_board.cpp): the print dialog, and once it is
    // accepted the board as it stands on the chosen printer.
    void PrintBoardByKey();

private:
    void Form_Load();
    void Form_Activate();
    // Which of a digit's two sprites a board cell shows.
    enum class DigitKind { Given, Entry };
    // Copies the red given sprite or the black entry sprite of digit (1..9)
    // to the cell origin of (column, row) on the board. Does not refresh the
    // board.
    void DrawDigit(int column, int row, int digit, DigitKind kind);
    // Copies a w x h sprite-sheet rectangle from (sx, sy) into a picture box's
    // surface at (x, y). Does not refresh the box: callers refresh once they
    // have drawn everything.
    void CopySprite(PictureBox* target, int sx, int sy, int w, int h, int x, int y);

    // Keyboard play and its descriptions for screen readers.
    void AddShortcuts();
    // Ctrl+Z and Ctrl+Y / Ctrl+Shift+Z (ui/undo_keys.cpp): the last board
    // click that changed a cell taken back, or done again, back to the last
    // new puzzle or opened file; the cell is drawn as it now stands.
    void UndoStep();
    void RedoStep();
    // Draws one cell from the display arrays as RedrawBoard draws it, and
    // refreshes the board.
    void RedrawCell(int column, int row);
    // A digit key on either box: the palette click on that digit's cell.
    void ChooseDigitByKey(int digit);
    // Puts the keyboard cursor on a cell (clamped to the board) and moves
    // the board's keyboard frame there.
    void MoveKeyboardCursor(int column, int row);
    // The accessible descriptions of the board (the cursor's cell and what
    // it holds) and of the palette (the chosen digit), set afresh whenever
    // either may have changed; a change is announced to screen readers.
    void DescribeBoardAndPalette();
    // Whether the board shows a puzzle: one was made, or a file with givens
    // was opened.
    bool BoardShowsPuzzle() const;

    // The keyboard cursor's cell, 0..8 each; it starts top-left.
    int cursorColumn = 0;
    int cursorRow = 0;

    SeededRandomSource random;
    PuzzleMaker maker{random};
    BoardState board;
    // The board clicks that changed a cell since the last new puzzle or
    // opened file, for undo and redo.
    PlayHistory history;
    // Sprite-sheet position of the selected digit's entry sprite; 0 before
    // any choice.
    std::int32_t paletteSpriteX = 0;
    std::int32_t paletteSpriteY = 0;
    // Form_Activate has run.
    bool activated = false;
    // A puzzle has been made (the board takes clicks from then on).
    bool puzzleMade = false;

    PictureBox* Picture1 = nullptr;  // the board
    PictureBox* Picture2 = nullptr;  // the palette
    QImage Picture3;                 // the sprite sheet, never shown
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QMenu* menF = nullptr;
    QAction* menO = nullptr;
    QAction* menS = nullptr;
    std::unique_ptr<FileChooser> CommonDialog1;
    WindowZoom* zoom = nullptr;  // owned by the window
    // The printer Ctrl+P prints on, made at the first print so that it
    // keeps the dialog's choices for the next; and the tests' chooser.
    std::unique_ptr<QPrinter> printer;
    std::function<bool(QPrinter&)> printerChooser;
    // The hint's stages as H is pressed, and the panel that shows them.
    explain::HintStages hintStages;
    HintPanel* hintPanel = nullptr;
};

}  // namespace millet
