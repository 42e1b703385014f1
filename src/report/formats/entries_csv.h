#pragma once

#include <iosfwd>

#include "report/formats/formatter.h"

namespace tallyer {

// The run's entries as CSV for a spreadsheet: UTF-8 with a byte order mark
// (so that Excel on a Japanese Windows reads it as UTF-8), CR LF line ends, a
// heading line and a line per entry. A field is quoted only when it holds a
// comma, a double quote, CR or LF, and a text that starts like a formula gets
// the classic CSV's "'". Written as the entries are read, never whole in memory.
class EntriesCsvFormatter : public StreamedFormatter {
 public:
  void Write(const TallyResult& result, std::ostream& out) const override;
  std::optional<std::string> Refusal(const TallyResult& result,
                                     const std::filesystem::path& target) const override;
};

}  // namespace tallyer
