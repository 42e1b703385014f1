/*
 * Builds the single line that names what a run's filters left out. Each left-out figure present in
 * the result becomes a labelled part: counts get 件 and durations use the run's form. The parts are
 * joined by 、 after a fixed lead. Labels are converted to CP932 before the duration text is
 * appended, since that text comes out of FormatDuration already in CP932.
 */
#include "report/text/left_out_words.h"

#include <vector>

#include "data/cp932.h"
#include "report/text/duration_text.h"

namespace tallyer {

std::optional<std::string> LeftOutLine(const TallyResult& result) {
  if (!result.leftOut) return std::nullopt;
  const LeftOut& out = *result.leftOut;
  const int form = result.settings.durationFormat;
  std::vector<std::string> parts;
  const auto figures = [&](const char* label, const std::optional<TallyFigures>& f) {
    if (f)
      parts.push_back(Utf8ToCp932(std::string(label) + " " + std::to_string(f->count) + "件 ") +
                      FormatDuration(f->minutes, form));
  };
  const auto minutes = [&](const char* label, const std::optional<long long>& m) {
    if (m) parts.push_back(Utf8ToCp932(std::string(label) + " ") + FormatDuration(*m, form));
  };
  figures("内容", out.content);
  figures("色・タイプ", out.colour);
  figures("時間帯外", out.band);
  minutes("時間帯で切った時間", out.bandTrimmed);
  figures("仮登録", out.tentative);
  minutes("重なり", out.overlap);
  std::string line = Utf8ToCp932("集計しなかった予定：");
  const std::string comma = Utf8ToCp932("、");
  // The 、 goes before every part but the first. When leftOut is set but none of its fields is, the
  // line is the lead alone.
  for (std::size_t i = 0; i < parts.size(); ++i) line += (i > 0 ? comma : "") + parts[i];
  return line;
}

}  // namespace tallyer
