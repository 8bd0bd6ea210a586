// SPDX-License-Identifier: MIT
// The two tables of texts and the sentences made from them.
#include "explain/words.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace millet::explain {
namespace {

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
};

// The hint's words for a beginning pupil. Only kanji of the first three
// school years; the window's captions stand in 「」 as they are.
constexpr Texts kJapaneseKids = {
    .levelNames = {"「簡単」", "「簡単 +」"},
    .boxNames = {"左上", "上", "右上", "左", "まん中", "右", "左下", "下", "右下"},
    .row = "上から {1} ばん目の行",
    .column = "左から {1} ばん目の列",
    .box = "{1}のブロック",
    .cell = "{1}行{2}列",
    .givenMark = "",
    .stepMark = "",
    .techniqueNames = {"ブロック", "マス", "行", "列"},
    .stepLabel = "{1}.",
    .labelSeparator = " ",
    .stepBody = "（{1}）{5}",
    .hiddenHead = "{2}で {1} が入るのは、このマスだけです。",
    .hiddenLastEmpty = "{2}で空いているのは、このマスだけです。",
    .hiddenRuler = "{2}に {1}",
    .hiddenRulerSeparator = "、",
    .hiddenRulers = "{1} があるので、ほかのマスには入りません。",
    .hiddenOthersFilled = "",
    .hiddenNoneFilled = "",
    .naked = "このマスに入るのは {1} だけです。ほかの数字は、同じ行・列・ブロックにあります。",
    .nakedGroup = "{1}に {2}",
    .nakedGroupSeparator = "、",
    .nakedOnlyEmpty = "{2}で空いているのは、このマスだけです。",
    .listSeparator = "・",
    .listLastSeparator = "・",
    .stepsOne = "{1} 回",
    .stepsMany = "{1} 回",
    .cellsOne = "{1} マス",
    .cellsMany = "{1} マス",
    .solved = "できあがりです。{1}で、ぜんぶのマスに数字が入りました。",
    .stuck = "ここから先は、{1}のやり方では進めません（のこり {2}）。",
    .stuckNoSolution = "この問題には答えがありません。",
    .stuckManySolutions = "この問題は答えが一つに決まりません。問題の数字がもっといります。",
    .repeated = "この問題には答えがありません。{1}に {2} が二つあります。",
    .broken = "ぜんぶのマスに数字が入りましたが、同じ数字が二つある行・列・ブロックがあります。この問題には答えがありません。",
    .solutionLine = "答え：",
    .endGridLine = "ここまで：",
    .titleSeparator = "：",
    .madeTitle = "問題 {1}（{2}、シード {3}）",
    .inputTitle = "{1} 行目の問題（{2}）",
    .optionNames = {"簡単", "簡単 +"},
    .hintTitle = "ヒント",
    .hintWrongEntry = "しるしのマスの {2} は、ちがう数字です。右クリックか Delete キーで消して、もう一度考えてみましょう。",
    .hintEntriesNoSolution = "入れた数字のどれかが、ちがっています。どれかを消して、もう一度考えてみましょう。",
    .hintRepeatedEntry = "しるしのマスの {2} と同じ数字が、{3}にもう一つあります。右クリックか Delete キーで消して、もう一度考えてみましょう。",
    .hintDone = "できあがりです。よくできました！",
    .hintStuck = "ここから先は、「{1}」のやり方では進めません。",
    .hintOtherLevel = "「難易」を「{1}」にして H をおすと、つづきのヒントが出ます。",
    .hintNoLevel = "ここから先は、もっとむずかしい考え方がいります。",
    .hintNeedsGivens = "答えを一つにするには、問題の数字がもっといります。",
    .hintNoSolution = "この問題の数字には、おかしなところがあります。答えがありません。",
    .hintManySolutions = "この問題は答えが一つに決まりません。",
    .hintUndecided = "この問題は、答えが一つかどうかを、調べきれませんでした。入れた数字があっているかは、わかりません。",
    .pupilHeading = "問題",
    .pupilName = "なまえ",
    .pupilDate = "ひづけ",
    .rule = "たての列、よこの列、太い線でかこんだブロックのどれにも、1から9が1つずつ入ります。",
    .hintNoPuzzle = "まだ問題がありません。「問題作成」をおして問題を作るか、「ファイル(F)」の「開く(O)...」で問題を開いてから、H をおしましょう。",
    .lookHidden = "{2}で、{1} が入るところをさがしましょう。",
    .lookNaked = "色のついたマスに入る数字を考えましょう。",
    .whyHidden = "しるしの {1} と同じ{3}には、{1} は入りません。",
    .whyLastEmpty = "{2}で空いているのは、一つだけです。",
    .whyNaked = "このマスと同じ行・列・ブロックに、しるしの {3} があります。",
    .whyNakedOnlyEmpty = "{2}で空いているのは、このマスだけです。",
    .cellHidden = "だから、{1} が入るのはここです。",
    .cellNaked = "だから、このマスに入るのは {1} です。",
    .kindNames = {"行", "列", "ブロック"},
    .kindSeparator = "や",
    .marksShaded = "色のついたところ：{1}。",
    .marksDigits = "しるしの数字：{1}。",
    .marksRuledOut = "入らないマス：{1}。",
    .marksTarget = "わくのマス：{1}。",
    .marksWrong = "しるしのマス：{1}。",
    .marksSeparator = "、",
};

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
};

