/*
 * Writes the classic HTML report in CP932: a fixed head, the group and option lines, then one
 * table row per key or member, then the closing tags. Text goes into a DocumentPieces buffer that
 * is written out after whole members once it reaches a piece. AppendMemberCell opens each member's
 * first row and AppendTail closes every row. In modes 2 to 4, AppendKeyRows joins those two with a
 * colour or content cell per row, and a rowspan keeps the name in one cell.
 */
#include <ostream>
#include <string>

#include "data/cp932.h"
#include "report/formats/classic_html.h"
#include "report/formats/classic_option_lines.h"
#include "report/formats/document_pieces.h"
#include "report/text/color_text.h"
#include "report/text/duration_text.h"
#include "report/text/report_text.h"

namespace tallyer {
namespace {

// Converted once. The meta tag declares Shift_JIS to match these CP932 bytes, and the style sets
// the table's borders and padding.
const std::string kHtmlHead = Utf8ToCp932(
    "<html><head>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\n"
    "<title>集計結果</title>\n"
    "<style type=\"text/css\">\n"
    "<!--\n"
    "table { border-collapse: collapse; border: none; }\n"
    "td { border: 1px solid gray; padding: 3px; vertical-align: top; }\n"
    "-->\n"
    "</style>\n"
    "</head>\n<body>\n");
const std::string kGroupLabel = Utf8ToCp932("グループ名：");
const std::string kCountUnit = Utf8ToCp932("件");
// Plain ASCII, so it needs no conversion.
const char kTrailer[] = "</table>\n</body></html>";

// "<tr><td>name</td>", or "<tr><td rowspan=n>name</td>" before a group of rows.
void AppendMemberCell(std::string& doc, const MemberTally& member, std::size_t rows) {
  // Example: three rows give "<tr><td rowspan=3>", so the name cell covers three table lines; one
  // row gives a plain "<tr><td>".
  doc += rows >= 2 ? "<tr><td rowspan=" + std::to_string(rows) + ">" : std::string("<tr><td>");
  AppendHtmlText(doc, member.name);
  doc += "</td>";
}

// The count and duration cells that end every row.
void AppendTail(std::string& doc, long long count, const std::string& duration) {
  // Closes the row that AppendMemberCell or AppendKeyRows opened. Unlike the CSV, the count here
  // always carries kCountUnit, even 0.
  doc += "<td>" + std::to_string(count) + kCountUnit + "</td><td>" + duration + "</td></tr>\n";
}

// The row of a member without keys in modes 2 to 4.
void AppendEmptyRow(std::string& doc, const MemberTally& member, int form) {
  AppendMemberCell(doc, member, 1);
  // The blank key cell keeps this row as wide as the rows of members that have keys.
  doc += "<td>&nbsp;</td>";
  AppendTail(doc, 0, FormatDuration(0, form));
}

void AppendColorCell(std::string& doc, const TallyRow& row) {
  doc += "<td bgcolor=" + ColorText(row.color) + ">";
  if (row.typeName.empty()) {
    // Without a type the cell holds three spaces, so it has width and its background colour shows.
    doc += "&nbsp;&nbsp;&nbsp;</td>";
    return;
  }
  // UseWhiteText picks white or black lettering, so the type name stays readable on the row's
  // background colour.
  doc += std::string("<font color=") + (UseWhiteText(row.color) ? "white" : "black") + ">";
  AppendHtmlText(doc, row.typeName);
  doc += "</font></td>";
}

void AppendContentCell(std::string& doc, const TallyRow& row) {
  doc += "<td>";
  AppendHtmlText(doc, row.content);
  // The trailing space keeps a cell with empty content from collapsing.
  doc += "&nbsp;</td>";
}

// Modes 2 to 4: the member cell spans its rows; every row after the first
// opens with "<tr>".
void AppendKeyRows(std::string& doc, const MemberTally& member, int form, bool byContent) {
  if (member.rows.empty()) {
    AppendEmptyRow(doc, member, form);
    return;
  }
  AppendMemberCell(doc, member, member.rows.size());
  // The first row shares the "<tr>" that AppendMemberCell opened; later rows sit beside the
  // rowspan cell and open their own.
  bool first = true;
  for (const TallyRow& row : member.rows) {
    if (!first) doc += "<tr>";
    first = false;
    if (byContent) {
      AppendContentCell(doc, row);
    } else {
      AppendColorCell(doc, row);
    }
    AppendTail(doc, row.figures.count, FormatDuration(row.figures.minutes, form));
  }
}

}  // namespace

void ClassicHtmlFormatter::Write(const TallyResult& result, std::ostream& out) const {
  const TallySettings& s = result.settings;
  DocumentPieces pieces(out);
  std::string& doc = pieces.text;
  // Assigned rather than appended: the head starts the document.
  doc = kHtmlHead + kGroupLabel;
  AppendHtmlText(doc, result.groupName);
  doc += "<br>";  // the period line continues this line of the file
  doc += ClassicHtmlOptionLines(s);
  doc += "<table>\n";
  for (const MemberTally& member : result.members) {
    switch (s.mode) {
      case kModeColor:
      case kModeType:
      case kModeContent:
        AppendKeyRows(doc, member, s.durationFormat, s.mode == kModeContent);
        break;
      // The remaining mode writes one row per member from its totals.
      default:
        AppendMemberCell(doc, member, 1);
        AppendTail(doc, member.figures.count,
                   FormatDuration(member.figures.minutes, s.durationFormat));
        break;
    }
    pieces.Written();
  }
  // Added after the last member, so the final Flush writes it with the rest.
  doc += kTrailer;
  pieces.Flush();
}

std::string ClassicHtmlDocument(const TallyResult& result) {
  return DocumentOf(ClassicHtmlFormatter(), result);
}

}  // namespace tallyer
