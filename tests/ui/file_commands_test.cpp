// SPDX-License-Identifier: MIT
// The file menu's commands in the window: saving and opening through a
// scripted dialog, what a failure leaves behind, the redraw of an opened
// board, the real Qt dialog's settings, and a whole session that must leave
// no file but the chosen puzzle file.
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QMimeType>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "board/board_file.h"
#include "io/puzzle_file.h"
#include "platform/file_system.h"
#include "platform/qt/qt_file_chooser.h"
#include "tests/support/attempt_cap.h"
#include "tests/support/file_bytes.h"
#include "tests/support/grid_text.h"
#include "tests/ui/form_test_support.h"
#include "texts/texts.h"
#include "ui/form1.h"
#include "ui/picture_box.h"

namespace millet {
namespace {

using test::GridFromText;

// Answers the dialogs from a script: each entry is a path or a cancel
// (nothing). Records every failure message.
struct ChooserScript {
    std::deque<std::optional<QString>> answers;
    QStringList failures;
    int openDialogs = 0;
    int saveDialogs = 0;
};

class ScriptedChooser : public FileChooser {
public:
    explicit ScriptedChooser(ChooserScript& script) : script(script) {}
    std::optional<QString> ChooseOpenPath() override {
        ++script.openDialogs;
        return Next();
    }
    std::optional<QString> ChooseSavePath() override {
        ++script.saveDialogs;
        return Next();
    }
    void ShowFailure(const QString& message) override { script.failures << message; }

private:
    std::optional<QString> Next() {
        if (script.answers.empty()) {
            ADD_FAILURE() << "a dialog was shown that the test did not expect";
            return std::nullopt;
        }
        // Moved out, as it leaves the script (a copy makes GCC 14 warn of
        // an uninitialized QString inside the optional).
        std::optional<QString> answer = std::move(script.answers.front());
        script.answers.pop_front();
        return answer;
    }
    ChooserScript& script;
};

QByteArray FileBytes(const QString& path) {
    return QByteArray::fromStdString(test::FileBytes(path.toStdString()));
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray TextOf(const BoardState& board) { return QByteArray::fromStdString(PuzzleFileText(PuzzleFileValuesOf(board))); }

// The board as the drawing rule says it must look: the board image with the
// given sprite of every given, the entry sprite of every entered digit, and
// nothing for any other cell. Built with QPainter, independently of the
// window's own bitmap copy.
QImage ExpectedBoard(const BoardState& board, const QImage& sheet) {
    QImage image = test::BoardImage();
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int c = 0; c < kSide; ++c)
        for (int r = 0; r < kSide; ++r) {
            const int d = board.boardDigits[c][r];
            if (d < 1 || d > 9 || board.boardGiven[c][r] > 1) continue;
            const QRect sprite = board.boardGiven[c][r] == 1 ? test::GivenSprite(d) : test::EntrySprite(d);
            painter.drawImage(test::CellSquare(c, r).topLeft(), sheet, sprite);
        }
    return image;
}

bool SameArrays(const BoardState& a, const BoardState& b) {
    return a.fileHeader == b.fileHeader && a.boardDigits == b.boardDigits && a.boardFilled == b.boardFilled &&
           a.boardGiven == b.boardGiven;
}

const char* const kPuzzle =
    "53..7...." "6..195..." ".98....6." "8...6...3" "4..8.3..1"
    "7...2...6" ".6....28." "...419..5" "....8..79";

// A board as a file can hold it: givens, entries, a repeat (two 4s in row 8),
// and cells the drawing rule leaves blank (digit 12, given flag 2, digit 0
// with flags set).
BoardState OddFileBoard() {
    BoardState board;
    board.fileHeader = 7;
    board.boardDigits = GridFromText(
        "3...5...." "7........" "........." "........." "......2.."
        "........." "........." "........." "4.......4");
    board.boardFilled = GridFromText(
        "1...1...." "1........" "........." "........." "......1.."
        "........." "........." "........." "1.......1");
    board.boardGiven = GridFromText(
        "1...1...." "........." "........." "........." "........."
        "........." "........." "........." "1........");
    board.boardDigits[2][2] = 12;
    board.boardFilled[2][2] = 1;
    board.boardDigits[3][3] = 6;
    board.boardGiven[3][3] = 2;
    board.boardFilled[5][5] = 1;
    board.boardGiven[5][5] = 1;
    return board;
}

// That board as the window holds it once opened: the cell without a digit
// keeps its filled flag but is no given ("0,1,1" opens as 0,1,0), so a right
// click erases it; every other value stays as the file has it.
BoardState OddFileBoardOpened() {
    BoardState board = OddFileBoard();
    board.boardGiven[5][5] = 0;
    return board;
}

class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        MakeForm();
    }

