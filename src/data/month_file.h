#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "data/chain_index.h"
#include "data/date_time.h"
#include "data/schedule.h"
#include "data/text_pool.h"

namespace tallyer {

// How much of its month file a load read: what a run reports, the reader
// itself telling nobody.
enum class MonthFileState {
  kWhole,       // every record, or an empty file
  kMissing,     // no file by that name
  kUnreadable,  // a file (or folder) by that name that could not be opened or read
  kCut,         // the file ends inside a record: the records before it were read
};

// The schedule file of one month, found beside the group file
// (Team.group, June 2005 -> Team200506.sch): its path comes from the group's
// path and the month alone.
class CMonthFile {
 public:
  // The records' texts are views into the file's bytes as read, valid until
  // the next Load: copy what must outlive the month.
  CMonthFile();
  // The records' texts are kept in `texts`, which outlives the records.
  explicit CMonthFile(TextPool& texts);
  CMonthFile(const CMonthFile&) = delete;
  CMonthFile& operator=(const CMonthFile&) = delete;

  void SetGroupPath(const std::filesystem::path& groupPath);
  void SetMonth(const DateTime& month);
  void UpdatePath();
  // Reads every complete record of the file at Path(); a missing or unreadable
  // file gives fewer or no records, silently. Returns how much it read.
  MonthFileState Load();
  void Clear() { schedules_.clear(); }
  void Add(CSchedule record);

  int Count() const { return static_cast<int>(schedules_.size()); }
  CSchedule& Item(int i) { return schedules_[static_cast<std::size_t>(i)]; }
  const CSchedule& Item(int i) const { return schedules_[static_cast<std::size_t>(i)]; }
  std::vector<CSchedule>& Schedules() { return schedules_; }
  const std::filesystem::path& Path() const { return path_; }
  const DateTime& Month() const { return month_; }

  ChainIndex chainIndex;

 private:
  TextPool* texts_ = nullptr;  // null: the texts are views
  std::filesystem::path groupPath_;
  std::filesystem::path path_;
  DateTime month_;
  std::vector<CSchedule> schedules_;
  std::vector<char> bytes_;            // the file as read, its storage reused month after month
  std::deque<std::string> converted_;  // its UTF-16 texts, as CP932
};

// The month file path for a group path: everything before the last '.',
// then "%d%02d.sch" of year and month.
std::filesystem::path MonthFilePath(const std::filesystem::path& groupPath, int year, int month);

}  // namespace tallyer
