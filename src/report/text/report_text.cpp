#include "report/text/report_text.h"

#include <cstdint>
#include <cstring>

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

// Whether any of the eight bytes of `word` is `c`: a zero byte of word ^ c,
// found by the borrow a subtraction leaves in its high bit.
bool HasByte(std::uint64_t word, unsigned char c) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  const std::uint64_t x = word ^ (kOnes * c);
  return ((x - kOnes) & ~x & (kOnes * 0x80)) != 0;
}

// None of these bytes is ever the second byte of a CP932 character. Eight
// bytes at a time: a report writes a field for every row.
bool NeedsQuotes(std::string_view text) {
  const auto special = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, 8);
    if (HasByte(word, ',') || HasByte(word, '"') || HasByte(word, '\r') || HasByte(word, '\n'))
      return true;
  }
  for (; at < text.size(); ++at) {
    if (special(text[at])) return true;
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
