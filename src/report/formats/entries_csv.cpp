/*
 * Writes the run's entries as UTF-8 CSV straight to the stream, one line at a time. Each line is
 * built into a reused buffer while the entry spool is walked. Member key and name come from the
 * result's member list by index. Text fields are converted from CP932 and quoted by
 * AppendCsvField.
 */
#include "report/formats/entries_csv.h"

#include <ostream>
#include <string>

#include "data/cp932.h"
#include "report/formats/entry_fields.h"
#include "report/text/color_text.h"
#include "report/text/report_text.h"

namespace tallyer {
namespace {

// Written at the very start, so a spreadsheet reads the file as UTF-8.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A text field (CP932) in UTF-8. The bytes the CSV rules look at are ASCII,
// which UTF-8 never uses inside a character.
void AppendText(std::string& line, const std::string& cp932) {
  AppendCsvField(line, Cp932ToUtf8(cp932));
}

}  // namespace

void EntriesCsvFormatter::Write(const TallyResult& result, std::ostream& out) const {
  std::string line(kByteOrderMark);
  for (std::size_t i = 0; i < kEntryHeadings.size(); ++i) {
    if (i > 0) line += ',';
    // The headings are UTF-8 constants without commas, so they are written unquoted.
    line += kEntryHeadings[i];
  }
  line += "\r\n";
  out << line;
  // With no entries the output is only the heading line.
  if (!result.entries) return;
  const bool read = result.entries->ForEach([&](const CountedEntry& e) {
    // One buffer is cleared and reused for every line instead of building a new string per entry.
    line.clear();
    // A member index past the member list gives empty key and name fields instead of indexing out
    // of range.
    const bool listed = e.member < result.members.size();
    AppendText(line, listed ? result.members[e.member].key : std::string());
    line += ',';
    AppendText(line, listed ? result.members[e.member].name : std::string());
    line += ',' + EntryTimeText(e.start, ' ') + ',' + EntryTimeText(e.end, ' ') + ',' +
            std::to_string(e.minutes) + ',';
    const std::string colour = ColorText(e.color);  // quoted, as the classic reports write it
    // Drops the first and last character, the quotes ColorText puts around the colour.
    line.append(colour, 1, colour.size() - 2);
    line += ',';
    AppendText(line, e.typeName);
    line += ',';
    AppendText(line, e.content);
    line += e.tentative ? ",1," : ",0,";
    line += EntryMonthText(e.month) + "\r\n";
    out << line;
  });
  // ForEach returns false when the spool could not be read to the end. The lines already written
  // stay, but the stream is failed so the caller sees the error.
  if (!read) out.setstate(std::ios::failbit);
}

std::optional<std::string> EntriesCsvFormatter::Refusal(const TallyResult& result,
                                                        const std::filesystem::path& target) const {
  return EntriesRefusal(result, target);
}

}  // namespace tallyer