    void MakeForm() {
        form = std::make_unique<Form1>(std::make_unique<ScriptedChooser>(script));
        form->show();
        Picture1 = form->findChild<PictureBox*>(QStringLiteral("Picture1"));
        Picture2 = form->findChild<PictureBox*>(QStringLiteral("Picture2"));
        menO = form->findChild<QAction*>(QStringLiteral("menO"));
        menS = form->findChild<QAction*>(QStringLiteral("menS"));
        ASSERT_NE(Picture1, nullptr);
        ASSERT_NE(Picture2, nullptr);
        ASSERT_NE(menO, nullptr);
        ASSERT_NE(menS, nullptr);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    void Open(std::optional<QString> answer) {
        script.answers.push_back(std::move(answer));
        menO->trigger();
        EXPECT_TRUE(script.answers.empty());
    }
    void Save(std::optional<QString> answer) {
        script.answers.push_back(std::move(answer));
        menS->trigger();
        EXPECT_TRUE(script.answers.empty());
    }

    // A created puzzle with a few digits entered by clicks: a digit is
    // entered wherever it repeats nothing in its row, column and box.
    void CreateAndPlay() {
        form->Maker().trialGrid = GridFromText(kPuzzle);
        form->ShowPuzzle();
        int entered = 0;
        for (int d = 1; d <= 9 && entered < 6; ++d) {
            QTest::mouseClick(Picture2, Qt::LeftButton, {}, QPoint(16, 30 * (d - 1) + 16));
            for (int c = 0; c < kSide && entered < 6; ++c)
                for (int r = 0; r < kSide && entered < 6; ++r)
                    if (board().boardFilled[c][r] == 0 && Fits(c, r, d)) {
                        QTest::mouseClick(Picture1, Qt::LeftButton, {}, QPoint(30 * c + 15, 30 * r + 15));
                        if (board().boardFilled[c][r] == 1) ++entered;
                        break;  // one cell per digit, spread over the board
                    }
        }
        ASSERT_GE(entered, 3);
    }

    bool Fits(int c, int r, int d) const {
        for (int i = 0; i < kSide; ++i)
            if (board().boardDigits[i][r] == d || board().boardDigits[c][i] == d) return false;
        for (int i = c / 3 * 3; i < c / 3 * 3 + 3; ++i)
            for (int j = r / 3 * 3; j < r / 3 * 3 + 3; ++j)
                if (board().boardDigits[i][j] == d) return false;
        return true;
    }

    const BoardState& board() const { return form->Board(); }

    // Everything a failed or cancelled command must leave as it was.
    struct Snapshot {
        BoardState board;
        std::int32_t paletteSpriteY;
        QImage picture;
        QImage palette;
        bool enabled;
    };
    Snapshot Take() const {
        return {board(), form->PaletteSpriteY(), Picture1->Surface(), Picture2->Surface(), Picture1->isEnabled()};
    }
    // The header is left out: a save sets it to 1 before its dialog shows.
    void ExpectUnchanged(const Snapshot& before) const {
        EXPECT_EQ(board().boardDigits, before.board.boardDigits);
        EXPECT_EQ(board().boardFilled, before.board.boardFilled);
        EXPECT_EQ(board().boardGiven, before.board.boardGiven);
        EXPECT_EQ(board().selectedDigit, before.board.selectedDigit);
        EXPECT_TRUE(Picture1->Surface() == before.picture) << "the board picture changed";
        EXPECT_TRUE(Picture2->Surface() == before.palette) << "the palette changed";
        EXPECT_EQ(Picture1->isEnabled(), before.enabled);
    }

    // The names in the test folder, for comparisons that print readably.
    std::string FilesInDir() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
            .join(", ")
            .toStdString();
    }

    QTemporaryDir dir;
    ChooserScript script;
    std::unique_ptr<Form1> form;
    PictureBox* Picture1 = nullptr;
    PictureBox* Picture2 = nullptr;
    QAction* menO = nullptr;
    QAction* menS = nullptr;
};

