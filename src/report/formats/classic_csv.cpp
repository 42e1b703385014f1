/*
 * Writes the classic CSV report in CP932 with CR LF line ends: the group line, then the option
 * lines, then each member's rows in the layout its mode picks. All text goes into a DocumentPieces
 * buffer. After each member the buffer is handed to the stream once it reaches a piece, so a large
 * mode 4 report is never held whole.
 */
#include <charconv>
#include <ostream>
#include <string>

#include "data/cp932.h"
#include "report/formats/classic_csv.h"
#include "report/formats/classic_option_lines.h"
#include "report/formats/document_pieces.h"
#include "report/text/color_text.h"
#include "report/text/duration_text.h"
#include "report/text/report_text.h"

namespace tallyer {
namespace {

// Converted to CP932 once, when the program starts, so every report reuses the same bytes.
const std::string kGroupLabel = Utf8ToCp932("グループ名：");
const std::string kCountUnit = Utf8ToCp932("件");

// to_chars writes no terminator, and the ptr it returns marks the end of the digits, so -42
// appends exactly the three bytes "-42". 24 bytes hold any long long with its sign.
void AppendInteger(std::string& doc, long long value) {
  char buffer[24];
  doc.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Modes 2 and 3: member, colour, [type,] count, duration; a colour-only row
// among several writes its count with "件", the one row of a member a bare count.
void AppendColorRows(std::string& doc, const MemberTally& member, int form) {
  // The name is written only before the first row; each later row starts with ',' and so leaves
  // the member column empty.
  AppendCsvField(doc, member.name);
  if (member.rows.empty()) {
    // A member without rows still gets one line: an empty colour field, count 0 and an empty
    // duration field.
    doc += ",,0,\r\n";
    return;
  }
  // With two or more rows, a count that has no type is followed by kCountUnit; a member's only row
  // shows the bare number.
  const bool group = member.rows.size() >= 2;
  for (const TallyRow& row : member.rows) {
    doc += ',' + ColorText(row.color);
    // In mode 3 a row with a type adds the type field between colour and count, and its count
    // never takes the unit.
    if (!row.typeName.empty()) {
      doc += ',';
      AppendCsvField(doc, row.typeName);
      doc += ',' + std::to_string(row.figures.count);
    } else {
      doc += ',' + std::to_string(row.figures.count);
      if (group) doc += kCountUnit;
    }
    doc += ',';
    AppendDuration(doc, row.figures.minutes, form);
    doc += "\r\n";
  }
}

// Mode 4: member, content, count, duration.
void AppendContentRows(std::string& doc, const MemberTally& member, int form) {
  AppendCsvField(doc, member.name);
  // An empty member in mode 4 gets an empty content field, count 0 and the duration text of 0
  // minutes.
  if (member.rows.empty()) {
    doc += ",,0," + FormatDuration(0, form) + "\r\n";
    return;
  }
  for (const TallyRow& row : member.rows) {
    doc += ',';
    AppendCsvField(doc, row.content);
    doc += ',';
    AppendInteger(doc, row.figures.count);
    doc += ',';
    AppendDuration(doc, row.figures.minutes, form);
    doc += "\r\n";
  }
}

}  // namespace

void ClassicCsvFormatter::Write(const TallyResult& result, std::ostream& out) const {
  const TallySettings& s = result.settings;
  DocumentPieces pieces(out);
  std::string& doc = pieces.text;
  // The whole group line is one field, so a comma in the name stays inside it.
  AppendCsvField(doc, kGroupLabel + result.groupName);
  doc += "\r\n";
  doc += ClassicCsvOptionLines(s);
  for (const MemberTally& member : result.members) {
    switch (s.mode) {
      case kModeColor:
      case kModeType:
        AppendColorRows(doc, member, s.durationFormat);
        break;
      case kModeContent:
        AppendContentRows(doc, member, s.durationFormat);
        break;
      // Every other mode writes one line per member from its totals: name, count, duration.
      default:
        AppendCsvField(doc, member.name);
        doc += ',' + std::to_string(member.figures.count) + ',' +
               FormatDuration(member.figures.minutes, s.durationFormat) + "\r\n";
        break;
    }
    // Asked only after a member's rows are complete, so the stream is written between members,
    // never inside one.
    pieces.Written();
  }
  // Writes what remains, which may be less than a piece or nothing.
  pieces.Flush();
}

// Runs the same Write into a string stream, so the string matches the file byte for byte.
std::string ClassicCsvDocument(const TallyResult& result) {
  return DocumentOf(ClassicCsvFormatter(), result);
}

}  // namespace tallyer
