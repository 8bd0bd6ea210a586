// SPDX-License-Identifier: MIT
// The main window: its controls and layout, start-up and quit, drawing a new
// puzzle or the whole board from the display arrays, and play on the palette
// and the board with the mouse and the keyboard.
#include "ui/form1.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QList>
#include <QMargins>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStringList>

#include "board/play.h"
#include "explain/hint.h"
#include "explain/line_breaks.h"
#include "explain/words.h"
#include "platform/qt/qt_blit.h"
#include "platform/qt/wait_cursor.h"
#include "texts/language.h"
#include "texts/texts.h"
#include "ui/board_geometry.h"
#include "ui/hint_panel.h"
#include "ui/picture_box.h"
#include "ui/window_zoom.h"

namespace millet {

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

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
    // The window speaks Japanese: every caption and message from its table.
    const Texts& texts = TextsFor(Language::Japanese);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Q(texts.windowTitle));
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

    Frame1 = new QGroupBox(Q(texts.levelFrame), client);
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

    Option1 = new QRadioButton(Q(texts.optionNames[0]), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(8, 16, 49, 12);
    Option1->setChecked(true);

    Option2 = new QRadioButton(Q(texts.optionNames[1]), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(8, 32, 57, 12);

    Command1 = new QPushButton(Q(texts.createButton), client);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(96, 296, 65, 33);

    Command2 = new QPushButton(Q(texts.quitButton), client);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(264, 296, 65, 33);

    menF = menuBar()->addMenu(Q(texts.fileMenu));
    menF->setObjectName(QStringLiteral("menF"));
    menF->setFont(CaptionFont());
    menO = menF->addAction(Q(texts.openItem));
    menO->setObjectName(QStringLiteral("menO"));
    menS = menF->addAction(Q(texts.saveItem));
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
    // After a handler has run: a click on the board also puts the keyboard
    // cursor on the clicked cell, and the descriptions follow every change.
    connect(Picture1, &PictureBox::mouseDown, this, [this](int, int, int x, int y) {
        MoveKeyboardCursor(x / kCellSize, y / kCellSize);
        DescribeBoardAndPalette();
    });
    connect(Picture2, &PictureBox::mouseDown, this, [this] { DescribeBoardAndPalette(); });
    connect(Picture1, &PictureBox::keyDown, this, &Form1::Picture1_KeyDown);
    connect(Picture2, &PictureBox::keyDown, this, &Form1::Picture2_KeyDown);

    hintPanel = new HintPanel(this, Picture1);
    connect(hintPanel, &HintPanel::closed, this, [this] { DescribeBoardAndPalette(); });
    Picture1->setAccessibleName(Q(texts.boardName));
    Picture2->setAccessibleName(Q(texts.paletteName));
    MoveKeyboardCursor(0, 0);
    DescribeBoardAndPalette();
    AddShortcuts();

    // The window keeps the size of its client area plus the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Last, once every control stands: the zoom takes their sizes at factor 1.
    zoom = new WindowZoom(*this);

    Form_Load();
    // The board is disabled and comes first in the tab order, so the create
    // button holds the focus when the window opens.
    Command1->setFocus(Qt::OtherFocusReason);
}

// The hint's panel goes first: it watches the window, which would tell it of
// its own closing while only its QWidget part is left.
Form1::~Form1() { delete hintPanel; }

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
    history.Clear();
    Picture1->setEnabled(true);
    puzzleMade = true;
    DescribeBoardAndPalette();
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
    if (!ChooseDigit(board, index + 1)) {
        return;
    }
    paletteSpriteX = kEntrySpriteX;
    paletteSpriteY = kCellSize * index + kCellInset;
    PaintPalette();
    CopySprite(Picture2, paletteSpriteX, paletteSpriteY, kHighlightSize, kHighlightSize,
               paletteSpriteX, paletteSpriteY);
    Picture2->Refresh();
}

