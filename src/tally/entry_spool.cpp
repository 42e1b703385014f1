/*
 * Sorts counted entries by member, start and adding order with an external merge sort. Add holds
 * entries in memory until their estimated size passes the budget, and Spill sorts them into a
 * scratch file. Finish spills the rest, and MergeDown reduces the files to at most mostMerged_;
 * ForEach then merges those files on each read. When nothing spilled, the entries stay in a sorted
 * vector. Any file failure sets failed_, which later reads report.
 */
#include "tally/entry_spool.h"

#include <algorithm>
#include <queue>
#include <utility>

namespace tallyer {
namespace {

// The fixed part of an entry in a scratch file; the texts follow it.
struct Head {
  std::uint64_t order;
  double startValue;
  double endValue;
  std::int32_t startStatus;
  std::int32_t endStatus;
  std::uint32_t member;
  std::int32_t minutes;
  std::uint32_t color;
  std::int32_t year;
  std::int32_t month;
  std::uint32_t typeBytes;
  std::uint32_t contentBytes;
  std::uint32_t tentative;
};

bool ReadText(std::FILE* file, std::string& text, std::uint32_t bytes) {
  text.resize(bytes);
  // A zero-length text needs no read; otherwise a short read fails the entry.
  return bytes == 0 || std::fread(text.data(), 1, bytes, file) == bytes;
}

}  // namespace

EntrySpool::EntrySpool(std::size_t memoryBudget, std::size_t mostMerged)
    : memoryBudget_(memoryBudget), mostMerged_(std::max<std::size_t>(mostMerged, 2)) {}

bool EntrySpool::Before(const Keyed& a, const Keyed& b) {
  if (a.entry.member != b.entry.member) return a.entry.member < b.entry.member;
  const double as = a.entry.start.Linear();
  const double bs = b.entry.start.Linear();
  if (as != bs) return as < bs;
  // The adding order breaks ties, so entries equal in member and start keep their order across
  // spilled files too.
  return a.order < b.order;
}

void EntrySpool::Add(CountedEntry entry) {
  Keyed& keyed = held_.emplace_back(Keyed{std::move(entry), count_++});
  // An estimate: the struct's size plus the characters of its two texts.
  heldBytes_ += sizeof(Keyed) + keyed.entry.content.size() + keyed.entry.typeName.size();
  if (heldBytes_ > memoryBudget_) Spill();
}

void EntrySpool::Spill() {
  std::sort(held_.begin(), held_.end(), Before);
  ScratchFile file = OpenScratchFile();
  if (!file) failed_ = true;
  for (const Keyed& keyed : held_) {
    if (failed_) break;
    if (!Write(file.get(), keyed)) failed_ = true;
  }
  if (file && std::fflush(file.get()) != 0) failed_ = true;
  held_.clear();
  heldBytes_ = 0;
  // After a failure the file is dropped and the held entries are gone, so the spool stays
  // incomplete.
  if (!failed_) runs_.push_back(std::move(file));
}

void EntrySpool::Finish() {
  if (runs_.empty()) {
    // Small enough to stay in memory.
    std::sort(held_.begin(), held_.end(), Before);
    return;
  }
  // The remaining held entries become one more run, so that every entry is read from files.
  if (!held_.empty()) Spill();
  held_.shrink_to_fit();
  MergeDown();
}

void EntrySpool::MergeDown() {
  // Each pass merges the first files into one, so that reading merges few.
  while (!failed_ && runs_.size() > mostMerged_) {
    std::vector<std::FILE*> group;
    // Example: with 16 per merge and 40 files, passes go from 40 to 25, then to 10, and then stop.
    for (std::size_t i = 0; i < mostMerged_; ++i) group.push_back(runs_[i].get());
    ScratchFile merged = OpenScratchFile();
    if (!merged) {
      failed_ = true;
      return;
    }
    bool written = true;
    const bool read = Merge(group, [&](const Keyed& keyed) {
      if (written && !Write(merged.get(), keyed)) written = false;
    });
    if (!read || !written || std::fflush(merged.get()) != 0) {
      failed_ = true;
      return;
    }
    // The merged file goes to the back; Merge orders its entries against the other runs when they
    // are read.
    runs_.erase(runs_.begin(), runs_.begin() + static_cast<std::ptrdiff_t>(mostMerged_));
    runs_.push_back(std::move(merged));
  }
}

bool EntrySpool::Write(std::FILE* file, const Keyed& keyed) {
  const CountedEntry& e = keyed.entry;
  Head head{};
  head.order = keyed.order;
  head.startValue = e.start.value;
  head.endValue = e.end.value;
  head.startStatus = e.start.status;
  head.endStatus = e.end.status;
  head.member = e.member;
  head.minutes = e.minutes;
  head.color = e.color;
  head.year = e.month.year;
  head.month = e.month.month;
  head.typeBytes = static_cast<std::uint32_t>(e.typeName.size());
  head.contentBytes = static_cast<std::uint32_t>(e.content.size());
  head.tentative = e.tentative ? 1 : 0;
  return std::fwrite(&head, sizeof head, 1, file) == 1 &&
         std::fwrite(e.typeName.data(), 1, e.typeName.size(), file) == e.typeName.size() &&
         std::fwrite(e.content.data(), 1, e.content.size(), file) == e.content.size();
}

bool EntrySpool::Read(std::FILE* file, Keyed& keyed, bool& failed) {
  Head head{};
  const std::size_t got = std::fread(&head, 1, sizeof head, file);
  if (got != sizeof head) {
    // Only a clean end between two entries is the end.
    if (got != 0 || std::ferror(file)) failed = true;
    return false;
  }
  CountedEntry& e = keyed.entry;
  keyed.order = head.order;
  e.start = DateTime{head.startValue, head.startStatus};
  e.end = DateTime{head.endValue, head.endStatus};
  e.member = head.member;
  e.minutes = head.minutes;
  e.color = head.color;
  e.month = YearMonth{head.year, head.month};
  e.tentative = head.tentative != 0;
  if (!ReadText(file, e.typeName, head.typeBytes) ||
      !ReadText(file, e.content, head.contentBytes)) {
    failed = true;
    return false;
  }
  return true;
}

bool EntrySpool::Merge(const std::vector<std::FILE*>& runs,
                       const std::function<void(const Keyed&)>& visit) {
  bool failed = false;
  std::vector<Keyed> heads(runs.size());
  // priority_queue puts the greatest element on top, so the comparison is reversed to pop the
  // earliest head first.
  const auto later = [&](std::size_t a, std::size_t b) { return Before(heads[b], heads[a]); };
  std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(later)> next(later);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // Rewinding lets the same runs be merged again on every ForEach.
    std::rewind(runs[i]);
    if (Read(runs[i], heads[i], failed)) next.push(i);
  }
  while (!next.empty() && !failed) {
    const std::size_t i = next.top();
    next.pop();
    visit(heads[i]);
    // Each run's next entry replaces the head just visited, so each run keeps at most one entry in
    // memory.
    if (Read(runs[i], heads[i], failed)) next.push(i);
  }
  return !failed;
}

bool EntrySpool::ForEach(const std::function<void(const CountedEntry&)>& visit) const {
  if (failed_) return false;
  if (runs_.empty()) {
    for (const Keyed& keyed : held_) visit(keyed.entry);
    return true;
  }
  std::vector<std::FILE*> files;
  for (const ScratchFile& run : runs_) files.push_back(run.get());
  // A read failure sticks in the mutable failed_, so later ForEach calls return false at once.
  if (!Merge(files, [&](const Keyed& keyed) { visit(keyed.entry); })) failed_ = true;
  return !failed_;
}

}  // namespace tallyer