TEST_F(FileCommandsTest, PlayedBoardRoundTripsThroughAFile) {
    CreateAndPlay();
    const BoardState played = board();
    Save(Path("played.qbx"));
    EXPECT_TRUE(script.failures.isEmpty()) << script.failures.join("; ").toStdString();
    EXPECT_EQ(board().fileHeader, 1);
    const QByteArray bytes = FileBytes(Path("played.qbx"));
    EXPECT_TRUE(bytes.startsWith("1\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 82);

    // A fresh window shows the same board, givens red and entries black, and
    // still takes no clicks; its palette choice stays untouched.
    MakeForm();
    const QImage paletteBefore = Picture2->Surface();
    Open(Path("played.qbx"));
    EXPECT_TRUE(script.failures.isEmpty()) << script.failures.join("; ").toStdString();
    EXPECT_EQ(board().boardDigits, played.boardDigits);
    EXPECT_EQ(board().boardFilled, played.boardFilled);
    EXPECT_EQ(board().boardGiven, played.boardGiven);
    EXPECT_TRUE(Picture1->Surface() == ExpectedBoard(played, form->SpriteSheet()));
    EXPECT_FALSE(Picture1->isEnabled());
    EXPECT_EQ(board().selectedDigit, 0);
    EXPECT_TRUE(Picture2->Surface() == paletteBefore);

    // Saving the opened board again gives the same bytes.
    Save(Path("again.qbx"));
    EXPECT_EQ(FileBytes(Path("again.qbx")), bytes);
}

TEST_F(FileCommandsTest, OpeningKeepsPaletteChoiceAndBoardState) {
    CreateAndPlay();
    const Snapshot before = Take();
    WriteFile(Path("odd.qbx"), TextOf(OddFileBoard()));
    Open(Path("odd.qbx"));
    EXPECT_EQ(board().selectedDigit, before.board.selectedDigit);
    EXPECT_EQ(form->PaletteSpriteY(), before.paletteSpriteY);
    EXPECT_TRUE(Picture2->Surface() == before.palette);
    EXPECT_TRUE(Picture1->isEnabled());  // opening neither enables nor disables
}

// A file's values load as they stand: a header other than 1, a repeat, digits
// above 9 and flags other than 0 and 1, but for a given flag on a cell
// without a digit; the picture follows the drawing rule.
TEST_F(FileCommandsTest, OpenLoadsValuesAsWrittenAndRedrawsByTheRule) {
    CreateAndPlay();  // something on the board that the redraw must remove
    const BoardState odd = OddFileBoard();
    WriteFile(Path("odd.qbx"), TextOf(odd));
    Open(Path("odd.qbx"));
    EXPECT_TRUE(script.failures.isEmpty());
    EXPECT_TRUE(SameArrays(board(), OddFileBoardOpened()));
    EXPECT_EQ(board().fileHeader, 7);
    EXPECT_TRUE(Picture1->Surface() == ExpectedBoard(odd, form->SpriteSheet()));
    // Spot checks of the rule: red given, black entry, blank for the rest.
    EXPECT_TRUE(test::RegionEquals(Picture1->Surface(), {122, 2}, form->SpriteSheet(), test::GivenSprite(5)));
    EXPECT_TRUE(test::RegionEquals(Picture1->Surface(), {2, 32}, form->SpriteSheet(), test::EntrySprite(7)));
    for (QPoint cell : {QPoint(2, 2), QPoint(3, 3), QPoint(5, 5)})
        EXPECT_TRUE(test::RegionEquals(Picture1->Surface(), test::CellSquare(cell.x(), cell.y()).topLeft(),
                                       test::BoardImage(), test::CellSquare(cell.x(), cell.y())));
}

TEST_F(FileCommandsTest, SavingBeforeAnyPuzzleWritesAnEmptyBoard) {
    Save(Path("empty.qbx"));
    QByteArray expected = "1\r\n";
    for (int i = 0; i < 81; ++i) expected += "0,0,0\r\n";
    EXPECT_EQ(FileBytes(Path("empty.qbx")), expected);
    EXPECT_EQ(FilesInDir(), "empty.qbx");
}

TEST_F(FileCommandsTest, SavedBytesMatchTheGoldenFile) {
    // The golden file's board, put on screen by opening it, then saved.
    const QString golden = QStringLiteral(MILLET_IO_TEST_DATA "/small_board.qbx");
    Open(golden);
    Save(Path("copy.qbx"));
    EXPECT_EQ(FileBytes(Path("copy.qbx")), FileBytes(golden));
}

TEST_F(FileCommandsTest, CancelChangesNothing) {
    CreateAndPlay();
    WriteFile(Path("old.qbx"), "old contents");
    const Snapshot before = Take();
    Open(std::nullopt);
    ExpectUnchanged(before);
    EXPECT_EQ(board().fileHeader, before.board.fileHeader);
    Save(std::nullopt);
    ExpectUnchanged(before);
    EXPECT_TRUE(script.failures.isEmpty());
    EXPECT_EQ(FileBytes(Path("old.qbx")), QByteArray("old contents"));
    EXPECT_EQ(FilesInDir(), "old.qbx");
}

// Every way an open can fail: the board, the arrays and the picture stay as
// they were, the message names the file and a reason, and a later open and a
// later save work.
TEST_F(FileCommandsTest, FailedOpenChangesNothingAndSaysWhy) {
    const bool root = geteuid() == 0;
    QByteArray good = TextOf(OddFileBoard());
    // The system's reasons in the window's Japanese (null: the reader's own
    // explanation, checked by the next test).
    const struct Case {
        const char* name;
        QString file;
        std::function<void(const QString&)> make;
        const char* reason;
    } kCases[] = {
        {"missing file", "missing.qbx", [](const QString&) {}, "ファイルまたはフォルダーがありません。"},
        {"a folder", "folder.qbx", [](const QString& p) { QDir().mkpath(p); }, "ファイルではありません。"},
        {"unreadable file", "locked.qbx",
         [&](const QString& p) {
             WriteFile(p, good);
             QFile::setPermissions(p, QFileDevice::WriteOwner);
         },
         "読み取りが許可されていません。"},
        {"not a whole number", "letter.qbx",
         [&](const QString& p) { WriteFile(p, QByteArray(good).replace(3, 1, "x")); }, nullptr},
        {"256", "big.qbx", [&](const QString& p) { WriteFile(p, "1\r\n0,0,256\r\n"); }, nullptr},
        {"ends early", "short.qbx", [&](const QString& p) { WriteFile(p, good.left(good.size() - 8)); }, nullptr},
    };

    CreateAndPlay();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if (root && std::string(c.name) == "unreadable file") continue;  // root reads any file
        const QString path = Path(c.file);
        c.make(path);
        const Snapshot before = Take();
        script.failures.clear();
        Open(path);
        ExpectUnchanged(before);
        EXPECT_EQ(board().fileHeader, before.board.fileHeader);
        ASSERT_EQ(script.failures.size(), 1);
        const QStringList lines = script.failures.front().split('\n');
        ASSERT_EQ(lines.size(), 3) << script.failures.front().toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("開けませんでした"));
        EXPECT_EQ(lines[1], QDir::toNativeSeparators(path));
        EXPECT_FALSE(lines[2].trimmed().isEmpty());
        if (c.reason) {
            EXPECT_EQ(lines[2], QString::fromUtf8(c.reason));
        }
    }

    // After the failures, opening and saving work as ever.
    script.failures.clear();
    WriteFile(Path("good.qbx"), good);
    Open(Path("good.qbx"));
    EXPECT_TRUE(SameArrays(board(), OddFileBoardOpened()));
    Save(Path("saved.qbx"));
    EXPECT_TRUE(script.failures.isEmpty());
    BoardState expected = OddFileBoardOpened();
    expected.fileHeader = 1;
    EXPECT_EQ(FileBytes(Path("saved.qbx")), TextOf(expected));
}

// The reason shown is the reader's own explanation. A file over the size
// bound is refused before it is read: a valid board followed by padding would
// load (the reader stops at its last value), and a file of a gigabyte is
// refused as quickly as one just over the bound.
TEST_F(FileCommandsTest, FailedOpenMessageGivesTheFormatReason) {
    const QByteArray good = TextOf(OddFileBoard());
    const struct Case {
        const char* name;
        QByteArray bytes;
        qint64 size;  // the file is extended to this size (sparse), if larger
        PuzzleReadFailure failure;
    } kCases[] = {
        {"256", "1\r\n0,0,256\r\n", 0, {PuzzleReadError::OutOfRange, 2, 3}},
        {"byte-order mark", "\xEF\xBB\xBF" + good, 0, {PuzzleReadError::ByteOrderMark, 1, 0}},
        {"padded past the bound", good + QByteArray(kMaxPuzzleFileBytes, ' '), 0,
         {PuzzleReadError::TooLarge, 1, 0}},
        {"a gigabyte", good, qint64{1} << 30, {PuzzleReadError::TooLarge, 1, 0}},
    };
    CreateAndPlay();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QStringLiteral("file.qbx"));
        WriteFile(path, c.bytes);
        if (c.size > 0) {
            ASSERT_TRUE(QFile::resize(path, c.size));
        }
        const Snapshot before = Take();
        script.failures.clear();
        Open(path);
        ExpectUnchanged(before);
        ASSERT_EQ(script.failures.size(), 1);
        EXPECT_TRUE(script.failures.front().endsWith(QString::fromStdString(DescribeReadFailure(c.failure))))
            << script.failures.front().toStdString();
    }
    // Just at the bound, the padded board loads.
    WriteFile(Path("padded.qbx"), good + QByteArray(kMaxPuzzleFileBytes - good.size(), ' '));
    script.failures.clear();
    Open(Path("padded.qbx"));
    EXPECT_TRUE(script.failures.isEmpty());
    EXPECT_TRUE(SameArrays(board(), OddFileBoardOpened()));
}

