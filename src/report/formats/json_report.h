#pragma once

#include <iosfwd>

#include "report/formats/formatter.h"

namespace tallyer {

// The result as UTF-8 JSON: keys in a fixed order, two-space indents, LF line
// ends and a final LF, no byte-order mark. Texts are the CP932 texts
// converted to UTF-8; bytes that are not UTF-8 (a path can hold any) become
// U+FFFD.
//
//   {"group", "period": {"from", "to"}, "mode",
//    "options": {"members", "band", "content", "noOverlap", "noTentative",
//                "typeFile", "durationFormat"},
//    "members": [{"key", "name", "count", "minutes", "rows"}],
//    "totals": {"count", "minutes"}, "teamRows": [...], ["unreadMonths"],
//    ["breakdown"], ["categories": {"keys", "members": [{"key", "cells"}],
//    "totals"}], ["entries"]}
//
// Led by category, each team row also gives its "share" of the team's minutes
// after its "minutes" (null when the team has none).
//
// The entries, which grow with the period, are written as they are read, not
// made whole in memory first.
class JsonFormatter : public StreamedFormatter {
 public:
  void Write(const TallyResult& result, std::ostream& out) const override;
  std::optional<std::string> Refusal(const TallyResult& result,
                                     const std::filesystem::path& target) const override;
};

}  // namespace tallyer