std::string N(long long n) { return std::to_string(n); }

// "a", "a and b", "a, b and c" with the table's separators.
std::string JoinList(const std::vector<std::string>& items, const char* separator, const char* last) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? last : separator;
        text += items[i];
    }
    return text;
}

std::string Join(const std::vector<std::string>& items, const char* separator) {
    return JoinList(items, separator, separator);
}

// No space after a full-width closing bracket: "5（手順 21）があるので".
std::string Tidy(std::string text) {
    static constexpr std::string_view kClose = "）";
    for (std::size_t at = text.find(kClose); at != std::string::npos; at = text.find(kClose, at + 1)) {
        if (text.compare(at + kClose.size(), 1, " ") == 0) text.erase(at + kClose.size(), 1);
    }
    return text;
}

std::string Count(long long n, const char* one, const char* many) { return Fill(n == 1 ? one : many, {N(n)}); }

// The mark after a cited digit: which step placed it, if any.
std::string MarkOf(int step, const Texts& t) { return step == 0 ? t.givenMark : Fill(t.stepMark, {N(step)}); }

std::string HiddenReason(const ExplainedStep& step, Language language) {
    const Texts& t = TextsFor(language);
    const std::string d = N(step.digit);
    const std::string unit = UnitName(UnitOf(step.technique), UnitIndex(step), language);
    if (step.rulers.empty()) return Fill(t.hiddenLastEmpty, {d, unit});
    std::vector<std::string> parts;
    for (const Ruler& r : step.rulers) {
        parts.push_back(Fill(t.hiddenRuler, {d, CellName(r.column, r.row, language), MarkOf(r.step, t),
                                             UnitName(r.kind, r.index, language)}));
    }
    std::string text = Fill(t.hiddenHead, {d, unit});
    text += Fill(t.hiddenRulers, {Join(parts, t.hiddenRulerSeparator)});
    text += step.filledOthers > 0 ? t.hiddenOthersFilled : t.hiddenNoneFilled;
    return text;
}

std::string NakedReason(const ExplainedStep& step, Language language) {
    const Texts& t = TextsFor(language);
    if (step.onlyEmptyIn) {
        return Fill(t.nakedOnlyEmpty, {N(step.digit), UnitName(step.onlyEmptyIn->first, step.onlyEmptyIn->second, language)});
    }
    // The other digits grouped by where they were found: row, column, box.
    std::vector<std::string> groups;
    for (const UnitKind kind : {UnitKind::Row, UnitKind::Column, UnitKind::Box}) {
        std::vector<std::string> digits;
        int index = 0;
        for (const Ruler& r : step.rulers) {
            if (r.kind != kind) continue;
            digits.push_back(N(r.digit) + (r.step == 0 ? std::string() : Fill(t.stepMark, {N(r.step)})));
            index = r.index;
        }
        if (digits.empty()) continue;
        groups.push_back(Fill(t.nakedGroup, {UnitName(kind, index, language),
                                             JoinList(digits, t.listSeparator, t.listLastSeparator)}));
    }
    return Fill(t.naked, {N(step.digit), Join(groups, t.nakedGroupSeparator)});
}

// The kinds of unit the rulers of a hidden single stand in, in the order
// rows, columns, boxes: "行や列".
std::string RulerKinds(const ExplainedStep& step, const Texts& t) {
    std::vector<std::string> kinds;
    for (const UnitKind kind : {UnitKind::Row, UnitKind::Column, UnitKind::Box}) {
        if (std::any_of(step.rulers.begin(), step.rulers.end(), [&](const Ruler& r) { return r.kind == kind; })) {
            kinds.emplace_back(t.kindNames[static_cast<int>(kind)]);
        }
    }
    return Join(kinds, t.kindSeparator);
}

// The other eight digits of a naked single, in digit order: "1・2・4".
std::string RulerDigits(const ExplainedStep& step, const Texts& t) {
    std::vector<Byte> digits;
    for (const Ruler& r : step.rulers) digits.push_back(r.digit);
    std::sort(digits.begin(), digits.end());
    std::vector<std::string> words;
    for (const Byte d : digits) words.push_back(N(d));
    return JoinList(words, t.listSeparator, t.listLastSeparator);
}

// The values a stage's pattern may use: {1} digit, {2} unit, {3} the
// rulers' kinds or digits, {4} the reason, {5} the cell.
std::string FillStage(const char* pattern, const ExplainedStep& step, Language language) {
    const Texts& t = TextsFor(language);
    const bool naked = step.technique == kByNakedSingles;
    const std::string unit =
        naked ? (step.onlyEmptyIn ? UnitName(step.onlyEmptyIn->first, step.onlyEmptyIn->second, language) : "")
              : UnitName(UnitOf(step.technique), UnitIndex(step), language);
    return Tidy(Fill(pattern, {N(step.digit), unit, naked ? RulerDigits(step, t) : RulerKinds(step, t),
                               ReasonText(step, language), CellName(step.column, step.row, language)}));
}

}  // namespace

