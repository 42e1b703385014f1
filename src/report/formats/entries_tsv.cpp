/*
 * Turns entries into tab-separated UTF-8 text: EntryCellTexts gives the ten cell texts of one
 * entry in the column order of kEntryHeadings, and EntriesTsv puts them under a heading line.
 */
#include "report/formats/entries_tsv.h"

#include "data/cp932.h"
#include "report/formats/entry_fields.h"
#include "report/formats/tsv_table.h"
#include "report/text/rgb_color.h"

namespace tallyer {

std::vector<std::string> EntryCellTexts(const TallyResult& result, const CountedEntry& entry) {
  // An index past the member list leaves key and name empty.
  const bool listed = entry.member < result.members.size();
  return {listed ? Cp932ToUtf8(result.members[entry.member].key) : std::string(),
          listed ? Cp932ToUtf8(result.members[entry.member].name) : std::string(),
          EntryTimeText(entry.start, ' '),
          EntryTimeText(entry.end, ' '),
          HoursMinutesText(entry.minutes),
          HexText(RgbOfStoredColor(entry.color)),
          Cp932ToUtf8(entry.typeName),
          Cp932ToUtf8(entry.content),
          entry.tentative ? "1" : "0",
          EntryMonthText(entry.month)};
}

// Each pointer in `entries` is dereferenced, so none may be null. Lines follow the order of the
// vector.
std::string EntriesTsv(const TallyResult& result, const std::vector<const CountedEntry*>& entries) {
  std::string tsv;
  for (std::size_t i = 0; i < kEntryHeadings.size(); ++i) {
    if (i > 0) tsv += '\t';
    // Headings are written as they are; only the cells pass through AppendTsvCell.
    tsv += kEntryHeadings[i];
  }
  tsv += "\r\n";
  for (const CountedEntry* entry : entries) {
    const std::vector<std::string> cells = EntryCellTexts(result, *entry);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) tsv += '\t';
      AppendTsvCell(tsv, cells[i]);
    }
    tsv += "\r\n";
  }
  return tsv;
}

}  // namespace tallyer
