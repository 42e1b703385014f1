/*
 * Builds the option lines that follow the group line in both classic reports: the period, then one
 * line for each filter that is set, then the time band when it is on. FilterLines decides which
 * filter lines appear and in what order. The CSV and HTML functions then wrap that one list in
 * their own line ends and escaping, so both reports always list the same filters.
 */
#include <string>
#include <utility>
#include <vector>

#include "data/cp932.h"
#include "report/formats/classic_option_lines.h"
#include "report/text/color_text.h"
#include "report/text/duration_text.h"
#include "report/text/report_text.h"
#include "report/text/time_of_day_text.h"

namespace tallyer {
namespace {

// Each label is converted to CP932 once; the labels carry their own trailing colon.
const std::string kPeriodLabel = Utf8ToCp932("期間：");
const std::string kBetween = Utf8ToCp932(" ～ ");
const std::string kContentLabel = Utf8ToCp932("次の文字列を含む：");
const std::string kAnyContentLabel = Utf8ToCp932("次の文字列のいずれかを含む：");
const std::string kExcludeContentLabel = Utf8ToCp932("次の文字列を含むものを除く：");
const std::string kOnlyColourLabel = Utf8ToCp932("次の色のみ：");
const std::string kExcludeColourLabel = Utf8ToCp932("次の色を除く：");
const std::string kOnlyTypeLabel = Utf8ToCp932("次のタイプのみ：");
const std::string kExcludeTypeLabel = Utf8ToCp932("次のタイプを除く：");
const std::string kBandLabel = Utf8ToCp932("次の時間帯のみ：");
const std::string kComma = Utf8ToCp932("、");

// Label and text of each filter line that is set, in the reports' order; the
// text is the part to escape.
std::vector<std::pair<std::string, std::string>> FilterLines(const TallySettings& s) {
  // Joins with kComma and puts none before the first, so {"a","b","c"} gives "a", kComma, "b",
  // kComma, "c"; an empty list gives "".
  const auto joined = [](const std::vector<std::string>& texts) {
    std::string text;
    for (std::size_t i = 0; i < texts.size(); ++i) text += (i > 0 ? kComma : "") + texts[i];
    return text;
  };
  // Colours are shown as HashColourText gives them, joined like the other lists.
  const auto colours = [&](const std::vector<std::uint32_t>& list) {
    std::vector<std::string> texts;
    for (const std::uint32_t colour : list) texts.push_back(HashColourText(colour));
    return joined(texts);
  };
  std::vector<std::pair<std::string, std::string>> lines;
  // No texts to keep gives no content line. One text uses kContentLabel. Several are joined under
  // kAnyContentLabel.
  const std::vector<std::string> keep = ContentTextsToKeep(s);
  if (keep.size() == 1) lines.emplace_back(kContentLabel, keep.front());
  if (keep.size() > 1) lines.emplace_back(kAnyContentLabel, joined(keep));
  // Each later line appears only when its list is non-empty, in the fixed order content, colours,
  // types.
  if (!s.excludeContentTexts.empty())
    lines.emplace_back(kExcludeContentLabel, joined(s.excludeContentTexts));
  if (!s.onlyColours.empty()) lines.emplace_back(kOnlyColourLabel, colours(s.onlyColours));
  if (!s.excludeColours.empty()) lines.emplace_back(kExcludeColourLabel, colours(s.excludeColours));
  if (!s.onlyTypes.empty()) lines.emplace_back(kOnlyTypeLabel, joined(s.onlyTypes));
  if (!s.excludeTypes.empty()) lines.emplace_back(kExcludeTypeLabel, joined(s.excludeTypes));
  return lines;
}

std::string PeriodLine(const TallySettings& s) {
  // The period line is always present, whatever filters are set.
  return kPeriodLabel + FormatDateText(s.firstDate, true, true) + kBetween +
         FormatDateText(s.lastDate, true, true);
}

std::string BandLine(const TallySettings& s) {
  return kBandLabel + TimeOfDayText(s.bandStart, TimeOfDayForm::kClassic) + kBetween +
         TimeOfDayText(s.bandEnd, TimeOfDayForm::kClassic);
}

}  // namespace

std::string ClassicCsvOptionLines(const TallySettings& s) {
  // The period line is appended bare; only the filter lines go through AppendCsvField.
  std::string lines = PeriodLine(s) + "\r\n";
  for (const auto& [label, text] : FilterLines(s)) {
    // The whole line is one field, as every inserted text is.
    AppendCsvField(lines, label + text);
    lines += "\r\n";
  }
  // The band line appears only when bandOnly is set, after all filter lines.
  if (s.bandOnly) lines += BandLine(s) + "\r\n";
  return lines;
}

std::string ClassicHtmlOptionLines(const TallySettings& s) {
  std::string lines = PeriodLine(s) + "<br>\n";
  for (const auto& [label, text] : FilterLines(s)) {
    // The label is fixed text from this file and is written as is. Only the user's text is
    // escaped, so markup characters in a filter text are shown and not parsed.
    lines += label;
    AppendHtmlText(lines, text);
    lines += "<br>\n";
  }
  // The band line, built from times, is added without escaping, like the period line.
  if (s.bandOnly) lines += BandLine(s) + "<br>\n";
  return lines;
}

}  // namespace tallyer
