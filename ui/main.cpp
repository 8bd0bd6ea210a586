// SPDX-License-Identifier: MIT
// The window program: creates the main window and runs until it closes.
#include <QApplication>

#include "platform/file_system.h"
#include "ui/form1.h"

int main(int argc, char* argv[]) {
    // A save past a file size limit then fails with a message, and the board
    // stays, instead of the signal ending the program.
    millet::IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    // The controls have fixed pixel sizes; one style everywhere keeps their
    // captions inside them whatever the desktop's theme.
    QApplication::setStyle(QStringLiteral("Fusion"));
    millet::Form1 window;
    window.show();
    return app.exec();
}
