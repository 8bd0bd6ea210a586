// SPDX-License-Identifier: MIT
// The file menu's commands: saving the board to a puzzle file and opening
// one (the window's drawing, in form1.cpp, redraws the board from it).
#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <QDir>
#include <QFile>

#include "board/board_file.h"
#include "io/puzzle_file.h"
#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "platform/qt/qt_file_chooser.h"
#include "texts/language.h"
#include "texts/texts.h"
#include "ui/form1.h"

namespace millet {

namespace {

// The message shown when a command fails: what failed, the file, the reason.
QString FailureMessage(const char* what, const QString& path, const QString& reason) {
    return QString::fromUtf8(what) + QLatin1Char('\n') + QDir::toNativeSeparators(path) + QLatin1Char('\n') +
           reason;
}

// The reason a file command failed, in the window's words: the system's
// reasons a save or an open meets, in Japanese like the rest of the window;
// any rarer one in the system's own words.
QString ReasonOf(int error, bool saving) {
    const Texts& t = TextsFor(Language::Japanese);
    const char* text = nullptr;
    switch (error) {
    case kNotAPlainFile: text = t.reasonNotAFile; break;
    case EACCES:
    case EPERM: text = saving ? t.reasonNoWrite : t.reasonNoRead; break;
    case EROFS: text = t.reasonReadOnly; break;
    case ENOSPC: text = t.reasonDiskFull; break;
    case EDQUOT: text = t.reasonQuota; break;
    case EFBIG: text = t.reasonTooLarge; break;
    case ENAMETOOLONG: text = t.reasonNameTooLong; break;
    case ENOENT: text = t.reasonNoSuchFile; break;
    case ENOTDIR: text = t.reasonNotAFolder; break;
    case EISDIR: text = t.reasonIsAFolder; break;
    case ELOOP: text = t.reasonTooManyLinks; break;
    case EIO: text = t.reasonInputOutput; break;
    case EBUSY:
    case ETXTBSY: text = t.reasonBusy; break;
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
    return QString::fromUtf8(text);
}

// Reads all 244 values of the file at `path`, or nothing and the reason.
// Only a plain file is opened: a folder has no contents, and a pipe or a
// device could keep the command waiting for data that never comes. A puzzle
// file is under 1 KB; a huge one is refused before it is read, so that no
// padding keeps the window frozen.
std::optional<PuzzleFileValues> ReadValuesFrom(const QString& path, QString& reason) {
    std::string bytes;
    const int error = ReadWholeFile(QFile::encodeName(path).toStdString(), kMaxPuzzleFileBytes, bytes);
    if (error == EFBIG) {
        reason = QString::fromStdString(DescribeReadFailure({PuzzleReadError::TooLarge, 1, 0}));
        return std::nullopt;
    }
    if (error != 0) {
        reason = ReasonOf(error, false);
        return std::nullopt;
    }
    std::istringstream in(bytes);
    const PuzzleReadResult result = ReadPuzzleFile(in);
    if (!result.Ok()) {
        reason = QString::fromStdString(DescribeReadFailure(result.failure));
        return std::nullopt;
    }
    return result.values;
}

// Writes `text` to `path` by the writer both programs share: 0, an errno or
// kNotAPlainFile.
int SaveText(const QString& path, const std::string& text) {
    std::string dir, name;
    SplitPath(QFile::encodeName(path).toStdString(), dir, name);
    const UniqueFd folder(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) return errno;
    return WriteFileAtomically(folder.Get(), name, text);
}

// The window's file dialog. A window made without one gets the real dialog,
// made when a file command first needs it.
FileChooser& DialogOf(std::unique_ptr<FileChooser>& commonDialog, QWidget* window) {
    if (!commonDialog) commonDialog = std::make_unique<QtFileChooser>(window);
    return *commonDialog;
}

}  // namespace

// Save: the header becomes 1 and the arrays are written as they stand. The
// file is written beside the target, without a name, and put in its place
// only once every byte has been accepted, so a failed save leaves an earlier
// file of that name exactly as it was. Only a plain file, or a name not yet
// taken, is saved to: a pipe or a device of that name stays what it is.
void Form1::menS_Click() {
    board.fileHeader = 1;
    FileChooser& dialog = DialogOf(CommonDialog1, this);
    const std::optional<QString> path = dialog.ChooseSavePath();
    if (!path) return;
    if (const int error = SaveText(*path, PuzzleFileText(PuzzleFileValuesOf(board))); error != 0) {
        dialog.ShowFailure(FailureMessage(TextsFor(Language::Japanese).saveFailed, *path, ReasonOf(error, true)));
    }
}

// Open: the whole file is read and checked before anything changes. Only a
// complete read replaces the header and the three arrays and redraws the
// board; on any failure the arrays and the picture stay as they were. Opening
// neither enables the board nor touches the palette choice.
void Form1::menO_Click() {
    FileChooser& dialog = DialogOf(CommonDialog1, this);
    const std::optional<QString> path = dialog.ChooseOpenPath();
    if (!path) return;

    QString reason;
    const std::optional<PuzzleFileValues> values = ReadValuesFrom(*path, reason);
    if (!values) {
        dialog.ShowFailure(FailureMessage(TextsFor(Language::Japanese).openFailed, *path, reason));
        return;
    }
    ApplyPuzzleFile(*values, board);
    history.Clear();
    RedrawBoard();
    DescribeBoardAndPalette();
}

}  // namespace millet
