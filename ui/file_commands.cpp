// SPDX-License-Identifier: MIT
// The file menu's commands: saving the board to a puzzle file, opening one
// and redrawing the whole board from the display arrays.
#include <istream>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "board/board_file.h"
#include "io/puzzle_file.h"
#include "platform/file_system.h"
#include "platform/qt/qt_file_chooser.h"
#include "ui/form1.h"
#include "ui/picture_box.h"

namespace millet {

namespace {

// Lets the engine's reader take a QFile as a std::istream. Data is fetched a
// block at a time, so the reader sees only what it asks for; a read error
// ends the stream, and the caller asks the file for its reason.
class FileReadBuffer : public std::streambuf {
public:
    explicit FileReadBuffer(QIODevice& device) : device(device) {}

protected:
    int_type underflow() override {
        const qint64 n = device.read(block, sizeof block);
        if (n <= 0) return traits_type::eof();
        setg(block, block, block + n);
        return traits_type::to_int_type(block[0]);
    }

private:
    QIODevice& device;
    char block[4096];
};

// The message shown when a command fails: what failed, the file, the reason.
QString FailureMessage(const char* what, const QString& path, const QString& reason) {
    return QString::fromUtf8(what) + QLatin1Char('\n') + QDir::toNativeSeparators(path) + QLatin1Char('\n') +
           reason;
}

// Reads all 244 values of the file at `path`, or nothing and the reason.
std::optional<PuzzleFileValues> ReadValuesFrom(const QString& path, QString& reason) {
    // Only a plain file is opened: a folder has no contents, and a pipe or a
    // device could keep the command waiting for data that never comes.
    if (ExistsButIsNotAPlainFile(QFile::encodeName(path).toStdString())) {
        reason = QString::fromUtf8("ファイルではありません。");
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return std::nullopt;
    }
    // A puzzle file is under 1 KB; a huge one is refused before it is read,
    // so that no padding keeps the window frozen.
    if (file.size() > kMaxPuzzleFileBytes) {
        reason = QString::fromStdString(DescribeReadFailure({PuzzleReadError::TooLarge, 1, 0}));
        return std::nullopt;
    }
    FileReadBuffer buffer(file);
    std::istream in(&buffer);
    const PuzzleReadResult result = ReadPuzzleFile(in);
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return std::nullopt;
    }
    if (!result.Ok()) {
        reason = QString::fromStdString(DescribeReadFailure(result.failure));
        return std::nullopt;
    }
    return result.values;
}

// Writes all of `text`, or reports failure. The file is unbuffered so that
// each write reaches the system at once and a short write shows here: a
// buffered QSaveFile can report a write that stopped part way (a full disk,
// a file size limit) as success and commit the truncated file.
bool WriteAll(QSaveFile& file, const std::string& text) {
    const char* data = text.data();
    qint64 left = static_cast<qint64>(text.size());
    while (left > 0) {
        const qint64 n = file.write(data, left);
        if (n <= 0) return false;
        data += n;
        left -= n;
    }
    return true;
}

// The window's file dialog. A window made without one gets the real dialog,
// made when a file command first needs it.
FileChooser& DialogOf(std::unique_ptr<FileChooser>& commonDialog, QWidget* window) {
    if (!commonDialog) commonDialog = std::make_unique<QtFileChooser>(window);
    return *commonDialog;
}

}  // namespace

// Save: the header becomes 1 and the arrays are written as they stand. The
// file is written beside the target under a temporary name and renamed over
// it only once everything is on disk, so a failed save leaves an earlier file
// of that name exactly as it was.
void Form1::menS_Click() {
    board.fileHeader = 1;
    FileChooser& dialog = DialogOf(CommonDialog1, this);
    const std::optional<QString> path = dialog.ChooseSavePath();
    if (!path) return;

    // Saving writes a new file and renames it over the old one, which would
    // turn a pipe or a device of that name into a plain file: only a plain
    // file, or a name not yet taken, is saved to.
    if (ExistsButIsNotAPlainFile(QFile::encodeName(*path).toStdString())) {
        dialog.ShowFailure(FailureMessage("保存できませんでした", *path, QString::fromUtf8("ファイルではありません。")));
        return;
    }
    const std::string text = PuzzleFileText(PuzzleFileValuesOf(board));
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteAll(file, text) || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        dialog.ShowFailure(FailureMessage("保存できませんでした", *path, reason));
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
        dialog.ShowFailure(FailureMessage("開けませんでした", *path, reason));
        return;
    }
    ApplyPuzzleFile(*values, board);
    history.Clear();
    RedrawBoard();
    DescribeBoardAndPalette();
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

}  // namespace millet
