#include "data/month_file.h"

#include <cstdio>
#include <string>

#include "data/archive_reader.h"
#include "data/clock.h"
#include "data/file_error.h"
#include "data/month_records.h"

namespace tallyer {

CMonthFile::CMonthFile() : month_(LocalNow()) {}

CMonthFile::CMonthFile(TextPool& texts) : texts_(&texts), month_(LocalNow()) {}

void CMonthFile::SetGroupPath(const std::filesystem::path& groupPath) {
  groupPath_ = groupPath;
  UpdatePath();
}

void CMonthFile::SetMonth(const DateTime& month) {
  month_ = month;
  UpdatePath();
}

void CMonthFile::UpdatePath() {
  const CalendarParts parts = month_.Parts();
  path_ = MonthFilePath(groupPath_, parts.year, parts.month);
}

std::filesystem::path MonthFilePath(const std::filesystem::path& groupPath, int year, int month) {
  // The last '.' of the whole path, folder names included. In the native
  // encoding (UTF-8 or UTF-16) a '.' is never part of another character.
  const auto& native = groupPath.native();
  const auto dot = native.rfind('.');
  std::filesystem::path result(dot == native.npos ? std::filesystem::path::string_type()
                                                  : native.substr(0, dot));
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, "%d%02d.sch", year, month);
  result += suffix;
  return result;
}

MonthFileState CMonthFile::Load() {
  Clear();
  std::size_t length = 0;
  MonthFileState state = MonthFileState::kWhole;
  try {
    ReadWholeFile(path_, bytes_, length);
  } catch (const FileError& error) {
    // A missing or unreadable month has no schedules, or those read before the failure.
    state =
        error.cause == kCauseFileNotFound ? MonthFileState::kMissing : MonthFileState::kUnreadable;
  }
  converted_.clear();
  const bool whole =
      ParseMonthRecords(std::string_view(bytes_.data(), length), schedules_, converted_);
  // The file ends inside a record: those before it were read.
  if (!whole && state == MonthFileState::kWhole) state = MonthFileState::kCut;
  if (texts_ != nullptr) {
    for (CSchedule& record : schedules_) {
      record.content = texts_->Intern(record.content);
      record.memberKey = texts_->Intern(record.memberKey);
    }
  }
  return state;
}

void CMonthFile::Add(CSchedule record) {
  record.position = Count();
  schedules_.push_back(record);
}

}  // namespace tallyer
