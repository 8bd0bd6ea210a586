// SPDX-License-Identifier: MIT
// The tables of texts, one per language.
#include "texts/texts.h"

#include <cstddef>

namespace millet {
namespace {

// Holds the wording of the program as three compile-time tables, and gives out the one for a
// language. A caller gets a table from TextsFor, picks a pattern from it and passes that with its
// values to Fill, which puts value n where the pattern says {n}. The numbers belong to the values
// and not to the word order, so one list of values serves each language: hiddenHead with "5" and
// "row 3" names the digit first in English and the row first in Japanese. A changed number in one
// table therefore has to agree with what the callers pass. The sheet's captions use %1, %2 and %3
// instead, which Fill copies unchanged.
constexpr Texts kJapanese = {
    .levelNames = {"簡単", "簡単 +"},
    .boxNames = {"上段左", "上段中央", "上段右", "中段左", "中段中央", "中段右", "下段左", "下段中央", "下段右"},
    .row = "{1}行目",
    .column = "{1}列目",
    .box = "{1}のブロック",
    .cell = "{1}行{2}列",
    .givenMark = "",
    .stepMark = "（手順 {1}）",
    .techniqueNames = {"ブロックの中で一か所", "入る数字が一つだけのマス", "行の中で一か所", "列の中で一か所"},
    .stepLabel = "手順 {1}：",
    .labelSeparator = "",
    .stepBody = "{1}に {2} が入ります。【{3}】{4}",
    .hiddenHead = "{2}で {1} が入るのはこのマスだけです。",
    .hiddenLastEmpty = "{2}で空いているのはこのマスだけなので、残りの {1} が入ります。",
    .hiddenRuler = "{4}には {2}に {1}{3}",
    .hiddenRulerSeparator = "、",
    .hiddenRulers = "{1} があるので、ほかのマスには入りません。",
    .hiddenOthersFilled = "残りのマスはもう埋まっています。",
    .hiddenNoneFilled = "",
    .naked = "このマスに入るのは {1} だけです。ほかの数字は、{2} があるので入りません。",
    .nakedGroup = "{1}に {2}",
    .nakedGroupSeparator = "、",
    .nakedOnlyEmpty = "{2}で空いているのはこのマスだけなので、残りの {1} が入ります。",
    .listSeparator = "・",
    .listLastSeparator = "・",
    .stepsOne = "{1} 手",
    .stepsMany = "{1} 手",
    .cellsOne = "{1} マス",
    .cellsMany = "{1} マス",
    .solved = "完成です。{1}ですべてのマスが埋まりました。",
    .stuck = "ここで行き詰まりました。「{1}」の手筋では、これ以上埋められるマスがありません（残り {2}）。",
    .stuckNoSolution = "この問題には答えがありません。",
    .stuckManySolutions = "この問題は答えが一つに決まりません。答えを一つにするには、問題の数字がもっと必要です。",
    .repeated = "この問題の数字には矛盾があり、答えがありません。{1}に {2} が二つあります。",
    .broken = "すべてのマスが埋まりましたが、同じ数字が二つある行・列・ブロックがあります。この問題には答えがありません。",
    .solutionLine = "解答：",
    .endGridLine = "ここまでの盤面：",
    .titleSeparator = "：",
    .madeTitle = "問題 {1}（{2}、シード {3}）",
    .inputTitle = "入力の {1} 行目の問題（{2}）",
    .optionNames = {"簡単", "簡単 +"},
    .hintTitle = "ヒント",
    .hintWrongEntry = "{1}に入れた {2} はまちがいです。右クリックか Delete キーで消して、もう一度考えてみましょう。",
    .hintEntriesNoSolution = "今の盤面では、残りのマスをどう埋めても答えになりません。入れた数字のどれかを消して、もう一度考えてみましょう。",
    .hintRepeatedEntry = "{1}に入れた {2} と同じ数字が、{3}にもう一つあります。右クリックか Delete キーで消して、もう一度考えてみましょう。",
    .hintDone = "完成です。よくできました！",
    .hintStuck = "「{1}」の手筋では、これ以上埋められるマスがありません。",
    .hintOtherLevel = "難易を「{1}」にして H を押すと、続きのヒントが出ます。",
    .hintNoLevel = "ここから先は、もっと難しい手筋が必要です。",
    .hintNeedsGivens = "答えを一つにするには、問題の数字がもっと必要です。",
    .hintNoSolution = "この問題の数字には矛盾があり、答えがありません。",
    .hintManySolutions = "この問題は答えが一つに決まりません。",
    .hintUndecided = "この問題は、答えが一つに決まるかどうかを調べきれませんでした。入れた数字が正しいかどうかは判断できません。",
    .pupilHeading = "問題",
    .pupilName = "なまえ",
    .pupilDate = "ひづけ",
    .rule = "たての列、よこの列、太い線でかこんだブロックのどれにも、1から9が1つずつ入ります。",
    .hintNoPuzzle = "まだ問題がありません。「問題作成」で問題を作るか、「ファイル(F)」の「開く(O)...」で問題を開いてから H を押してください。",
    .lookHidden = "{2}で {1} が入るマスを探しましょう。",
    .lookNaked = "{5}に入る数字を考えましょう。",
    .whyHidden = "{4}",
    .whyLastEmpty = "{4}",
    .whyNaked = "{4}",
    .whyNakedOnlyEmpty = "{4}",
    .cellHidden = "{5}に {1} が入ります。",
    .cellNaked = "{5}に {1} が入ります。",
    .kindNames = {"行", "列", "ブロック"},
    .kindSeparator = "・",
    .marksShaded = "色の付いたところ：{1}。",
    .marksDigits = "印の付いた数字：{1}。",
    .marksRuledOut = "入らないマス：{1}。",
    .marksTarget = "枠のマス：{1}。",
    .marksWrong = "印の付いたマス：{1}。",
    .marksSeparator = "、",
    .windowTitle = "ミレットVer.1.01",
    .levelFrame = "難易",
    .createButton = "問題作成",
    .quitButton = "終了",
    .fileMenu = "ファイル(&F)",
    .openItem = "開く(&O)...",
    .saveItem = "保存(&S)...",
    .boardName = "盤面",
    .paletteName = "数字パレット",
    .printKey = "（Ctrl+P で印刷）",
    .hintLead = "　ヒント：",
    .saveFailed = "保存できませんでした",
    .openFailed = "開けませんでした",
    .reasonNotAFile = "ファイルではありません。",
    .reasonNoWrite = "書き込みが許可されていません。",
    .reasonNoRead = "読み取りが許可されていません。",
    .reasonReadOnly = "読み取り専用の場所には書き込めません。",
    .reasonDiskFull = "ディスクに空きがありません。",
    .reasonQuota = "ディスクの使用量の上限を超えます。",
    .reasonTooLarge = "ファイルが大きすぎます。",
    .reasonNameTooLong = "ファイル名が長すぎます。",
    .reasonNoSuchFile = "ファイルまたはフォルダーがありません。",
    .reasonNotAFolder = "パスの途中にフォルダーでないものがあります。",
    .reasonIsAFolder = "フォルダーです。",
    .reasonTooManyLinks = "シンボリックリンクが多すぎます。",
    .reasonInputOutput = "入出力エラーが起きました。",
    .reasonBusy = "ファイルが使用中です。",
    .puzzleFileFilter = "問題ファイル(*.qbx)",
    .allFilesFilter = "すべてのファイル (*)",
    .puzzleFileType = "問題ファイル",
    .readNotAWholeNumber = "{1} 行目に 0 から 255 までの整数でない値があります。",
    .readOutOfRange = "{1} 行目に 255 より大きい値があります。",
    .readEndsEarly = "値が {1} 個そろう前にファイルが終わっています（{2} 個まで）。",
    .readFailed = "{1} 行目を読み取れませんでした。",
    .readTooLarge = "ファイルが大きすぎます（{1} バイトまで）。",
    .readByteOrderMark = "ファイルの先頭に UTF-8 のバイト順マーク（BOM）があります。BOM なしで保存してください。",
    .cellGiven = "問題の数字 {1}",
    .cellEntry = "入力した数字 {1}",
    .cellEmpty = "空き",
    .cellDescription = "{1}行{2}列：{3}",
    .cellHintKey = "（H キーでヒント）",
    .paletteNone = "数字はまだ選ばれていません",
    .paletteChosen = "選んだ数字：{1}",
    .sheetFont = "IPAGothic",
    .sheetSolutions = "解答",
    .sheetCaption = "%1.  %2",
    .sheetSolutionCaption = "%1.  %2、シード %3",
    .sheetExplanation = "問題 %1 の解説（%2%3）",
    .sheetContinued = "、続き",
    .sheetWidestLabel = "手順 88：",
};

// The hint's words for a beginning pupil. Only kanji of the first three
// school years; the window's captions stand in 「」 as they are. Whatever is
// not written for the pupil here (the window's captions and messages, the
// file dialog's and the file reader's texts, the pupil's page) is the
// Japanese table's, so that the two cannot drift apart.
constexpr Texts kJapaneseKids = [] {
    // Starting from a copy means that a text added to kJapanese turns up here in its Japanese
    // wording until it is assigned below. It also means that new placeholders in a Japanese
    // pattern reach the pupil's table wherever that pattern is not replaced.
    Texts t = kJapanese;
    // The level names carry their 「」 here, so a pattern filled with them must not add its own:
    // stuck has a plain {1} for that reason. The patterns below that write 「{1}」 or 「%2」
    // themselves need a bare name, such as those in optionNames, which stay as in the Japanese
    // table; otherwise the brackets would double.
    t.levelNames[0] = "「簡単」";
    t.levelNames[1] = "「簡単 +」";
    // The boxes are numbered along the rows from the top left: box row r and box column c, both
    // from 0, give index 3 * r + c, so 4 is the middle one and 5 the one to its right. Each name
    // is written to fit the inherited box pattern, as in 左上のブロック.
    t.boxNames[0] = "左上";
    t.boxNames[1] = "上";
    t.boxNames[2] = "右上";
    t.boxNames[3] = "左";
    t.boxNames[4] = "まん中";
    t.boxNames[5] = "右";
    t.boxNames[6] = "左下";
    t.boxNames[7] = "下";
    t.boxNames[8] = "右下";
    t.row = "上から {1} ばん目の行";
    t.column = "左から {1} ばん目の列";
    // An empty text has to be assigned, as leaving the line out would keep the Japanese step mark.
    // Fill returns an empty string for it whatever values it gets.
    t.stepMark = "";
    // The order is box, cell, row, column. It differs from kindNames, which goes row, column, box,
    // so an index for one array does not fit the other.
    t.techniqueNames[0] = "ブロック";
    t.techniqueNames[1] = "マス";
    t.techniqueNames[2] = "行";
    t.techniqueNames[3] = "列";
    // Step 12 is labelled "12." here. The separator after it is a space because this label ends in
    // a narrow full stop, while the Japanese one ends in a full-width colon and needs none.
    // sheetWidestLabel below repeats this form and has to change with it.
    t.stepLabel = "{1}.";
    t.labelSeparator = " ";
    // Only the first and the fifth value are used. The list passed to Fill must reach five
    // entries, or the sentence after the brackets silently disappears.
    t.stepBody = "（{1}）{5}";
    t.hiddenHead = "{2}で {1} が入るのは、このマスだけです。";
    t.hiddenLastEmpty = "{2}で空いているのは、このマスだけです。";
    // The third and fourth values of the Japanese pattern, {3} and {4}, are left out on purpose of
    // brevity: Fill ignores values that no placeholder asks for.
    t.hiddenRuler = "{2}に {1}";
    t.hiddenOthersFilled = "";
    t.naked = "このマスに入るのは {1} だけです。ほかの数字は、同じ行・列・ブロックにあります。";
    t.nakedOnlyEmpty = "{2}で空いているのは、このマスだけです。";
    t.stepsOne = "{1} 回";
    t.stepsMany = "{1} 回";
    t.solved = "できあがりです。{1}で、ぜんぶのマスに数字が入りました。";
    t.stuck = "ここから先は、{1}のやり方では進めません（のこり {2}）。";
    t.stuckManySolutions = "この問題は答えが一つに決まりません。問題の数字がもっといります。";
    t.repeated = "この問題には答えがありません。{1}に {2} が二つあります。";
    t.broken = "ぜんぶのマスに数字が入りましたが、同じ数字が二つある行・列・ブロックがあります。この問題には答えがありません。";
    t.solutionLine = "答え：";
    t.endGridLine = "ここまで：";
    t.inputTitle = "{1} 行目の問題（{2}）";
    // The cell's name, {1} in the Japanese text, is not used: the sentence speaks of the marked
    // cell, so it makes sense only beside a board that shows the mark. The same holds for
    // hintRepeatedEntry.
    t.hintWrongEntry = "しるしのマスの {2} は、ちがう数字です。右クリックか Delete キーで消して、もう一度考えてみましょう。";
    t.hintEntriesNoSolution = "入れた数字のどれかが、ちがっています。どれかを消して、もう一度考えてみましょう。";
    t.hintRepeatedEntry = "しるしのマスの {2} と同じ数字が、{3}にもう一つあります。右クリックか Delete キーで消して、もう一度考えてみましょう。";
    t.hintDone = "できあがりです。よくできました！";
    t.hintStuck = "ここから先は、「{1}」のやり方では進めません。";
    t.hintOtherLevel = "「難易」を「{1}」にして H をおすと、つづきのヒントが出ます。";
    t.hintNoLevel = "ここから先は、もっとむずかしい考え方がいります。";
    t.hintNeedsGivens = "答えを一つにするには、問題の数字がもっといります。";
    t.hintNoSolution = "この問題の数字には、おかしなところがあります。答えがありません。";
    t.hintUndecided = "この問題は、答えが一つかどうかを、調べきれませんでした。入れた数字があっているかは、わかりません。";
    t.hintNoPuzzle = "まだ問題がありません。「問題作成」をおして問題を作るか、「ファイル(F)」の「開く(O)...」で問題を開いてから、H をおしましょう。";
    t.lookHidden = "{2}で、{1} が入るところをさがしましょう。";
    t.lookNaked = "色のついたマスに入る数字を考えましょう。";
    // The Japanese and English patterns are just {4}, a ready-made explanation; the pupil's
    // sentence is built from the other values instead. With {1} as 5 and {3} as 行や列 it reads しるしの
    // 5 と同じ行や列には、5 は入りません。
    t.whyHidden = "しるしの {1} と同じ{3}には、{1} は入りません。";
    t.whyLastEmpty = "{2}で空いているのは、一つだけです。";
    // Here {3} stands for the marked digits, whereas in whyHidden it stands for the kinds of unit.
    // What a number means is fixed for each pattern, not for the whole table.
    t.whyNaked = "このマスと同じ行・列・ブロックに、しるしの {3} があります。";
    t.whyNakedOnlyEmpty = "{2}で空いているのは、このマスだけです。";
    // Both cell texts open with だから ("so") and carry on from the reason, so they read wrongly
    // without it. They say "here" or "this cell" in place of {5}, the cell's name in the Japanese
    // table.
    t.cellHidden = "だから、{1} が入るのはここです。";
    t.cellNaked = "だから、このマスに入るのは {1} です。";
    t.kindSeparator = "や";
    t.marksShaded = "色のついたところ：{1}。";
    t.marksDigits = "しるしの数字：{1}。";
    t.marksTarget = "わくのマス：{1}。";
    t.marksWrong = "しるしのマス：{1}。";
    t.sheetSolutions = "答え";
    t.sheetCaption = "%1.  「%2」";
    t.sheetSolutionCaption = "%1.  「%2」、シード %3";
    // %3 follows the level with no gap because sheetContinued brings its own comma: a continued
    // page reads 問題 3 のとき方（「簡単」、つづき）, and with an empty %3 the bracket closes right after the
    // level.
    t.sheetExplanation = "問題 %1 のとき方（「%2」%3）";
    t.sheetContinued = "、つづき";
    // This is stepLabel written out for a two-digit step: Fill with "88" gives the same text.
    // Without this line the longer Japanese label would stand in for it.
    t.sheetWidestLabel = "88.";
    return t;
}();

// Spaces and punctuation at the ends of these texts are part of the joining: hiddenHead ends in a
// colon and a space, the rulers are parted by "; ", and the sentence closes with either
// hiddenOthersFilled or hiddenNoneFilled. Texts such as stuckNoSolution start with a space because
// they follow another sentence. Trimming them would run words together. The One and Many forms
// differ only in this table, but callers must still choose between them. A pattern may use a value
// twice, as hintRepeatedEntry does with {2}.
constexpr Texts kEnglish = {
    .levelNames = {"easy", "easy-plus"},
    .boxNames = {"top-left", "top-middle", "top-right", "middle-left", "centre", "middle-right", "bottom-left",
                 "bottom-middle", "bottom-right"},
    .row = "row {1}",
    .column = "column {1}",
    .box = "the {1} box",
    .cell = "row {1}, column {2}",
    .givenMark = "",
    .stepMark = " (step {1})",
    .techniqueNames = {"only place in the box", "only digit left in the cell", "only place in the row",
                       "only place in the column"},
    .stepLabel = "Step {1}:",
    .labelSeparator = " ",
    .stepBody = "{2} at {1} [{3}] {4}",
    .hiddenHead = "{1} can go nowhere else in {2}: ",
    .hiddenLastEmpty = "{1} can go nowhere else in {2}: the other cells are all filled.",
    .hiddenRuler = "the {1} at {2}{3} rules out {4}",
    .hiddenRulerSeparator = "; ",
    .hiddenRulers = "{1}",
    .hiddenOthersFilled = "; the other cells are filled.",
    .hiddenNoneFilled = ".",
    .naked = "{1} is the only digit left in this cell: {2}.",
    .nakedGroup = "{1} holds {2}",
    .nakedGroupSeparator = "; ",
    .nakedOnlyEmpty = "{1} is the only digit missing from {2}: its other cells are all filled.",
    .listSeparator = ", ",
    .listLastSeparator = " and ",
    .stepsOne = "{1} step",
    .stepsMany = "{1} steps",
    .cellsOne = "{1} cell",
    .cellsMany = "{1} cells",
    .solved = "Solved: every cell is filled after {1}.",
    .stuck = "Stuck here: the techniques of level {1} fill no more cells ({2} left empty).",
    .stuckNoSolution = " The puzzle has no solution.",
    .stuckManySolutions = " The puzzle has more than one solution: it needs more givens.",
    .repeated = "The givens contradict each other: {1} holds {2} twice, so the puzzle has no solution.",
    .broken = "Every cell is filled, but some row, column or box holds a digit twice: the puzzle has no solution.",
    .solutionLine = "Solution: ",
    .endGridLine = "Grid at the end: ",
    .titleSeparator = ": ",
    .madeTitle = "Puzzle {1} ({2}, seed {3})",
    .inputTitle = "Puzzle on line {1} ({2})",
    .optionNames = {"easy", "easy-plus"},
    .hintTitle = "Hint",
    .hintWrongEntry = "The {2} entered at {1} is not the solution's digit. Erase it (right click or Delete) and think again.",
    .hintEntriesNoSolution = "As the board stands, no way of filling the other cells gives a solution: erase one of your entries and think again.",
    .hintRepeatedEntry = "The {2} entered at {1} is not the only {2} in {3}. Erase it (right click or Delete) and think again.",
    .hintDone = "Solved. Well done!",
    .hintStuck = "The techniques of level {1} fill no more cells.",
    .hintOtherLevel = " Choose level {1} and press H for the next hint.",
    .hintNoLevel = " Harder techniques are needed from here.",
    .hintNeedsGivens = " To have one solution, the puzzle needs more givens.",
    .hintNoSolution = "The givens of this puzzle contradict each other: it has no solution.",
    .hintManySolutions = "This puzzle has more than one solution. ",
    .hintUndecided = "Could not find out in time whether this puzzle has one solution, so the entries are not checked. ",
    .pupilHeading = "Puzzles",
    .pupilName = "Name",
    .pupilDate = "Date",
    .rule = "Each row, each column and each box holds the digits 1 to 9 once.",
    .hintNoPuzzle = "There is no puzzle yet: make one with the create button or open a puzzle file, then press H.",
    .lookHidden = "Look for the place of {1} in {2}.",
    .lookNaked = "Which digit can go in {5}?",
    .whyHidden = "{4}",
    .whyLastEmpty = "{4}",
    .whyNaked = "{4}",
    .whyNakedOnlyEmpty = "{4}",
    .cellHidden = "So {1} goes at {5}.",
    .cellNaked = "So {1} goes at {5}.",
    .kindNames = {"row", "column", "box"},
    .kindSeparator = " or ",
    .marksShaded = "Shaded: {1}. ",
    .marksDigits = "Marked digits: {1}. ",
    .marksRuledOut = "Ruled out: {1}. ",
    .marksTarget = "Framed: {1}. ",
    .marksWrong = "Marked cell: {1}. ",
    .marksSeparator = "; ",
    .windowTitle = "Millet Ver.1.01",
    .levelFrame = "Level",
    .createButton = "New puzzle",
    .quitButton = "Quit",
    .fileMenu = "&File",
    .openItem = "&Open...",
    .saveItem = "&Save...",
    .boardName = "Board",
    .paletteName = "Digit palette",
    .printKey = " (Ctrl+P to print)",
    .hintLead = " Hint: ",
    .saveFailed = "Could not save",
    .openFailed = "Could not open",
    .reasonNotAFile = "This is not a file.",
    .reasonNoWrite = "Writing is not permitted.",
    .reasonNoRead = "Reading is not permitted.",
    .reasonReadOnly = "The place is read-only.",
    .reasonDiskFull = "The disk is full.",
    .reasonQuota = "The disk quota would be exceeded.",
    .reasonTooLarge = "The file is too large.",
    .reasonNameTooLong = "The file name is too long.",
    .reasonNoSuchFile = "There is no such file or folder.",
    .reasonNotAFolder = "A part of the path is not a folder.",
    .reasonIsAFolder = "This is a folder.",
    .reasonTooManyLinks = "There are too many symbolic links.",
    .reasonInputOutput = "An input/output error occurred.",
    .reasonBusy = "The file is in use.",
    .puzzleFileFilter = "Puzzle files (*.qbx)",
    .allFilesFilter = "All files (*)",
    .puzzleFileType = "Puzzle file",
    .readNotAWholeNumber = "Line {1} holds a value that is no whole number from 0 to 255.",
    .readOutOfRange = "Line {1} holds a value above 255.",
    .readEndsEarly = "The file ends before its {1} values (after {2}).",
    .readFailed = "Line {1} could not be read.",
    .readTooLarge = "The file is too large (at most {1} bytes).",
    .readByteOrderMark = "The file starts with a UTF-8 byte-order mark (BOM). Save it without one.",
    .cellGiven = "given {1}",
    .cellEntry = "entered {1}",
    .cellEmpty = "empty",
    .cellDescription = "row {1}, column {2}: {3}",
    .cellHintKey = " (H for a hint)",
    .paletteNone = "No digit chosen yet",
    .paletteChosen = "Chosen digit: {1}",
    .sheetFont = "DejaVu Sans",
    .sheetSolutions = "Solutions",
    .sheetCaption = "%1.  %2",
    .sheetSolutionCaption = "%1.  %2, seed %3",
    .sheetExplanation = "Explanation of puzzle %1 (%2%3)",
    .sheetContinued = ", continued",
    .sheetWidestLabel = "Step 88:",
};

}  // namespace

// The tables have static storage, so the returned reference stays valid while the program runs and
// nothing is copied.
const Texts& TextsFor(Language language) {
    // There is no default label, so a compiler that checks switches over enums can report a
    // language added without a case here.
    switch (language) {
        case Language::English: return kEnglish;
        case Language::JapaneseKids: return kJapaneseKids;
        // Japanese leaves the switch for the return below, which also catches a value that matches
        // no enumerator; each path thus returns a table.
        case Language::Japanese: break;
    }
    return kJapanese;
}

// Builds the text in one pass from left to right. Inserted values are not scanned again, so a
// value that itself contains "{1}" appears as it is. The pattern must be a non-null,
// zero-terminated string. The values are only viewed, and have to live until the call returns; the
// result is a string of its own.
std::string Fill(const char* pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    // Going byte by byte does not break Japanese text: in UTF-8 the bytes of a character outside
    // ASCII are all 0x80 or above, so none can be taken for a brace or a digit.
    for (const char* p = pattern; *p != '\0'; ++p) {
        // The tests run in this order so that a "{" at the very end stops at the terminating zero
        // in p[1], before p[2] is read. Only one digit from 1 to 9 counts: "{0}" and "{10}" are
        // copied as ordinary text.
        if (p[0] == '{' && p[1] >= '1' && p[1] <= '9' && p[2] == '}') {
            const std::size_t n = static_cast<std::size_t>(p[1] - '1');
            // A placeholder with no value is dropped without notice: "{5}" with four values gives
            // n = 4, which is not below 4, and adds nothing. The check also keeps the read inside
            // the list.
            if (n < values.size()) text += values.begin()[n];
            // Two steps here and one from the loop pass the three characters of the placeholder.
            p += 2;
        } else {
            text += *p;
        }
    }
    return text;
}

}  // namespace millet