// Every way a save can fail: the old file keeps its bytes, no stray file is
// left, the board stays, the message names the file and the reason in the
// window's Japanese, and a later save works.
TEST_F(FileCommandsTest, FailedSaveKeepsTheOldFileAndSaysWhy) {
    const bool root = geteuid() == 0;
    CreateAndPlay();
    const QByteArray oldBytes = "1\r\nthe user's earlier board\r\n";
    const struct Case {
        const char* name;
        QString target;  // relative to the test folder
        bool oldFile;    // an earlier file stands at the target
        std::function<void()> prepare;
        std::function<void()> cleanUp;
        const char* reason;  // in the window's Japanese
    } kCases[] = {
        {"folder does not exist", "nowhere/board.qbx", false, [] {}, [] {}, "ファイルまたはフォルダーがありません。"},
        {"target is a folder", "folder.qbx", false, [&] { QDir().mkpath(Path("folder.qbx")); }, [] {},
         "ファイルではありません。"},
        {"target is a pipe", "pipe.qbx", false,
         [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.qbx")).constData(), 0600), 0); },
         [&] { EXPECT_FALSE(QFileInfo(Path("pipe.qbx")).isFile()) << "the pipe was replaced by a file"; },
         "ファイルではありません。"},
        {"a name longer than a folder takes", QString(256, QLatin1Char('n')), false, [] {}, [] {},
         "ファイル名が長すぎます。"},
        {"folder cannot be written", "ro/board.qbx", true,
         [&] {
             QDir().mkpath(Path("ro"));
             WriteFile(Path("ro/board.qbx"), oldBytes);
             QFile::setPermissions(Path("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         },
         [&] {
             QFile::setPermissions(Path("ro"),
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
         },
         "書き込みが許可されていません。"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if (root && std::string(c.name) == "folder cannot be written") continue;  // root writes anywhere
        c.prepare();
        const std::string filesBefore = FilesInDir();
        const Snapshot before = Take();
        script.failures.clear();
        Save(Path(c.target));
        ExpectUnchanged(before);
        EXPECT_EQ(FilesInDir(), filesBefore);
        if (c.oldFile) {
            EXPECT_EQ(FileBytes(Path(c.target)), oldBytes);
        }
        ASSERT_EQ(script.failures.size(), 1);
        const QStringList lines = script.failures.front().split('\n');
        ASSERT_EQ(lines.size(), 3) << script.failures.front().toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("保存できませんでした"));
        EXPECT_EQ(lines[1], QDir::toNativeSeparators(Path(c.target)));
        EXPECT_EQ(lines[2], QString::fromUtf8(c.reason));
        c.cleanUp();
    }

    // After the failures, saving over the earlier file works.
    script.failures.clear();
    Save(Path("full.qbx"));
    EXPECT_TRUE(script.failures.isEmpty());
    EXPECT_EQ(FileBytes(Path("full.qbx")), TextOf(board()));
}

// The save's rules for names, with their reasons in the window's Japanese:
// the longest name a folder takes (83 Japanese characters and ".qbx", 253
// bytes) is saved; a link another user planted in a shared sticky folder
// (/tmp) is refused, by the system's rule for such links, and the file it
// points to stays; the user's own link there is followed; a file the user
// may not write is refused (root may write any, and can plant links).
TEST_F(FileCommandsTest, SaveTakesLongNamesAndRefusesLinksPlantedByOthers) {
    const bool root = geteuid() == 0;
    CreateAndPlay();
    const QString longName = QString(83, QChar(0x3042)) + QStringLiteral(".qbx");
    ASSERT_EQ(QFile::encodeName(longName).size(), 253);
    Save(Path(longName));
    EXPECT_TRUE(script.failures.isEmpty()) << script.failures.join("; ").toStdString();
    EXPECT_EQ(FileBytes(Path(longName)), TextOf(board()));

    const QString shared = Path(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QByteArray precious = "precious";
    const struct Case {
        const char* name;
        bool planted;   // the link is another user's (needs root)
        bool readOnly;  // the target is read-only (means nothing to root)
        const char* reason;  // null: saved through the link
    } kCases[] = {
        {"own.qbx", false, false, nullptr},
        {"planted.qbx", true, false, "書き込みが許可されていません。"},
        {"locked.qbx", false, true, "書き込みが許可されていません。"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if ((c.planted && !root) || (c.readOnly && root)) continue;
        const QString target = Path(QStringLiteral("target-") + QLatin1String(c.name));
        const QString link = shared + QLatin1Char('/') + QLatin1String(c.name);
        WriteFile(target, precious);
        if (c.readOnly) QFile::setPermissions(target, QFileDevice::ReadOwner);
        ASSERT_TRUE(QFile::link(target, link));
        if (c.planted) {
            ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 65534, 65534), 0);
        }
        const Snapshot before = Take();
        script.failures.clear();
        Save(link);
        ExpectUnchanged(before);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        if (!c.reason) {
            EXPECT_TRUE(script.failures.isEmpty()) << script.failures.join("; ").toStdString();
            EXPECT_EQ(FileBytes(target), TextOf(board()));
            continue;
        }
        EXPECT_EQ(FileBytes(target), precious);
        EXPECT_EQ(script.failures, QStringList{QStringLiteral("保存できませんでした\n") +
                                               QDir::toNativeSeparators(link) + QLatin1Char('\n') +
                                               QString::fromUtf8(c.reason)});
    }
    for (const QString& folder : {shared, dir.path()}) {
        for (const QString& name :
             QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << "left behind: " << name.toStdString();
        }
    }
}

// A save that runs into the file size limit (as some shells, containers and
// quotas set it) fails part way: SIGXFSZ's default action would end the
// program with the user's board, so the window ignores it from start-up and
// the write fails with EFBIG instead. Run in a child process, with the limit
// set by setrlimit and the signal at its default as a shell leaves it.
constexpr char kFileSizeEnv[] = "MILLET_FILE_SIZE_CHILD_DIR";

TEST_F(FileCommandsTest, SaveUnderAFileSizeLimitFailsAndKeepsTheBoard) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kFileSizeEnv, dir.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=FileCommandsTest.ChildSaveUnderAFileSizeLimit")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const std::string output = QString::fromLocal8Bit(child.readAll()).toStdString();
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << "the window died: " << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

// The child's part; skipped unless the test above started it.
TEST_F(FileCommandsTest, ChildSaveUnderAFileSizeLimit) {
    const QString work = qEnvironmentVariable(kFileSizeEnv);
    if (work.isEmpty()) GTEST_SKIP() << "runs only as the child of SaveUnderAFileSizeLimitFailsAndKeepsTheBoard";
    const QString path = QDir(work).filePath("full.qbx");
    const QByteArray oldBytes = "1\r\nthe user's earlier board\r\n";
    WriteFile(path, oldBytes);
    CreateAndPlay();

    std::signal(SIGXFSZ, SIG_DFL);  // as a shell starts the program
    IgnoreFileSizeSignal();         // the program's first step
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    limit.rlim_cur = 100;  // less than a saved file; binds root as well
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);

    const Snapshot before = Take();
    Save(path);
    ExpectUnchanged(before);
    EXPECT_EQ(FileBytes(path), oldBytes);
    EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("full.qbx")});
    ASSERT_EQ(script.failures.size(), 1);
    const QStringList lines = script.failures.front().split('\n');
    ASSERT_EQ(lines.size(), 3) << script.failures.front().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("保存できませんでした"));
    EXPECT_EQ(lines[1], QDir::toNativeSeparators(path));
    EXPECT_EQ(lines[2], QStringLiteral("ファイルが大きすぎます。"));

    // Once the limit is lifted, the same save works.
    limit.rlim_cur = RLIM_INFINITY;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    script.failures.clear();
    Save(path);
    EXPECT_TRUE(script.failures.isEmpty());
    EXPECT_EQ(FileBytes(path), TextOf(board()));
}

// The window program itself takes that first step: a started `millet`
// ignores SIGXFSZ before it shows its window.
TEST(WindowProgram, IgnoresTheFileSizeSignalFromStartUp) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(MILLET_WINDOW_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(60000));
    // The mask of ignored signals, from the kernel's view of the process; the
    // program sets it in its first statement, so it shows within moments.
    const quint64 bit = quint64{1} << (SIGXFSZ - 1);
    bool ignored = false;
    QFile status(QStringLiteral("/proc/%1/status").arg(program.processId()));
    const bool seen = QTest::qWaitFor([&] {
        if (program.state() != QProcess::Running || !status.open(QIODevice::ReadOnly)) return true;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("SigIgn:")) ignored = (line.mid(7).trimmed().toULongLong(nullptr, 16) & bit) != 0;
        }
        status.close();
        return ignored;
    }, 60000);
    EXPECT_TRUE(seen) << "the program's signal mask was not read within a minute";
    program.kill();
    program.waitForFinished();
    EXPECT_TRUE(ignored);
}

