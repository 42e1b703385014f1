/*
 * Builds what a run tells the user: fixed texts are converted to CP932 once, when they are
 * initialised, while the functions splice counts, names and paths into sentences;
 * CalendarErrorWords alone returns UTF-8, which its caller converts.
 */
#include "run/run_messages.h"

#include "data/cp932.h"
#include "data/path_text.h"
#include "tally/breakdown_limits.h"

namespace tallyer {

// These are namespace-scope objects whose Utf8ToCp932 call runs during static initialisation, so
// another translation unit's static initialiser cannot count on their order.
const std::string kBadRangeMessage = Utf8ToCp932("日付範囲が不正です。");
const std::string kNoMemberMessage = Utf8ToCp932("集計対象とするメンバーが選択されていません。");
const std::string kNoTypeFileMessage = Utf8ToCp932("タイプ別色情報ファイルを指定して下さい。");
const std::string kNoModeMessage = Utf8ToCp932("集計モードを選択して下さい。");
const std::string kEmptyExcludeMessage =
    Utf8ToCp932("除く文字列が空です。空の文字列は完全一致のときだけ使えます。");
const std::string kReportWrittenMessage = Utf8ToCp932("出力しました。");
const std::string kOutOfMemoryMessage = Utf8ToCp932(
    "メモリーが足りないため、集計を中止しました。期間を短くするか、より大きな単位を選ぶか、"
    "メンバーを減らして下さい。 (out of memory: the run was stopped)");

std::string TooManyUnitsMessage(std::size_t units) {
  // The whole sentence, numbers included, goes through one conversion: for 400 units it names 400
  // and then the kMaxBreakdownUnits limit.
  return Utf8ToCp932("期間別の内訳が " + std::to_string(units) + " 個に分かれ、上限の " +
                     std::to_string(kMaxBreakdownUnits) +
                     " 個を超えます。期間を短くするか、より大きな単位 (週別、月別など) "
                     "を選んで下さい。 (too many units for a breakdown: choose a shorter period "
                     "or a coarser unit)");
}

std::string TooManyCellsMessage(std::size_t members, std::size_t units) {
  // The members and units are shown as two factors, not as their product; the limit is
  // kMaxTableCells, the same cap the grid message names.
  return Utf8ToCp932("期間別の内訳がメンバー " + std::to_string(members) + " 人 × " +
                     std::to_string(units) + " 個になり、上限の " + std::to_string(kMaxTableCells) +
                     " 個の升目を超えます。期間を短くするか、より大きな単位を選ぶか、"
                     "メンバーを減らして下さい。 (too many cells for a breakdown: choose a "
                     "shorter period, a coarser unit or fewer members)");
}

std::string TooManyGridCellsMessage(std::size_t members, std::size_t keys) {
  // Same cap as the breakdown cells, but with category keys in place of period units, so its
  // advice points to colours or types rather than contents.
  return Utf8ToCp932("分類別の表がメンバー " + std::to_string(members) + " 人 × " +
                     std::to_string(keys) + " 個になり、上限の " + std::to_string(kMaxTableCells) +
                     " 個の升目を超えます。期間を短くするか、より大きな分類 (内容より色やタイプ) "
                     "を選ぶか、メンバーを減らして下さい。 (too many cells for the grid by "
                     "category: choose a shorter period, a coarser category (colours or types "
                     "rather than contents) or fewer members)");
}

std::string TypeNameProblemMessage(const TypeNameProblem& problem) {
  switch (problem.kind) {
    case TypeNameProblem::kEmpty:
      return Utf8ToCp932("タイプ名が空です。");
    case TypeNameProblem::kUnknown:
      // problem.name is appended without conversion, so it must already be CP932, as the options
      // hold it; only the literal parts go through Utf8ToCp932.
      return Utf8ToCp932("タイプ「") + problem.name +
             Utf8ToCp932("」はタイプ別色情報ファイルにありません。");
    case TypeNameProblem::kNoColour:
      break;
  }
  // kNoColour leaves the switch and lands here: the message names the type and otherName, the name
  // its colour was registered under first.
  return Utf8ToCp932("タイプ「") + problem.name + Utf8ToCp932("」の色は、先に「") +
         problem.otherName + Utf8ToCp932("」の名前で登録されています。");
}

std::string ReportWrittenMessage(const std::vector<std::string>& lines) {
  std::string message = kReportWrittenMessage;
  // Each line follows a newline, so an empty list gives the plain message alone.
  for (const std::string& line : lines) message += "\n" + line;
  return message;
}

std::string CalendarErrorWords(std::string_view path, const CompanyCalendarError& error) {
  // Left in UTF-8, with the path text spliced in as given.
  const std::string head = "会社カレンダー " + std::string(path);
  if (error.kind == CompanyCalendarError::kUnreadable) return head + " を読めません。";
  // Every kind but kUnreadable carries a line number, placed after the path.
  const std::string at = head + " の " + std::to_string(error.line) + " 行目: ";
  switch (error.kind) {
    case CompanyCalendarError::kImpossibleDate:
      return at + "存在しない日付です。";
    case CompanyCalendarError::kReversedRange:
      return at + "範囲の終わりが始まりより前です。";
    default:
      break;
  }
  // Any kind not matched above gets the message about the shape a calendar line must have.
  return at + "YYYY-MM-DD または YYYY-MM-DD..YYYY-MM-DD と名前の行ではありません。";
}

std::string PageNotOpenedMessage(const std::filesystem::path& page) {
  // PathText turns the path into text before the whole sentence is converted to CP932.
  return Utf8ToCp932("集計結果を " + PathText(page) +
                     " に書き出しましたが、ブラウザーで開けませんでした。");
}

}  // namespace tallyer
