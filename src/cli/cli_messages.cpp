/*
 * Builds the command-line tool's error texts, each in Japanese followed by an English gloss in
 * parentheses. The functions only format their arguments into strings and print nothing. Some,
 * such as the usage, stdout, member, type-file, type-name and calendar messages, start with
 * "tallyer-cli: " and end in a newline. The others are bare single lines with neither.
 */
#include "cli/cli_messages.h"

#include "run/run_messages.h"

namespace tallyer::cli {

// The given message gets the program prefix and a pointer to --help, and the result ends in a
// newline.
std::string UsageMessage(std::string_view message) {
  return "tallyer-cli: " + std::string(message) +
         "\n使い方は tallyer-cli --help で表示します。 (see --help)\n";
}

// The hint allows an optional time after the date; BadDayMessage below is the date-only form.
std::string BadDateMessage(std::string_view option, std::string_view text) {
  return std::string(option) + " の日付が不正です: " + std::string(text) +
         " (YYYY-MM-DD[THH:MM[:SS]])";
}

std::string BadDayMessage(std::string_view option, std::string_view text) {
  return std::string(option) + " の日付が不正です: " + std::string(text) + " (YYYY-MM-DD)";
}

std::string PeriodWithDatesMessage() {
  return "--period は --from、--to と同時に指定できません。 (--period replaces --from and --to)";
}

std::string BadPeriodMessage(std::string_view text, std::string_view names) {
  return "--period の名前が不正です: " + std::string(text) + " (" + std::string(names) + ")";
}

std::string PeriodOutOfRangeMessage(std::string_view text) {
  return "--period " + std::string(text) +
         " の期間が 0100-01-01 から 9999-12-31 に収まりません。 (period out of range)";
}

std::string EndAgainstPresetMessage(std::string_view file) {
  return "--from と --to の一方だけでは " + std::string(file) +
         " の名前の期間を変えられません。両方か --period で指定してください。 (give both ends or "
         "--period against a named period)";
}

// Every error kind ends with the same list of allowed fields and the note that {{ and }} stand for
// literal braces.
std::string NameFieldMessage(std::string_view option, std::string_view path,
                             const NameFieldError& error) {
  const std::string head = std::string(option) + " のファイル名 " + std::string(path);
  const std::string fields = " ({group} {from} {to} {period} {today}; {{ }} で { } そのもの)";
  // kUnknownField, and any kind not listed, leaves the switch and names the field. For example,
  // field "user" gives "{user} は使えない欄です".
  switch (error.kind) {
    case NameFieldError::kLoneOpenBrace:
      return head + " の { が閉じていません。 (unclosed {)" + fields;
    case NameFieldError::kLoneCloseBrace:
      return head + " の } に対応する { がありません。 (lone })" + fields;
    case NameFieldError::kUnknownField:
      break;
  }
  return head + " の {" + error.field + "} は使えない欄です。 (unknown field)" + fields;
}

std::string BadBandMessage(std::string_view text) {
  return "--band の時間帯が不正です: " + std::string(text) + " (HH:MM-HH:MM)";
}

std::string EmptyPathMessage(std::string_view option) {
  return std::string(option) + " のパスが空です。 (empty path)";
}

std::string NotToStdoutMessage(std::string_view option) {
  return std::string(option) +
         " は標準出力 (-) に書き出せません。 (this output cannot go to stdout)";
}

std::string OneStdoutMessage(std::string_view options) {
  return std::string(options) + " は同時に指定できません。 (only one output to stdout)";
}

// `japanese` and `english` name the same requirement, one in each half of the message.
std::string BreakdownNeedsMessage(std::string_view japanese, std::string_view english) {
  return "--by は " + std::string(japanese) + " か表示の表と使います。 (--by needs " +
         std::string(english) + " or the table)";
}

std::string CategoriesNeedMessage(std::string_view japanese, std::string_view english) {
  return "--by-category は " + std::string(japanese) +
         " か表示の表と使います。 (--by-category needs " + std::string(english) + " or the table)";
}

std::string CategoriesInTotalModeMessage() {
  return "--by-category はモード 2～4 で使います。 (--by-category needs mode 2, 3 or 4)";
}

std::string EntriesNeedMessage(std::string_view japanese, std::string_view english) {
  return "--entries は " + std::string(japanese) + " と使います。 (--entries needs " +
         std::string(english) + ")";
}

std::string CompareWithDatesMessage() {
  return "--compare は --compare-from、--compare-to と同時に指定できません。 "
         "(--compare or --compare-from/--compare-to, not both)";
}

std::string CompareDatesPairMessage() {
  return "--compare-from と --compare-to は両方を指定します。 "
         "(--compare-from and --compare-to go together)";
}

std::string CompareBackwardsMessage() {
  return "比較する期間の最初の日が最後の日より後です。 (the second period runs backwards)";
}

std::string CompareOutOfRangeMessage() {
  return "比較する期間が 0100-01-01 から 9999-12-31 に収まりません。 "
         "(second period out of range)";
}

std::string StdoutFailedMessage() {
  return "tallyer-cli: 標準出力に書き込めませんでした。 (cannot write to standard output)\n";
}

// `validKeys` is appended exactly as given, with no newline added after it.
std::string UnknownMemberMessage(std::string_view key, std::string_view validKeys) {
  return "tallyer-cli: メンバー \"" + std::string(key) +
         "\" はグループにいません。 (no visible member has this key)\n"
         "--member に指定できるキー / keys:\n" +
         std::string(validKeys);
}

std::string TypeFileUnreadableMessage(std::string_view path) {
  return "tallyer-cli: タイプ別色情報ファイル " + std::string(path) +
         " を読めません。 (cannot read the type colour file)\n";
}

std::string EmptyExcludeMessage() {
  return "--exclude-content '' は --exact と一緒にだけ使えます。"
         " (an empty text to drop needs --exact)";
}

std::string BadColourMessage(std::string_view option, std::string_view text) {
  return std::string(option) + " の色が不正です: " + std::string(text) + " (#rrggbb)";
}

std::string EmptyTypeMessage(std::string_view option) {
  return std::string(option) + " のタイプ名が空です。 (empty type name)";
}

std::string TypeNeedsFileMessage() {
  return "--type と --exclude-type には --type-file が必要です。"
         " (type options need --type-file)";
}

// The list of names is added only when `validNames` is non-empty. Otherwise the message stands
// alone on its line.
std::string TypeNameMessage(std::string_view message, std::string_view validNames) {
  std::string text = "tallyer-cli: " + std::string(message) + "\n";
  if (!validNames.empty())
    text += "--type, --exclude-type に指定できる名前 / names:\n" + std::string(validNames);
  return text;
}

std::string BadHolidaysYearMessage(std::string_view text) {
  // The range 1948-2099 appears here only as text shown to the user; this function checks nothing.
  return "--holidays の年が不正です: " + std::string(text) + " (1948-2099)";
}

std::string HolidaysAloneMessage() {
  return "--holidays と同時に指定できるのは --calendar だけです。 (--holidays takes only "
         "--calendar)";
}

std::string BadCapacityMessage(std::string_view text) {
  // Lengths are given as H:MM, from 0:01 up to 24:00.
  return "--capacity の長さが不正です: " + std::string(text) + " (H:MM, 0:01-24:00)";
}

std::string CalendarNeedsCapacityMessage() {
  return "--calendar には --capacity が必要です。 (--calendar needs --capacity, except with "
         "--holidays)";
}

// Shares its Japanese wording with CalendarErrorWords and adds an English gloss to it.
std::string CalendarErrorMessage(std::string_view path, const CompanyCalendarError& error) {
  const std::string words = "tallyer-cli: " + CalendarErrorWords(path, error);
  // An unreadable file has no line to cite, so its message carries no line number.
  if (error.kind == CompanyCalendarError::kUnreadable)
    return words + " (cannot read the company calendar)\n";
  const std::string line = std::to_string(error.line);
  switch (error.kind) {
    case CompanyCalendarError::kImpossibleDate:
      return words + " (line " + line + ": no such date)\n";
    case CompanyCalendarError::kReversedRange:
      return words + " (line " + line + ": range ends before it starts)\n";
    default:
      break;
  }
  return words + " (line " + line + ": not a date or range line)\n";
}

}  // namespace tallyer::cli
