#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "data/date_time.h"
#include "data/month_file.h"
#include "data/problem.h"
#include "tally/member_result.h"
#include "tally/month_filter.h"

namespace tallyer {

class TallyContext;

// Loads the months a period touches, one month at a time and one step at a
// time, so that the caller can show a busy cursor while each file is read and
// while its chains are resolved, and tell of a faulty link as soon as it is
// found:
//
//   PeriodLoader loader(context, firstDate, lastDate, filter);
//   while (!loader.Done()) {
//     loader.ReadMonth();
//     if (auto problem = loader.ResolveMonth()) ...;
//     ... loader.Results(), loader.Sums() ...
//     loader.TakeMonth();
//   }
//
// Each calendar month from the month of firstDate up to the month of the last
// day visited is loaded once, in calendar order. Each month's records are
// filtered and split by member as soon as they are read, and left to the
// caller until TakeMonth, so that a run holds a few months at a time however
// long its period. With more than one worker (context.workers), worker
// threads read, resolve and filter the months ahead; the caller still takes
// them in calendar order, so the run's schedules and problems are the same
// whatever the number of workers and the timing.
class PeriodLoader {
 public:
  // `context` and `filter` must outlive the loader.
  PeriodLoader(const TallyContext& context, const DateTime& firstDate, const DateTime& lastDate,
               const MonthFilter& filter);
  ~PeriodLoader();
  PeriodLoader(const PeriodLoader&) = delete;
  PeriodLoader& operator=(const PeriodLoader&) = delete;

  bool Done() const { return next_ >= months_.size(); }
  // Reads the next month's file (with workers: waits until a worker has read
  // and resolved it). What made a worker fail (std::bad_alloc) is thrown
  // here, on the caller's thread.
  void ReadMonth();
  // Resolves its revision chains (and filters it); what the user is to be
  // told of its first faulty link, if it has one.
  std::optional<Problem> ResolveMonth();
  // How much of the month's file was read.
  MonthFileState State() { return Current().state; }
  // The month's schedules by listed member, until TakeMonth.
  const std::vector<MemberResult>& Results() { return Current().results; }
  // With a filter that sums: the month's sums, until TakeMonth.
  const MonthSums& Sums() { return Current().sums; }
  // The first day of the month being loaded.
  const DateTime& Month() const { return months_[next_]; }
  // Lets go of the month's records and moves to the next month.
  void TakeMonth();
  // The months of the period: its first day, then the first day of each next month.
  std::size_t MonthCount() const { return months_.size(); }

 private:
  // A month file (its records' texts views into its bytes), its schedules by
  // member and their sums.
  struct MonthSlot {
    explicit MonthSlot(const std::filesystem::path& groupPath) { file.SetGroupPath(groupPath); }
    CMonthFile file;
    std::vector<MemberResult> results;
    MonthSums sums;
    MonthFileState state = MonthFileState::kWhole;
    std::size_t id = 0;  // its place in its worker's turns
  };
  struct LoadedMonth {
    std::unique_ptr<MonthSlot> slot;
    std::optional<Problem> problem;
    std::exception_ptr failure;  // what ended its worker (a failed allocation), for the caller
  };
  // One worker thread: months w, w + n, w + 2n ... of the period, at most
  // kAhead of them read ahead of the caller, in at most kSlots slots (one
  // being the caller's), so that a run's memory does not depend on timing.
  struct Worker {
    std::deque<LoadedMonth> ready;                 // in calendar order
    std::vector<std::unique_ptr<MonthSlot>> idle;  // taken, for reuse
    std::size_t made = 0;                          // slots made so far
    std::thread thread;
  };
  static constexpr std::size_t kAhead = 1;
  static constexpr std::size_t kSlots = 2;

  // Starts `count` workers, or none when the system cannot start them all.
  void StartWorkers(std::size_t count);
  // Stops and joins the workers started.
  void StopWorkers();
  void Work(std::size_t w);
  // Reads a month into a slot.
  void Read(MonthSlot& slot, const DateTime& month);
  // Resolves its chains and filters it.
  std::optional<Problem> Resolve(MonthSlot& slot) const;
  MonthSlot& Current();

  std::filesystem::path groupPath_;
  const MonthFilter& filter_;
  std::unique_ptr<MonthSlot> single_;  // without workers
  std::vector<DateTime> months_;       // the first day of each month, in calendar order
  std::size_t next_ = 0;

  std::vector<Worker> workers_;  // none: the caller's thread does the work
  std::optional<LoadedMonth> current_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
};

// How many workers a run uses: as many as cores, at most a handful.
std::size_t DefaultWorkerCount();

}  // namespace tallyer
