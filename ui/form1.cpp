// SPDX-License-Identifier: MIT
// The main window: its controls and layout, start-up and quit, drawing a new
// puzzle, and play on the palette and the board.
#include "ui/form1.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt_blit.h"
#include "platform/wait_cursor.h"
#include "ui/board_geometry.h"
#include "ui/picture_box.h"

namespace millet {

namespace {

// The caption font: the Japanese Gothic face at a pixel size that fits the
// 12-pixel-high option buttons and the 65-pixel-wide push buttons.
QFont CaptionFont() {
    QFont font(QStringLiteral("IPAGothic"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    return font;
}

QImage PaletteBackground(const QColor& colour) {
    QImage image(kPaletteWidth, kPaletteHeight, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

}  // namespace

Form1::Form1(std::unique_ptr<FileChooser> fileChooser, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      CommonDialog1(std::move(fileChooser)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ミレットVer.1.01"));
    setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));
    setFont(CaptionFont());

    Picture3 = QImage(QStringLiteral(":/assets/sprites.png")).convertToFormat(QImage::Format_RGB32);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(337, 337);
    setCentralWidget(client);

    Picture1 = new PictureBox(QImage(QStringLiteral(":/assets/board.png")), 0, client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->move(8, 8);

    Picture2 = new PictureBox(PaletteBackground(palette().color(QPalette::Window)), kPaletteBorder, client);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->move(288, 8);

    Frame1 = new QGroupBox(QStringLiteral("難易"), client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 280, 73, 49);
    // A plain frame with its caption set into the top line, and option
    // indicators small enough for the 12-pixel-high option buttons.
    Frame1->setStyleSheet(QStringLiteral(
        "QGroupBox#Frame1, QRadioButton { font: 12px \"IPAGothic\"; }"
        "QGroupBox#Frame1 { border: 1px solid palette(mid); margin-top: 6px; }"
        "QGroupBox#Frame1::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 6px; padding: 0px 2px; }"
        "QRadioButton::indicator { width: 11px; height: 11px; }"));

    Option1 = new QRadioButton(QStringLiteral("簡単"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(8, 16, 49, 12);
    Option1->setChecked(true);

    Option2 = new QRadioButton(QStringLiteral("簡単 +"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(8, 32, 57, 12);

    Command1 = new QPushButton(QStringLiteral("問題作成"), client);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(96, 296, 65, 33);

    Command2 = new QPushButton(QStringLiteral("終了"), client);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(264, 296, 65, 33);

    menF = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    menF->setObjectName(QStringLiteral("menF"));
    menF->setFont(CaptionFont());
    menO = menF->addAction(QStringLiteral("開く(&O)..."));
    menO->setObjectName(QStringLiteral("menO"));
    menS = menF->addAction(QStringLiteral("保存(&S)..."));
    menS->setObjectName(QStringLiteral("menS"));

    QWidget::setTabOrder(Picture1, Command1);
    QWidget::setTabOrder(Command1, Picture2);
    QWidget::setTabOrder(Picture2, Command2);
    QWidget::setTabOrder(Command2, Frame1);
    QWidget::setTabOrder(Frame1, Option1);
    QWidget::setTabOrder(Option1, Option2);

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Picture1, &PictureBox::mouseDown, this, &Form1::Picture1_MouseDown);
    connect(Picture2, &PictureBox::mouseDown, this, &Form1::Picture2_MouseDown);
    connect(menO, &QAction::triggered, this, &Form1::menO_Click);
    connect(menS, &QAction::triggered, this, &Form1::menS_Click);

    // The window keeps the size of its client area plus the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Form_Load();
    // The board is disabled and comes first in the tab order, so the create
    // button holds the focus when the window opens.
    Command1->setFocus(Qt::OtherFocusReason);
}

Form1::~Form1() = default;

// Start-up: the only seeding of the random source in the run, and a board that
// ignores the mouse until the first puzzle has been made.
void Form1::Form_Load() {
    random.Seed(SeededRandomSource::ClockSeed());
    Picture1->setEnabled(false);
}

// The palette is painted once, when the window first becomes active. A window
// can be shown without ever being activated (another program keeps the focus,
// or no window manager runs), so the first show counts as well.
bool Form1::event(QEvent* e) {
    if (!activated && (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)) {
        activated = true;
        Form_Activate();
    }
    return QMainWindow::event(e);
}

void Form1::Form_Activate() { PaintPalette(); }

// The palette strip is taller than both the sprite sheet and the palette; what
// lands in the palette is the sheet's red column from its top, digit i + 1 in
// palette cell i, none highlighted.
void Form1::PaintPalette() {
    CopySprite(Picture2, kPaletteStripX, 0, kPaletteStripWidth, kPaletteStripHeight, 0, 0);
    Picture2->Refresh();
}

// Every cell of trialGrid that holds a digit gets its red given sprite on a
// freshly restored board; empty cells stay white.
void Form1::DrawNewPuzzle() {
    Picture1->ClearToBackground();
    for (int column = 0; column < kSide; ++column) {
        for (int row = 0; row < kSide; ++row) {
            const int d = maker.trialGrid[column][row];
            if (d >= 1 && d <= 9) DrawDigit(column, row, d, DigitKind::Given);
        }
    }
    Picture1->Refresh();
}

void Form1::LoadNewPuzzle() { board.LoadNewPuzzle(maker.trialGrid); }

void Form1::ShowPuzzle() {
    DrawNewPuzzle();
    LoadNewPuzzle();
    Picture1->setEnabled(true);
}

// The create command. It runs to its end inside the click: attempts repeat
// until one is accepted, under the hourglass, which goes away however the
// command ends.
void Form1::Command1_Click() {
    WaitCursor wait;
    maker.MakePuzzle(Option1->isChecked() ? Level::Easy : Level::EasyPlus);
    ShowPuzzle();
}

// Quit: nothing is asked and nothing is saved.
void Form1::Command2_Click() {
    close();
    QCoreApplication::quit();
}

// A palette click with any button chooses the digit of the palette cell under
// the pointer: the strip is painted afresh, which removes the old highlight,
// and the chosen digit's black sprite goes into its red frame.
void Form1::Picture2_MouseDown(int, int, int, int y) {
    const int index = y / kCellSize;
    if (index < 0 || index >= kSide) {
        return;
    }
    board.paletteSpriteX = kEntrySpriteX;
    board.paletteSpriteY = kCellSize * index + kCellInset;
    PaintPalette();
    CopySprite(Picture2, board.paletteSpriteX, board.paletteSpriteY, kHighlightSize, kHighlightSize,
               board.paletteSpriteX, board.paletteSpriteY);
    Picture2->Refresh();
    board.selectedDigit = static_cast<Byte>(index + 1);
}

// A left click places the chosen digit in an empty cell, a right click erases
// anything but a given; other buttons do nothing. An entry is written into the
// arrays first, so that the conflict check sees the board as it would be, and
// taken back without a trace when it repeats a digit. Until a digit has been
// chosen on the palette, left clicks are ignored: there is nothing to place.
void Form1::Picture1_MouseDown(int button, int, int x, int y) {
    if (button != PictureBox::kLeftButton && button != PictureBox::kRightButton) {
        return;
    }
    board.clickedRow = y / kCellSize;
    board.clickedColumn = x / kCellSize;
    const int c = board.clickedColumn;
    const int r = board.clickedRow;
    if (c < 0 || c >= kSide || r < 0 || r >= kSide) {
        return;
    }
    const int originX = CellOriginX(c);
    const int originY = CellOriginY(r);

    if (button == PictureBox::kLeftButton) {
        if (board.selectedDigit == 0 || board.boardFilled[c][r] != 0) {
            return;
        }
        board.boardDigits[c][r] = board.selectedDigit;
        board.boardFilled[c][r] = 1;
        board.CheckEntryConflict();
        if (board.entryConflict == 1) {
            board.boardDigits[c][r] = 0;
            board.boardFilled[c][r] = 0;
            board.entryConflict = 0;
            return;
        }
        CopySprite(Picture1, board.paletteSpriteX, board.paletteSpriteY, kSpriteSize, kSpriteSize, originX,
                   originY);
        Picture1->Refresh();
        return;
    }

    if (board.boardGiven[c][r] != 0) {
        return;
    }
    CopySprite(Picture1, kBlankSpriteX, kBlankSpriteY, kSpriteSize, kSpriteSize, originX, originY);
    Picture1->Refresh();
    board.boardDigits[c][r] = 0;
    board.boardFilled[c][r] = 0;
}

void Form1::DrawDigit(int column, int row, int digit, DigitKind kind) {
    const int spriteX = kind == DigitKind::Given ? kGivenSpriteX : kEntrySpriteX;
    CopySprite(Picture1, spriteX, DigitSpriteY(digit), kSpriteSize, kSpriteSize, CellOriginX(column),
               CellOriginY(row));
}

void Form1::CopySprite(PictureBox* target, int sx, int sy, int w, int h, int x, int y) {
    BlitSourceCopy(Picture3, sx, sy, w, h, target->Surface(), x, y);
}

}  // namespace millet
