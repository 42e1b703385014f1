/*
 * Turns a run's settings into Japanese lines in CP932. OptionsInWords writes one line per option
 * that is set, in a fixed order. FilterSummary packs the content, colour and type filters into a
 * single line. Both take the texts to keep from ContentTextsToKeep and quote names in 「」 joined by
 * 、. Fixed labels are converted from UTF-8 to CP932, while the setting texts and member names are
 * appended without conversion.
 */
#include "report/text/option_words.h"

#include "data/cp932.h"
#include "data/path_text.h"
#include "report/text/color_text.h"
#include "report/text/duration_text.h"
#include "report/text/percent_text.h"
#include "report/text/time_of_day_text.h"

namespace tallyer {
namespace {

// Indexed directly by s.mode, only behind the kModeTotal..kModeContent check in OptionsInWords.
const char* const kModeNames[] = {"1. 合計時間", "2. 色別合計時間", "3. タイプ別合計時間",
                                  "4. 内容別合計時間"};
// Indexed by durationFormat 0 to 3, in the same order as the forms of FormatDuration.
const char* const kFormNames[] = {"hh時間mm分", "hh:mm", "mm分", "mm"};

// 「会議」、「打合せ」
std::string Quoted(const std::vector<std::string>& texts) {
  std::string text;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) text += Utf8ToCp932("、");
    text += Utf8ToCp932("「") + texts[i] + Utf8ToCp932("」");
  }
  return text;
}

// #ff0000、#0080ff
std::string Colours(const std::vector<std::uint32_t>& colours) {
  std::string text;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    if (i > 0) text += Utf8ToCp932("、");
    text += HashColourText(colours[i]);
  }
  return text;
}

}  // namespace

std::string FilterSummary(const TallySettings& s) {
  std::vector<std::string> parts;
  const std::vector<std::string> keep = ContentTextsToKeep(s);
  if (!keep.empty())
    parts.push_back(Utf8ToCp932(s.exactMatch ? "一致：" : "含む：") + Quoted(keep));
  if (!s.excludeContentTexts.empty())
    parts.push_back(Utf8ToCp932("除く：") + Quoted(s.excludeContentTexts));
  if (HasColourOptions(s)) {
    // Counts only, with colours and types added together. For example, one only-colour and two
    // excluded types give 含める 1、除く 2.
    const std::size_t only = s.onlyColours.size() + s.onlyTypes.size();
    const std::size_t exclude = s.excludeColours.size() + s.excludeTypes.size();
    parts.push_back(Utf8ToCp932("色・タイプ：含める " + std::to_string(only) + "、除く " +
                                std::to_string(exclude)));
  }
  if (parts.empty()) return Utf8ToCp932("絞り込みなし");
  std::string line;
  for (std::size_t i = 0; i < parts.size(); ++i)
    line += (i > 0 ? Utf8ToCp932("　") : "") + parts[i];
  return line;
}

std::vector<std::string> OptionsInWords(const TallyResult& result) {
  const TallySettings& s = result.settings;
  std::vector<std::string> lines;
  // A mode outside the range writes no line rather than indexing past kModeNames.
  if (s.mode >= kModeTotal && s.mode <= kModeContent)
    lines.push_back(Utf8ToCp932(std::string("集計モード：") + kModeNames[s.mode]));

  std::string members = Utf8ToCp932("対象メンバー：");
  if (s.everyone) {
    members += Utf8ToCp932("全員");
  } else {
    const std::string comma = Utf8ToCp932("、");
    for (std::size_t i = 0; i < result.members.size(); ++i) {
      if (i > 0) members += comma;
      members += result.members[i].name;
    }
  }
  lines.push_back(members);

  if (s.bandOnly)
    lines.push_back(Utf8ToCp932("時間帯：" + TimeOfDayText(s.bandStart, TimeOfDayForm::kWords) +
                                " ～ " + TimeOfDayText(s.bandEnd, TimeOfDayForm::kWords)));
  // The same folding note is appended to both the keep line and the drop line.
  const std::string folding =
      s.ignoreCaseWidth ? Utf8ToCp932("（大文字・小文字・全角・半角を区別しない）") : "";
  const std::vector<std::string> keep = ContentTextsToKeep(s);
  if (!keep.empty()) {
    // The wording depends on the number of texts and the match mode. Two texts without exact match
    // read 「会議」、「打合せ」のいずれかを含む; one text with exact match reads 「会議」と完全一致.
    const char* match = keep.size() > 1
                            ? (s.exactMatch ? "のいずれかと完全一致" : "のいずれかを含む")
                            : (s.exactMatch ? "と完全一致" : "を含む");
    lines.push_back(Utf8ToCp932("内容：") + Quoted(keep) + Utf8ToCp932(match) + folding);
  }
  if (!s.excludeContentTexts.empty()) {
    const char* match = s.exactMatch ? "と完全一致するものを除く" : "を含むものを除く";
    lines.push_back(Utf8ToCp932("除く内容：") + Quoted(s.excludeContentTexts) + Utf8ToCp932(match) +
                    folding);
  }
  if (!s.onlyColours.empty()) lines.push_back(Utf8ToCp932("色：") + Colours(s.onlyColours));
  if (!s.excludeColours.empty())
    lines.push_back(Utf8ToCp932("除く色：") + Colours(s.excludeColours));
  if (!s.onlyTypes.empty()) lines.push_back(Utf8ToCp932("タイプ：") + Quoted(s.onlyTypes));
  if (!s.excludeTypes.empty())
    lines.push_back(Utf8ToCp932("除くタイプ：") + Quoted(s.excludeTypes));
  // Only mode kModeTotal shows the overlap line; in other modes noOverlap is not shown even when
  // set.
  if (s.mode == kModeTotal && s.noOverlap) lines.push_back(Utf8ToCp932("重複：重複して集計しない"));
  if (s.noTentative) lines.push_back(Utf8ToCp932("仮登録：集計しない"));
  // The calendar line is written only when there is capacity, even if a calendar path is set.
  if (result.capacity) {
    lines.push_back(Utf8ToCp932("稼働時間：1日 " + CapacityText(result.capacity->minutesPerDay) +
                                "（" + std::to_string(result.capacity->workingDays) + "日）"));
    if (!s.calendarPath.empty())
      lines.push_back(Utf8ToCp932("会社カレンダー：" + PathText(s.calendarPath)));
  }
  if (result.comparison) {
    lines.push_back(Utf8ToCp932("比較期間：") +
                    FormatDateText(result.comparison->from, true, true) + Utf8ToCp932(" ～ ") +
                    FormatDateText(result.comparison->to, true, true));
  }
  // As with the mode, a form outside 0 to 3 gives no line instead of an out-of-range index.
  if (s.durationFormat >= 0 && s.durationFormat <= 3)
    lines.push_back(Utf8ToCp932(std::string("表示形式：") + kFormNames[s.durationFormat]));
  return lines;
}

}  // namespace tallyer
