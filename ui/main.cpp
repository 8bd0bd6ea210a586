// SPDX-License-Identifier: MIT
// The window program: creates the main window and runs until it closes.
#include <optional>

#include <QApplication>
#include <QLocale>

#include "platform/file_system.h"
#include "ui/desktop_startup.h"
#include "ui/form1.h"

int main(int argc, char* argv[]) {
    // A save past a file size limit then fails with a message, and the board
    // stays, instead of the signal ending the program.
    millet::IgnoreFileSizeSignal();
    millet::UseWholeScaleFactors();
    std::optional<QApplication> app;
    millet::MakeApplicationOrExit([&] { app.emplace(argc, argv); });
    // Qt's dialogs speak the user's language; this comes before any widget.
    millet::InstallQtTranslations(*app, QLocale());
    // The controls have fixed pixel sizes; one style everywhere keeps their
    // captions inside them whatever the desktop's theme.
    QApplication::setStyle(QStringLiteral("Fusion"));
    millet::Form1 window;
    window.show();
    return app->exec();
}