const Texts& TextsFor(Language language) {
    switch (language) {
        case Language::English: return kEnglish;
        case Language::JapaneseKids: return kJapaneseKids;
        case Language::Japanese: break;
    }
    return kJapanese;
}

std::string Fill(const char* pattern, std::initializer_list<std::string> values) {
    std::string text;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (p[0] == '{' && p[1] >= '1' && p[1] <= '9' && p[2] == '}') {
            const std::size_t n = static_cast<std::size_t>(p[1] - '1');
            if (n < values.size()) text += values.begin()[n];
            p += 2;
        } else {
            text += *p;
        }
    }
    return text;
}

const char* LevelName(Level level, Language language) {
    return TextsFor(language).levelNames[level == Level::Easy ? 0 : 1];
}

std::string CellName(int column, int row, Language language) {
    return Fill(TextsFor(language).cell, {N(row + 1), N(column + 1)});
}

std::string UnitName(UnitKind kind, int index, Language language) {
    const Texts& t = TextsFor(language);
    switch (kind) {
        case UnitKind::Row: return Fill(t.row, {N(index + 1)});
        case UnitKind::Column: return Fill(t.column, {N(index + 1)});
        case UnitKind::Box: return Fill(t.box, {t.boxNames[index]});
    }
    return "";
}

std::string TechniqueName(Technique technique, Language language) {
    return TextsFor(language).techniqueNames[technique];
}

std::string ReasonText(const ExplainedStep& step, Language language) {
    return step.technique == kByNakedSingles ? NakedReason(step, language)
                                                          : HiddenReason(step, language);
}

std::string StepLabel(const ExplainedStep& step, Language language) {
    return Fill(TextsFor(language).stepLabel, {N(step.number)});
}

std::string StepBody(const ExplainedStep& step, Language language) {
    return Tidy(Fill(TextsFor(language).stepBody,
                     {CellName(step.column, step.row, language), N(step.digit), TechniqueName(step.technique, language),
                      ReasonText(step, language),
                      LookText(step, language) + WhyText(step, language) + CellText(step, language)}));
}

std::string LookText(const ExplainedStep& step, Language language) {
    const Texts& t = TextsFor(language);
    return FillStage(step.technique == kByNakedSingles ? t.lookNaked : t.lookHidden, step, language);
}

std::string WhyText(const ExplainedStep& step, Language language) {
    const Texts& t = TextsFor(language);
    if (step.technique == kByNakedSingles) {
        return FillStage(step.onlyEmptyIn ? t.whyNakedOnlyEmpty : t.whyNaked, step, language);
    }
    return FillStage(step.rulers.empty() ? t.whyLastEmpty : t.whyHidden, step, language);
}

std::string CellText(const ExplainedStep& step, Language language) {
    const Texts& t = TextsFor(language);
    return FillStage(step.technique == kByNakedSingles ? t.cellNaked : t.cellHidden, step, language);
}

std::string StepText(const ExplainedStep& step, Language language) {
    return StepLabel(step, language) + TextsFor(language).labelSeparator + StepBody(step, language);
}

std::string EndingText(const Explanation& explanation, Language language) {
    const Texts& t = TextsFor(language);
    switch (explanation.ending) {
        case Ending::Solved:
            return Fill(t.solved, {Count(static_cast<long long>(explanation.steps.size()), t.stepsOne, t.stepsMany)});
        case Ending::Stuck: {
            std::string text = Fill(t.stuck, {LevelName(explanation.level, language),
                                              Count(explanation.emptyLeft, t.cellsOne, t.cellsMany)});
            if (explanation.solutions == 0) text += t.stuckNoSolution;
            if (explanation.solutions > 1) text += t.stuckManySolutions;
            return text;
        }
        case Ending::Broken:
            if (const std::optional<Repeat>& repeat = explanation.repeat) {
                return Fill(t.repeated, {UnitName(repeat->kind, repeat->index, language), N(repeat->digit)});
            }
            return t.broken;
    }
    return "";
}

std::string ResultLabel(const Explanation& explanation, Language language) {
    const Texts& t = TextsFor(language);
    return explanation.ending == Ending::Solved ? t.solutionLine : t.endGridLine;
}

std::string MadePuzzleTitle(std::uint64_t number, Level level, std::uint64_t seed, Language language) {
    return Fill(TextsFor(language).madeTitle, {std::to_string(number), LevelName(level, language), std::to_string(seed)});
}

std::string InputPuzzleTitle(std::uint64_t line, Level level, Language language) {
    return Fill(TextsFor(language).inputTitle, {std::to_string(line), LevelName(level, language)});
}

}  // namespace millet::explain