// A left click places the chosen digit, a right click erases, by the rules
// of play (board/play.h); the cell shows what they did. Until a digit has been
// chosen on the palette, left clicks are ignored: there is nothing to place.
void Form1::Picture1_MouseDown(int button, int, int x, int y) {
    const ClickButton which = button == PictureBox::kLeftButton    ? ClickButton::Left
                              : button == PictureBox::kRightButton ? ClickButton::Right
                                                                   : ClickButton::Other;
    const int c = x / kCellSize;
    const int r = y / kCellSize;
    switch (history.Click(board, which, c, r)) {
        case CellChange::Placed:
            CopySprite(Picture1, paletteSpriteX, paletteSpriteY, kSpriteSize, kSpriteSize, CellOriginX(c),
                       CellOriginY(r));
            Picture1->Refresh();
            break;
        case CellChange::Erased:
            CopySprite(Picture1, kBlankSpriteX, kBlankSpriteY, kSpriteSize, kSpriteSize, CellOriginX(c),
                       CellOriginY(r));
            Picture1->Refresh();
            break;
        case CellChange::None:
        case CellChange::Refused: break;
    }
}

void Form1::DrawDigit(int column, int row, int digit, DigitKind kind) {
    const int spriteX = kind == DigitKind::Given ? kGivenSpriteX : kEntrySpriteX;
    CopySprite(Picture1, spriteX, DigitSpriteY(digit), kSpriteSize, kSpriteSize, CellOriginX(column),
               CellOriginY(row));
}

// Draws the whole board from the arrays on a freshly restored board image: a
// given shows its red sprite, an entered digit its black one, and every other
// cell (digit 0 or above 9, or a given flag other than 0 and 1) stays white.
// boardFilled plays no part. One refresh at the end shows it all.
void Form1::RedrawBoard() {
    Picture1->ClearToBackground();
    for (int column = 0; column < kSide; ++column) {
        for (int row = 0; row < kSide; ++row) {
            const int d = board.boardDigits[column][row];
            if (d < 1 || d > 9) continue;
            if (board.boardGiven[column][row] == 1) {
                DrawDigit(column, row, d, DigitKind::Given);
            } else if (board.boardGiven[column][row] == 0) {
                DrawDigit(column, row, d, DigitKind::Entry);
            }
        }
    }
    Picture1->Refresh();
}

// Window-wide shortcuts for the commands. They are not menu shortcuts, so
// the menu's items keep their captions as they are; each runs exactly what
// its button or menu item runs.
void Form1::AddShortcuts() {
    const auto add = [this](const char* name, QList<QKeySequence> keys, auto run) {
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(keys);
        shortcut->setObjectName(QString::fromLatin1(name));
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, run);
    };
    add("shortcutCreate", {Qt::CTRL | Qt::Key_N}, [this] { Command1->click(); });
    add("shortcutOpen", {Qt::CTRL | Qt::Key_O}, [this] { menO->trigger(); });
    add("shortcutSave", {Qt::CTRL | Qt::Key_S}, [this] { menS->trigger(); });
    add("shortcutQuit", {Qt::CTRL | Qt::Key_Q}, [this] { Command2->click(); });
    // H with or without Shift: the texts write the key as a capital.
    add("shortcutUndo", {Qt::CTRL | Qt::Key_Z}, [this] { UndoStep(); });
    add("shortcutRedo", {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}, [this] { RedoStep(); });
    add("shortcutPrint", {Qt::CTRL | Qt::Key_P}, [this] { PrintBoardByKey(); });
    add("shortcutHint", {QKeyCombination(Qt::Key_H), Qt::SHIFT | Qt::Key_H}, [this] { ShowHint(); });
}

// The board shows a puzzle once one was made (the board then takes clicks)
// or a file with givens was opened.
bool Form1::BoardShowsPuzzle() const { return puzzleMade || HasGivens(board); }

// H: the next stage of the hint for the board as it stands, in the panel
// beside the board with its marks on the board. The keyboard cursor goes to
// the cell once the hint shows it (the step's target, a wrong entry), not
// before. Nothing of the board changes.
void Form1::ShowHint() {
    const Level level = Option1->isChecked() ? Level::Easy : Level::EasyPlus;
    const HintBoard read = HintBoardOf(board);
    const explain::HintStage& stage = hintStages.Press(read.givens, read.entries, level, Language::JapaneseKids);
    const std::optional<explain::Cell> cell = stage.marks.target ? stage.marks.target : stage.marks.wrong;
    if (cell) {
        MoveKeyboardCursor(cell->first, cell->second);
        // The frame shows on the board while it has the focus.
        Picture1->KeyUsedElsewhere();
        if (Picture1->isEnabled()) Picture1->setFocus(Qt::OtherFocusReason);
    }
    // The panel leaves the level buttons in sight: a hint may point to them.
    hintPanel->ShowStage(stage, {QRect(Frame1->mapToGlobal(QPoint(0, 0)), Frame1->size())});
    DescribeBoardAndPalette();
}

