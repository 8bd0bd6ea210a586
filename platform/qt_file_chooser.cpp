// SPDX-License-Identifier: MIT
// The file dialog: one QFileDialog for open and save, and a message box.
#include "platform/qt_file_chooser.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QStringList>

namespace millet {

QtFileChooser::QtFileChooser(QWidget* parent) : parent(parent) { KeepNoDialogHistory(); }

QtFileChooser::~QtFileChooser() { delete dialog.data(); }

void QtFileChooser::KeepNoDialogHistory() {
    // /dev/null is not a folder, so "/dev/null/QtProject.conf" can neither be
    // read nor created, not even by root; QSettings then keeps the values in
    // memory and drops them.
    const QString nowhere = QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}

QFileDialog& QtFileChooser::Dialog() {
    if (!dialog) {
        dialog = new QFileDialog(parent);
        dialog->setObjectName(QStringLiteral("CommonDialog1"));
        // Qt's own dialog rather than the desktop's: a desktop dialog keeps
        // its own recent-file list (GTK writes recently-used.xbel).
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setNameFilter(QString::fromUtf8(kPuzzleFileFilter));
    }
    return *dialog;
}

// The one dialog serves both commands: it keeps its folder between uses, and
// the name chosen last is put back into its name field.
std::optional<QString> QtFileChooser::Choose(bool save) {
    QFileDialog& d = Dialog();
    d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open takes only names of existing files; save asks before replacing one.
    d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (!lastPath.isEmpty()) d.selectFile(lastPath);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = d.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
    lastPath = files.first();
    return lastPath;
}

std::optional<QString> QtFileChooser::ChooseOpenPath() { return Choose(false); }

std::optional<QString> QtFileChooser::ChooseSavePath() { return Choose(true); }

void QtFileChooser::ShowFailure(const QString& message) {
    QMessageBox::warning(parent, parent ? parent->window()->windowTitle() : QString(), message);
}

}  // namespace millet
