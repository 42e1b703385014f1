#include "tally/period_loader.h"

#include <algorithm>
#include <system_error>
#include <thread>

#include "tally/day_walk.h"
#include "tally/tally_context.h"

namespace tallyer {
namespace {

// The first day of each month the period touches, in calendar order.
std::vector<DateTime> PeriodMonths(const DateTime& firstDate, const DateTime& lastDate) {
  std::vector<DateTime> months;
  CalendarParts listed;  // no month yet, so the first day always starts one
  listed.year = -2;
  ForEachPeriodDay(firstDate, lastDate, [&](const DateTime& cursor) {
    const CalendarParts day = cursor.Parts();
    if (day.year == listed.year && day.month == listed.month) return;
    listed = day;
    months.push_back(cursor);
  });
  return months;
}

}  // namespace

std::size_t DefaultWorkerCount() {
  constexpr std::size_t kMost = 4;
  const std::size_t cores = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(cores, 1, kMost);
}

PeriodLoader::PeriodLoader(const TallyContext& context, const DateTime& firstDate,
                           const DateTime& lastDate, const MonthFilter& filter)
    : groupPath_(context.group.Path()),
      filter_(filter),
      months_(PeriodMonths(firstDate, lastDate)) {
  // A month or two gain nothing from threads.
  const std::size_t count = std::min(context.workers, months_.size());
  if (count > 1) {
    StartWorkers(count);
  } else {
    single_ = std::make_unique<MonthSlot>(groupPath_);
  }
}

PeriodLoader::~PeriodLoader() { StopWorkers(); }

void PeriodLoader::StopWorkers() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (Worker& worker : workers_) {
    if (worker.thread.joinable()) worker.thread.join();
  }
}

void PeriodLoader::StartWorkers(std::size_t count) {
  workers_.resize(count);
  try {
    for (std::size_t w = 0; w < count; ++w)
      workers_[w].thread = std::thread([this, w] { Work(w); });
  } catch (const std::system_error&) {
    // The system gives no more threads (short of memory): the caller's
    // thread reads the months itself.
    StopWorkers();
    workers_.clear();
    stopping_ = false;
    single_ = std::make_unique<MonthSlot>(groupPath_);
  }
}

void PeriodLoader::Work(std::size_t w) {
  Worker& worker = workers_[w];
  // The slots take turns, so that a run uses as many of them, and as much
  // memory, whatever the timing.
  std::size_t turn = 0;
  for (std::size_t m = w; m < months_.size(); m += workers_.size(), ++turn) {
    const std::size_t wanted = turn % kSlots;
    std::unique_ptr<MonthSlot> slot;
    {
      std::unique_lock lock(mutex_);
      const auto idle = [&] {
        return std::find_if(worker.idle.begin(), worker.idle.end(),
                            [&](const std::unique_ptr<MonthSlot>& s) { return s->id == wanted; });
      };
      changed_.wait(lock, [&] {
        return stopping_ || (worker.ready.size() < kAhead &&
                             (worker.made == wanted || idle() != worker.idle.end()));
      });
      if (stopping_) return;
      if (worker.made == wanted) {
        ++worker.made;
      } else {
        const auto it = idle();
        slot = std::move(*it);
        worker.idle.erase(it);
      }
    }
    LoadedMonth loaded;
    try {
      if (!slot) {
        slot = std::make_unique<MonthSlot>(groupPath_);
        slot->id = wanted;
      }
      Read(*slot, months_[m]);
      loaded.problem = Resolve(*slot);
      loaded.slot = std::move(slot);
    } catch (...) {
      // Handed to the run's thread, which ends the run; this worker stops.
      loaded.failure = std::current_exception();
    }
    const bool failed = loaded.failure != nullptr;
    {
      const std::lock_guard lock(mutex_);
      worker.ready.push_back(std::move(loaded));
    }
    changed_.notify_all();
    if (failed) return;
  }
}

void PeriodLoader::Read(MonthSlot& slot, const DateTime& month) {
  // The slot's records of its previous month were taken before it came back.
  slot.file.SetMonth(month);
  slot.state = slot.file.Load();
}

std::optional<Problem> PeriodLoader::Resolve(MonthSlot& slot) const {
  std::optional<Problem> problem = ResolveChains(slot.file);
  filter_.Apply(slot.file.Schedules(), slot.results, slot.sums);
  return problem;
}

PeriodLoader::MonthSlot& PeriodLoader::Current() {
  return workers_.empty() ? *single_ : *current_->slot;
}

void PeriodLoader::ReadMonth() {
  if (workers_.empty()) {
    Read(*single_, months_[next_]);
    return;
  }
  Worker& worker = workers_[next_ % workers_.size()];
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !worker.ready.empty(); });
  LoadedMonth loaded = std::move(worker.ready.front());
  worker.ready.pop_front();
  lock.unlock();
  changed_.notify_all();
  if (loaded.failure) std::rethrow_exception(loaded.failure);
  current_ = std::move(loaded);
}

std::optional<Problem> PeriodLoader::ResolveMonth() {
  if (workers_.empty()) return Resolve(*single_);
  return std::move(current_->problem);
}

void PeriodLoader::TakeMonth() {
  MonthSlot& slot = Current();
  for (MemberResult& r : slot.results) r.schedules.clear();
  slot.file.Clear();
  if (!workers_.empty()) {
    // Back to its worker, for a later month.
    Worker& worker = workers_[next_ % workers_.size()];
    const std::lock_guard lock(mutex_);
    worker.idle.push_back(std::move(current_->slot));
    current_.reset();
  }
  ++next_;
}

}  // namespace tallyer
