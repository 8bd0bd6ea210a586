// SPDX-License-Identifier: MIT
// The file dialog of the window program: a QFileDialog kept for the whole
// run, filtered to puzzle files, and a message box for failures.
#pragma once

#include <memory>
#include <optional>

#include <QPointer>
#include <QString>

#include "platform/qt/file_chooser.h"

class QAbstractFileIconProvider;
class QFileDialog;
class QWidget;

namespace millet {

// Added by the save dialog to a name typed without an extension. The
// filters of both dialogs (puzzle files first, then every file, so that a
// file saved elsewhere without the extension can still be opened) and the
// type the detailed list gives a puzzle file are texts of the window
// (texts/texts.h).
inline constexpr char kPuzzleFileSuffix[] = "qbx";

class QtFileChooser : public FileChooser {
public:
    // `parent` owns the dialogs on screen and gives the message box its title.
    explicit QtFileChooser(QWidget* parent);
    ~QtFileChooser() override;

    std::optional<QString> ChooseOpenPath() override;
    std::optional<QString> ChooseSavePath() override;
    void ShowFailure(const QString& message) override;

    // Keeps Qt's file dialog from recording its history, last folder and view
    // settings in the user's configuration folder. Qt stores them through
    // QSettings under the organisation "QtProject" (on Linux
    // $XDG_CONFIG_HOME/QtProject.conf) when a QFileDialog is destroyed. This
    // program keeps no settings at all, so the user-scope settings path is
    // pointed below /dev/null, where no file can ever be created. Process-
    // wide; the constructor calls it, before the first dialog exists.
    static void KeepNoDialogHistory();

    // The dialog, made on first use; for tests that inspect it.
    QFileDialog& Dialog();

private:
    std::optional<QString> Choose(bool save);
    static void CloseLeftoverPopups(QFileDialog& d);

    QWidget* parent;
    // The dialog's icons and type names, which never read a file; it
    // outlives the dialog.
    std::unique_ptr<QAbstractFileIconProvider> iconProvider;
    // Owned here; the QPointer also notices if the parent deleted it first.
    QPointer<QFileDialog> dialog;
    // The name chosen last in either dialog, offered by the next one.
    QString lastPath;
};

}  // namespace millet