// Runs `answer` on the next modal widget of type W once it is showing, from
// inside its event loop.
template <typename W>
void AnswerNextModal(std::function<void(W*)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()); w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            answer(w);
        }
    });
    timer->start();
}

void AcceptWith(QFileDialog* d, const QString& path) {
    d->selectFile(path);
    QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
}

void PressButton(QMessageBox* box, QMessageBox::StandardButton which) {
    QAbstractButton* button = box->button(which);
    ASSERT_NE(button, nullptr);
    QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
}

class RealChooserTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    QWidget window;
    QtFileChooser chooser{&window};
};

// Puzzle files are listed first; the second filter shows every file, so a
// puzzle file saved elsewhere without the extension can still be opened.
TEST_F(RealChooserTest, DialogIsQtsOwnFilteredToPuzzleFiles) {
    QFileDialog& d = chooser.Dialog();
    EXPECT_TRUE(d.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(d.nameFilters(), (QStringList{QStringLiteral("問題ファイル(*.qbx)"), QStringLiteral("すべてのファイル (*)")}));
    auto* model = d.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->nameFilters(), QStringList{QStringLiteral("*.qbx")});
    d.selectNameFilter(d.nameFilters().at(1));
    EXPECT_EQ(model->nameFilters(), QStringList{QStringLiteral("*")});
}

// Puts `text` into the dialog's name field, opens the name completer's list
// of matching names as typing does, and accepts the dialog as Enter does.
// (Offscreen the list does not take the keyboard, so real typing and Enter
// are left to the test under a window manager.)
void TypeNameWithCompleterOpenAndAccept(QFileDialog* d, const QString& text) {
    auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
    QCompleter* completer = edit->completer();
    ASSERT_NE(completer, nullptr);
    completer->setCompletionPrefix(text);
    completer->complete();
    EXPECT_TRUE(QTest::qWaitFor([&] { return completer->popup()->isVisible(); }, 5000));
    QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
}

