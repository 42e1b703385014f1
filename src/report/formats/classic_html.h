#pragma once

#include <iosfwd>
#include <string>

#include "report/formats/formatter.h"

namespace tallyer {

// The classic HTML page, byte for byte what stored files and the scheduler's
// users rely on: CP932, a table, LF line ends, texts escaped, a head with the
// group name and the option lines, then each member's rows in the layout of
// its mode.
class ClassicHtmlFormatter : public StreamedFormatter {
 public:
  void Write(const TallyResult& result, std::ostream& out) const override;
};

// The whole document, as written to the file.
std::string ClassicHtmlDocument(const TallyResult& result);

}  // namespace tallyer