void Form1::ChooseDigitByKey(int digit) {
    Picture2_MouseDown(PictureBox::kLeftButton, 0, kPaletteWidth / 2, kCellSize * (digit - 1) + kCellSize / 2);
    DescribeBoardAndPalette();
}

namespace {

// The window's key codes as play names them.
PlayKey PlayKeyOf(int key) {
    switch (key) {
        case Qt::Key_Left: return PlayKey::Left;
        case Qt::Key_Right: return PlayKey::Right;
        case Qt::Key_Up: return PlayKey::Up;
        case Qt::Key_Down: return PlayKey::Down;
        case Qt::Key_Space: return PlayKey::Space;
        case Qt::Key_Return: return PlayKey::Return;
        case Qt::Key_Enter: return PlayKey::Enter;
        case Qt::Key_Delete: return PlayKey::Delete;
        case Qt::Key_Backspace: return PlayKey::Backspace;
        default: break;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return DigitKey(key - Qt::Key_0);
    return PlayKey::Other;
}

}  // namespace

// The keys do what board/play.h says: digit keys choose a digit, as on the
// palette; the arrows move the cursor; the keys that place and erase make
// the left and the right click on the cursor's cell, with the same checks
// and the same silent refusal.
void Form1::Picture1_KeyDown(int key, int) {
    const KeyAction action = BoardKey(PlayKeyOf(key), cursorColumn, cursorRow);
    const int x = kCellSize * action.column + kCellSize / 2;
    const int y = kCellSize * action.row + kCellSize / 2;
    switch (action.kind) {
        case KeyAction::Kind::MoveCursor: MoveKeyboardCursor(action.column, action.row); break;
        case KeyAction::Kind::Place: Picture1_MouseDown(PictureBox::kLeftButton, 0, x, y); break;
        case KeyAction::Kind::Erase: Picture1_MouseDown(PictureBox::kRightButton, 0, x, y); break;
        case KeyAction::Kind::ChooseDigit: ChooseDigitByKey(action.digit); return;
        case KeyAction::Kind::None: return;
    }
    DescribeBoardAndPalette();
}

void Form1::Picture2_KeyDown(int key, int) {
    const KeyAction action = PaletteKey(PlayKeyOf(key), board.selectedDigit);
    if (action.kind == KeyAction::Kind::ChooseDigit) ChooseDigitByKey(action.digit);
}

void Form1::MoveKeyboardCursor(int column, int row) {
    cursorColumn = std::clamp(column, 0, kSide - 1);
    cursorRow = std::clamp(row, 0, kSide - 1);
    Picture1->SetKeyboardFrame(QRect(kCellSize * cursorColumn, kCellSize * cursorRow, kCellSize, kCellSize));
}

void Form1::DescribeBoardAndPalette() {
    // The window also prints the board.
    QString boardText =
        QString::fromStdString(BoardDescription(board, cursorColumn, cursorRow, BoardShowsPuzzle())) +
        Q(TextsFor(Language::Japanese).printKey);
    // While the hint shows, its words and its marks, named by row and column.
    if (const std::optional<explain::HintStage>& stage = hintPanel->Stage()) {
        boardText += Q(TextsFor(Language::Japanese).hintLead) + QString::fromStdString(stage->text + stage->marksText);
    }
    const QString paletteText = QString::fromStdString(PaletteDescription(board));
    for (const auto& [box, text] : {std::pair{Picture1, boardText}, std::pair{Picture2, paletteText}}) {
        if (box->accessibleDescription() == text) continue;
        box->setAccessibleDescription(text);
        QAccessibleEvent changed(box, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void Form1::CopySprite(PictureBox* target, int sx, int sy, int w, int h, int x, int y) {
    BlitSourceCopy(Picture3, sx, sy, w, h, target->Surface(), x, y);
}

}  // namespace millet