// A name typed without an extension is saved with ".qbx"; one with an
// extension of its own keeps it. Open takes a name as typed.
TEST_F(RealChooserTest, SaveAddsTheExtensionToANameTypedWithoutOne) {
    struct Case {
        const char* typed;
        const char* saved;
    };
    const Case cases[] = {{"mypuzzle", "mypuzzle.qbx"}, {"second.qbx", "second.qbx"}, {"third.txt", "third.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        AnswerNextModal<QFileDialog>([&](QFileDialog* d) {
            d->setDirectory(dir.path());
            d->selectFile(Path(c.typed));
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        });
        EXPECT_EQ(chooser.ChooseSavePath(), std::optional<QString>(Path(c.saved)));
    }

    WriteFile(Path("noext"), "1");
    AnswerNextModal<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(d->defaultSuffix(), QString());
        EXPECT_EQ(d->selectedNameFilter(), QStringLiteral("問題ファイル(*.qbx)"));
        AcceptWith(d, Path("noext"));
    });
    EXPECT_EQ(chooser.ChooseOpenPath(), std::optional<QString>(Path("noext")));
}

// Typing a whole path and Enter opens the file, and once the dialog has gone
// no popup of it is left on screen to swallow the next click.
TEST_F(RealChooserTest, TypedPathAndEnterLeaveNothingOnScreen) {
    WriteFile(Path("typed.qbx"), "1");
    WriteFile(Path("typed-two.qbx"), "1");
    AnswerNextModal<QFileDialog>([&](QFileDialog* d) { TypeNameWithCompleterOpenAndAccept(d, Path("typed.qbx")); });
    EXPECT_EQ(chooser.ChooseOpenPath(), std::optional<QString>(Path("typed.qbx")));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(w->isVisible() && w->windowType() == Qt::Popup)
            << "a popup is still shown: " << w->metaObject()->className();
    }
}

TEST_F(RealChooserTest, OffersTheNameChosenLastAndReportsCancel) {
    QStringList offered;
    QFileDialog::AcceptMode saveMode{};
    QFileDialog::FileMode saveFileMode{};
    AnswerNextModal<QFileDialog>([&](QFileDialog* d) {
        saveMode = d->acceptMode();
        saveFileMode = d->fileMode();
        AcceptWith(d, Path("first.qbx"));
    });
    EXPECT_EQ(chooser.ChooseSavePath(), std::optional<QString>(Path("first.qbx")));
    EXPECT_EQ(saveMode, QFileDialog::AcceptSave);
    EXPECT_EQ(saveFileMode, QFileDialog::AnyFile);

    // The open dialog offers the saved name; a cancel returns nothing.
    WriteFile(Path("first.qbx"), "1");
    QFileDialog::FileMode openFileMode{};
    AnswerNextModal<QFileDialog>([&](QFileDialog* d) {
        offered = d->selectedFiles();
        openFileMode = d->fileMode();
        d->reject();
    });
    EXPECT_EQ(chooser.ChooseOpenPath(), std::nullopt);
    EXPECT_EQ(offered, QStringList{Path("first.qbx")});
    EXPECT_EQ(openFileMode, QFileDialog::ExistingFile);

    // A cancel does not forget the last name.
    AnswerNextModal<QFileDialog>([&](QFileDialog* d) {
        offered = d->selectedFiles();
        AcceptWith(d, Path("first.qbx"));
    });
    EXPECT_EQ(chooser.ChooseOpenPath(), std::optional<QString>(Path("first.qbx")));
    EXPECT_EQ(offered, QStringList{Path("first.qbx")});
}

TEST_F(RealChooserTest, SaveAsksBeforeReplacingAFile) {
    WriteFile(Path("old.qbx"), "old");
    // First answer "No": the dialog stays open, and is then cancelled.
    bool asked = false;
    AnswerNextModal<QFileDialog>([&](QFileDialog* d) {
        AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
            asked = true;
            PressButton(box, QMessageBox::No);
            AnswerNextModal<QFileDialog>([](QFileDialog* again) { again->reject(); });
        });
        AcceptWith(d, Path("old.qbx"));
    });
    EXPECT_EQ(chooser.ChooseSavePath(), std::nullopt);
    EXPECT_TRUE(asked);

    // Then "Yes": the path comes back.
    asked = false;
    AnswerNextModal<QFileDialog>([&](QFileDialog* d) {
        AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
            asked = true;
            PressButton(box, QMessageBox::Yes);
        });
        AcceptWith(d, Path("old.qbx"));
    });
    EXPECT_EQ(chooser.ChooseSavePath(), std::optional<QString>(Path("old.qbx")));
    EXPECT_TRUE(asked);
    EXPECT_EQ(FileBytes(Path("old.qbx")), QByteArray("old"));  // choosing writes nothing
}

TEST_F(RealChooserTest, OpenRefusesAMissingFile) {
    bool warned = false;
    AnswerNextModal<QFileDialog>([&](QFileDialog* d) {
        AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
            warned = true;
            box->accept();
            AnswerNextModal<QFileDialog>([](QFileDialog* again) { again->reject(); });
        });
        AcceptWith(d, Path("missing.qbx"));
    });
    EXPECT_EQ(chooser.ChooseOpenPath(), std::nullopt);
    EXPECT_TRUE(warned);
}

TEST_F(RealChooserTest, FailureMessageShowsInAMessageBox) {
    window.setWindowTitle(QStringLiteral("ミレットVer.1.01"));
    QString text, title;
    AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        title = box->windowTitle();
        box->accept();
    });
    chooser.ShowFailure(QStringLiteral("保存できませんでした\nx.qbx\nreason"));
    EXPECT_EQ(text, QStringLiteral("保存できませんでした\nx.qbx\nreason"));
    EXPECT_EQ(title, QStringLiteral("ミレットVer.1.01"));
}

