#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/cp932.h"
#include "scheduler_files/archive_writer.h"

namespace tallyer::testing {

// The CP932 bytes of a UTF-8 text, as the scheduler's files hold texts.
inline std::string J(std::string_view utf8) { return Utf8ToCp932(std::string(utf8)); }

// A schedule of `key` from `from` to `to` ("yyyy-mm-dd hh:mm"), its key and
// content given in UTF-8.
inline ScheduleRecord Entry(std::string_view key, std::string_view from, std::string_view to,
                            std::uint32_t color, std::string_view content,
                            std::uint32_t flags = 0) {
  ScheduleRecord r;
  r.memberKey = J(key);
  r.start = At(from);
  r.end = At(to);
  r.color = color;
  r.content = J(content);
  r.flags = flags;
  return r;
}

}  // namespace tallyer::testing
