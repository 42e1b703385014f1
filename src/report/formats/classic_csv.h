#pragma once

#include <iosfwd>
#include <string>

#include "report/formats/formatter.h"

namespace tallyer {

// The classic CSV file, byte for byte what stored files and the scheduler's
// users rely on: CP932, CR LF line ends, a head with the group name and the
// option lines, then each member's rows in the layout of its mode. Text
// fields are quoted where needed and prefixed with "'" where a spreadsheet
// would run them.
class ClassicCsvFormatter : public StreamedFormatter {
 public:
  void Write(const TallyResult& result, std::ostream& out) const override;
};

// The whole document, as written to the file.
std::string ClassicCsvDocument(const TallyResult& result);

}  // namespace tallyer