// A file in the test folder that nobody may open: a lease holder (a child
// process) makes every open of it wait, as the reading of /proc/kmsg waits
// for the next kernel message, and reports the first attempt. It gives the
// lease up at that attempt, so a faulty dialog fails the test at once
// instead of stopping it. Where the file system refuses leases, opening the
// file does not wait, but every open is still seen, through inotify.
class BlockingFile {
public:
    explicit BlockingFile(const QString& path) : path(path) {
        WriteFile(path, "1\r\n");
        holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        holder.start(QStringLiteral(MILLET_LEASE_HOLDER), {path});
        held = holder.waitForStarted(10000) && WaitFor([this] { return output.contains("held\n"); });
        if (!held) std::fprintf(stderr, "note: no lease on %s: opening it does not block\n", qPrintable(path));
        // Watched from here on: the holder's own open is done.
        watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (watch < 0 || inotify_add_watch(watch, path.toLocal8Bit().constData(), IN_OPEN) < 0) {
            ADD_FAILURE() << "no inotify watch on " << path.toStdString();
        }
    }
    ~BlockingFile() {
        holder.kill();
        holder.waitForFinished();
        if (watch >= 0) ::close(watch);
    }
    // Whether anything has tried to open the file so far. An open that has
    // returned has been reported: the holder reports before it lets the open
    // go on, and inotify once the open is done.
    bool Opened() {
        while (holder.waitForReadyRead(0)) output += holder.readAllStandardOutput();
        output += holder.readAllStandardOutput();
        char events[4096];
        while (watch >= 0 && ::read(watch, events, sizeof events) > 0) seenByWatch = true;
        return output.contains("opened\n") || seenByWatch;
    }
    // Waits until an open is seen, for the test's own check that one is.
    bool WaitForOpened() { return WaitFor([this] { return Opened(); }); }

    const QString path;

private:
    // Reads the holder's reports until `done` holds, for at most ten seconds.
    template <typename Done>
    bool WaitFor(Done done) {
        QDeadlineTimer deadline(10000);
        while (!done() && !deadline.hasExpired()) {
            if (holder.state() != QProcess::Running) break;  // no lease: it has ended
            holder.waitForReadyRead(static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 1, 10)));
            output += holder.readAllStandardOutput();
        }
        return done();
    }
    QProcess holder;
    QByteArray output;
    bool held = false;
    int watch = -1;
    bool seenByWatch = false;
};

// A pipe in the test folder with no writer: opening it for reading never
// returns. A watcher thread keeps trying to open it for writing without
// waiting, which succeeds only while a reader is waiting in its open; it
// records that and, by opening, lets the reader go on (to an empty read).
class PipeWithoutWriter {
public:
    explicit PipeWithoutWriter(const QString& path) : path(path) {
        made = mkfifo(path.toLocal8Bit().constData(), 0600) == 0;
        if (made) watcher = std::thread([this] { Watch(); });
    }
    ~PipeWithoutWriter() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        wake.notify_all();
        if (watcher.joinable()) watcher.join();
    }
    bool Made() const { return made; }
    bool Opened() const { return opened; }

    const QString path;

private:
    void Watch() {
        const QByteArray name = path.toLocal8Bit();
        std::unique_lock<std::mutex> lock(mutex);
        while (!stop) {
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                opened = true;
                ::close(fd);
            }
            wake.wait_for(lock, std::chrono::milliseconds(5), [this] { return stop; });
        }
    }
    bool made = false;
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    std::atomic<bool> opened{false};
    std::thread watcher;
};

// As root, typing /proc/ into the dialog stopped the window for good: Qt's
// own icon provider read /proc/kmsg to find the file's type, on the window's
// thread. Here the folder typed holds a file whose opening blocks and a pipe
// without a writer; the dialog lists the folder with every entry's type, the
// window still answers a timer and Escape, and nothing opened either file.
TEST_F(RealChooserTest, AFolderOfFilesThatBlockLeavesTheWindowAnswering) {
    BlockingFile blocking(Path("blocks.qbx"));
    PipeWithoutWriter pipe(Path("pipe.qbx"));
    ASSERT_TRUE(pipe.Made());
    WriteFile(Path("notes.txt"), "plain words\n");

    bool listed = false, timerSeen = false;
    QString puzzleType;
    AnswerNextModal<QFileDialog>([&](QFileDialog* d) {
        // Typed into the name field, as a user types a folder's path; and
        // every file shown, whatever its name.
        d->selectNameFilter(d->nameFilters().at(1));
        auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, dir.path() + QLatin1Char('/'));
        auto* model = d->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        // Listed once the name completer offers the folder's files and the
        // model knows each file's type (found on its gathering thread).
        listed = QTest::qWaitFor([&] {
            const QModelIndex puzzle = model->index(blocking.path);
            const QModelIndex text = model->index(Path("notes.txt"));
            if (!puzzle.isValid() || !text.isValid() || model->type(text).isEmpty()) return false;
            puzzleType = model->type(puzzle);
            return !puzzleType.isEmpty();
        }, 10000);
        QTimer::singleShot(0, [&] { timerSeen = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return timerSeen; }, 10000));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(chooser.ChooseOpenPath(), std::nullopt);  // Escape cancelled the dialog
    EXPECT_TRUE(listed);
    EXPECT_TRUE(timerSeen);
    EXPECT_EQ(puzzleType, QString::fromUtf8(TextsFor(Language::Japanese).puzzleFileType));
    EXPECT_FALSE(blocking.Opened()) << "the dialog opened a file to find its type or icon";
    EXPECT_FALSE(pipe.Opened()) << "the dialog opened a pipe";

    // The holder does see an open: the check above can fail.
    QFile file(blocking.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(blocking.WaitForOpened());
}

// The dialog's model on its own, with pipes and devices listed too: its
// gathering thread and the window's thread ask the icon provider for every
// entry's icon and type, and neither opens a file.
TEST_F(RealChooserTest, TheDialogsFileModelOpensNoFile) {
    BlockingFile blocking(Path("blocks"));  // no telling name: only its bytes would say what it is
    PipeWithoutWriter pipe(Path("pipe"));
    ASSERT_TRUE(pipe.Made());

    QFileSystemModel model;
    model.setIconProvider(chooser.Dialog().iconProvider());
    model.setFilter(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    const QModelIndex folder = model.setRootPath(dir.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount(folder) == 2; }, 10000));
    const QModelIndex file = model.index(blocking.path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.type(file).isEmpty(); }, 10000));
    EXPECT_FALSE(model.fileIcon(file).isNull());
    EXPECT_FALSE(blocking.Opened()) << "the file model opened a file";
    EXPECT_FALSE(pipe.Opened()) << "the file model opened a pipe";
}

