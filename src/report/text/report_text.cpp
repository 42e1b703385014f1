#include "report/text/report_text.h"

namespace tallyer {

void AppendHtmlText(std::string& doc, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        doc += "&amp;";
        break;
      case '<':
        doc += "&lt;";
        break;
      case '>':
        doc += "&gt;";
        break;
      case '"':
        doc += "&quot;";
        break;
      default:
        doc += c;
        break;
    }
  }
}

namespace {

// Spreadsheets run a cell that starts with one of these as a formula, even
// inside quotes, and turn "+1" or "-1" into numbers. A CP932 character never
// starts with an ASCII byte, so the first byte decides.
bool StartsLikeAFormula(std::string_view text) {
  if (text.empty()) return false;
  switch (text.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
      return true;
    default:
      return false;
  }
}

// None of these bytes is ever the second byte of a CP932 character. A plain
// loop: a report writes a field for every row.
bool NeedsQuotes(std::string_view text) {
  for (const char c : text) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

}  // namespace

void AppendCsvField(std::string& doc, std::string_view text) {
  const bool formula = StartsLikeAFormula(text);
  if (!NeedsQuotes(text)) {
    if (formula) doc += '\'';
    doc += text;
    return;
  }
  doc += '"';
  if (formula) doc += '\'';
  for (const char c : text) {
    if (c == '"') doc += '"';
    doc += c;
  }
  doc += '"';
}

}  // namespace tallyer
