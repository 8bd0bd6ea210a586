// SPDX-License-Identifier: MIT
// The file dialog: one QFileDialog for open and save, and a message box.
#include "platform/qt/qt_file_chooser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QMimeType>
#include <QSettings>
#include <QStringList>
#include <QStyle>

#include "texts/language.h"
#include "texts/texts.h"

namespace millet {

// The icons and type names of the dialog's list, from what each entry is (a
// folder, a file, a link) and from its name, never from what it holds. Qt's
// own provider looks into every file without a telling name to find its type,
// and it does so on the window's thread: a file whose read never returns
// (/proc/kmsg, read as root) would stop the window for good. The icons are the
// style's, as Qt's own provider shows them where no icon theme is set.
class NameOnlyIconProvider final : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }

    QIcon icon(const QFileInfo& info) const override {
        QStyle* style = QApplication::style();
        if (info.isRoot()) return icon(Drive);
        if (info.isDir()) {
            if (info.isSymLink()) return style->standardIcon(QStyle::SP_DirLinkIcon);
            if (info.absoluteFilePath() == QDir::homePath()) return style->standardIcon(QStyle::SP_DirHomeIcon);
            return icon(Folder);
        }
        if (info.isFile()) return style->standardIcon(info.isSymLink() ? QStyle::SP_FileLinkIcon : QStyle::SP_FileIcon);
        return {};  // a pipe, a socket, a device: no icon, as with Qt's own provider
    }

    QString type(const QFileInfo& info) const override {
        // A pipe, a device, a folder, a link or the root: Qt names them from
        // what they are alone.
        if (!info.isFile() || info.isRoot()) return QFileIconProvider::type(info);
        if (info.suffix() == QLatin1String(kPuzzleFileSuffix)) {
            return QString::fromUtf8(TextsFor(Language::Japanese).puzzleFileType);
        }
        const QList<QMimeType> byName = mimeTypes.mimeTypesForFileName(info.fileName());
        const QMimeType mime = byName.isEmpty() ? mimeTypes.mimeTypeForName(QStringLiteral("application/octet-stream"))
                                                : byName.first();
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeDatabase mimeTypes;
};

QtFileChooser::QtFileChooser(QWidget* parent)
    : parent(parent), iconProvider(std::make_unique<NameOnlyIconProvider>()) {
    KeepNoDialogHistory();
}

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
        // Before the dialog reads any folder: no file in any folder is opened.
        dialog->setIconProvider(iconProvider.get());
        const Texts& t = TextsFor(Language::Japanese);
        dialog->setNameFilters({QString::fromUtf8(t.puzzleFileFilter), QString::fromUtf8(t.allFilesFilter)});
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
    // A name saved without an extension gets ".qbx", so that the open
    // dialog lists it again. Open takes the name as typed: a file without
    // the extension is found through the second filter.
    d.setDefaultSuffix(save ? QString::fromLatin1(kPuzzleFileSuffix) : QString());
    d.selectNameFilter(QString::fromUtf8(TextsFor(Language::Japanese).puzzleFileFilter));
    if (!lastPath.isEmpty()) d.selectFile(lastPath);
    const int result = d.exec();
    CloseLeftoverPopups(d);
    if (result != QDialog::Accepted) return std::nullopt;
    const QStringList files = d.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
    lastPath = files.first();
    return lastPath;
}

// Enter in the name field accepts the dialog while the field's completer
// still shows its list of matching names. Under a window manager that list
// can outlive the dialog: it stays on top of the main window and swallows
// the next click, which only closes it. Once a dialog is gone, nothing of it
// may stay on screen.
void QtFileChooser::CloseLeftoverPopups(QFileDialog& d) {
    for (QCompleter* completer : d.findChildren<QCompleter*>()) {
        if (QAbstractItemView* list = completer->popup(); list && list->isVisible()) list->hide();
    }
    // Any other popup that belonged to the dialog (a filter list, a context
    // menu) goes too; popups of other windows are left alone.
    const auto ownedByDialog = [&d](const QObject* w) {
        for (; w; w = w->parent())
            if (w == &d) return true;
        return false;
    };
    for (int i = 0; i < 8; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup || !ownedByDialog(popup)) break;
        popup->close();
    }
}

std::optional<QString> QtFileChooser::ChooseOpenPath() { return Choose(false); }

std::optional<QString> QtFileChooser::ChooseSavePath() { return Choose(true); }

void QtFileChooser::ShowFailure(const QString& message) {
    QMessageBox::warning(parent, parent ? parent->window()->windowTitle() : QString(), message);
}

}  // namespace millet