// The provider shows what Qt's own shows where that needs no look inside a
// file: the style's icons for folders, files, links, the home folder and the
// root, and Qt's type names for folders and pipes. A puzzle file's type is
// its own name; other files are typed by their names alone.
TEST_F(RealChooserTest, IconsAndTypesAreQtsOwnWhereTheNameOrKindTellsThem) {
    QAbstractFileIconProvider* ours = chooser.Dialog().iconProvider();
    ASSERT_NE(ours, nullptr);
    QFileIconProvider qts;
    WriteFile(Path("file.qbx"), "1\r\n");
    WriteFile(Path("notes.txt"), "plain words\n");
    ASSERT_TRUE(QDir().mkpath(Path("folder")));
    ASSERT_TRUE(QFile::link(Path("file.qbx"), Path("link.qbx")));
    ASSERT_TRUE(QFile::link(Path("folder"), Path("folder-link")));
    ASSERT_EQ(mkfifo(Path("pipe").toLocal8Bit().constData(), 0600), 0);

    const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    for (const QString& path : {Path("file.qbx"), Path("notes.txt"), Path("folder"), Path("link.qbx"),
                                Path("folder-link"), Path("pipe"), QDir::homePath(), QDir::rootPath()}) {
        SCOPED_TRACE(path.toStdString());
        const QFileInfo info(path);
        EXPECT_EQ(ours->icon(info).isNull(), qts.icon(info).isNull());
        EXPECT_TRUE(image(ours->icon(info)) == image(qts.icon(info))) << "another icon than Qt's own";
    }
    for (const QString& path : {Path("notes.txt"), Path("folder"), Path("pipe"), QDir::rootPath()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(ours->type(QFileInfo(path)), qts.type(QFileInfo(path)));
    }
    EXPECT_EQ(ours->type(QFileInfo(Path("file.qbx"))), QStringLiteral("問題ファイル"));
    // A puzzle file under another name is typed by its name, not by its bytes.
    WriteFile(Path("sheet.qbx.pdf"), "1\r\n");
    EXPECT_EQ(ours->type(QFileInfo(Path("sheet.qbx.pdf"))), QMimeDatabase().mimeTypeForName("application/pdf").comment());
}

// A whole session in a child process whose home, configuration, cache and
// data folders are empty temporary folders: create a puzzle, play, save and
// open through the real dialog, quit. Afterwards the only new file anywhere
// in those folders or the working folder is the chosen puzzle file.
constexpr char kSessionEnv[] = "MILLET_FILE_SESSION_DIR";

TEST(FileSession, LeavesNoFileButThePuzzleFile) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.filePath("home");
    const QString work = root.filePath("work");
    const QString runtime = root.filePath("runtime");
    for (const QString& p : {home, work, runtime}) ASSERT_TRUE(QDir().mkpath(p));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.remove("XDG_CONFIG_HOME");  // Qt's default: $HOME/.config
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_STATE_HOME", home + "/.local/state");
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert(kSessionEnv, work);
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(work);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=FileSession.ChildSession")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    ASSERT_EQ(child.exitCode(), 0) << output.toStdString();
    ASSERT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();

    QStringList left;
    QDirIterator it(root.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) left << QDir(root.path()).relativeFilePath(it.next());
    left.sort();
    EXPECT_EQ(left.join(", ").toStdString(), "home, runtime, work, work/session.qbx");
}

// The child's part; skipped unless the test above started it.
TEST(FileSession, ChildSession) {
    const QString work = qEnvironmentVariable(kSessionEnv);
    if (work.isEmpty()) GTEST_SKIP() << "runs only as the child of FileSession.LeavesNoFileButThePuzzleFile";
    const QString path = QDir(work).filePath("session.qbx");
    BoardState saved;
    {
        Form1 form;  // the real dialog
        form.Maker().attemptLimit = test::kAttemptCap;
        form.show();
        auto* Command1 = form.findChild<QPushButton*>(QStringLiteral("Command1"));
        auto* Picture1 = form.findChild<PictureBox*>(QStringLiteral("Picture1"));
        auto* Picture2 = form.findChild<PictureBox*>(QStringLiteral("Picture2"));
        ASSERT_TRUE(Command1 && Picture1 && Picture2);
        QTest::mouseClick(Command1, Qt::LeftButton);
        ASSERT_TRUE(Picture1->isEnabled());
        QTest::mouseClick(Picture2, Qt::LeftButton, {}, QPoint(16, 16));
        for (int c = 0; c < kSide; ++c)
            QTest::mouseClick(Picture1, Qt::LeftButton, {}, QPoint(30 * c + 15, 135));

        AnswerNextModal<QFileDialog>([&](QFileDialog* d) { AcceptWith(d, path); });
        form.findChild<QAction*>(QStringLiteral("menS"))->trigger();
        ASSERT_TRUE(QFile::exists(path));
        saved = form.Board();

        // Open it again, over a new puzzle.
        QTest::mouseClick(Command1, Qt::LeftButton);
        AnswerNextModal<QFileDialog>([&](QFileDialog* d) {
            EXPECT_EQ(d->selectedFiles(), QStringList{path});
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        });
        form.findChild<QAction*>(QStringLiteral("menO"))->trigger();
        EXPECT_TRUE(SameArrays(form.Board(), saved));
        form.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    }
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace millet
