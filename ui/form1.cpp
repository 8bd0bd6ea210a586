// The main window.
#include "ui/form1.h"

#include <QEvent>

#include "ui/picture_box.h"

namespace millet {

// TODO: the window's layout and handlers are not written yet.
Form1::Form1(std::unique_ptr<FileChooser> fileChooser, QWidget* parent)
    : QMainWindow(parent), CommonDialog1(std::move(fileChooser)) {}
Form1::~Form1() = default;
bool Form1::event(QEvent* e) { return QMainWindow::event(e); }
void Form1::PaintPalette() {}
void Form1::DrawNewPuzzle() {}
void Form1::Command1_Click() {}
void Form1::Command2_Click() {}
void Form1::Picture1_MouseDown(int, int, int, int) {}
void Form1::Picture2_MouseDown(int, int, int, int) {}
void Form1::Form_Load() {}
void Form1::Form_Activate() {}
void Form1::CopySprite(PictureBox*, int, int, int, int, int, int) {}

}  // namespace millet
