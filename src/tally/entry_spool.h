#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "data/scratch_file.h"
#include "tally/counted_entry.h"

namespace tallyer {

// The counted schedules of a run, in the order the outputs list them:
// members in report order, then by counted start, then in the order they
// were added. A run's entries grow with its period, so beyond a memory
// budget they go to scratch files, sorted a part at a time and merged when
// read:
//
//   EntrySpool spool;
//   spool.Add(entry) ...;   // in the order the records were read
//   spool.Finish();
//   spool.ForEach([](const CountedEntry& e) { ... });
class EntrySpool {
 public:
  static constexpr std::size_t kMemoryBudget = 8u << 20;
  // The most scratch files merged at once; more are merged in passes first.
  static constexpr std::size_t kMostMerged = 16;

  explicit EntrySpool(std::size_t memoryBudget = kMemoryBudget,
                      std::size_t mostMerged = kMostMerged);
  EntrySpool(const EntrySpool&) = delete;
  EntrySpool& operator=(const EntrySpool&) = delete;

  void Add(CountedEntry entry);
  // Ends the adding: entries are read only after it.
  void Finish();

  std::uint64_t Count() const { return count_; }
  // Whether a scratch file could not be made, written or read back: the
  // entries are then incomplete and must not be written out.
  bool Failed() const { return failed_; }

  // Hands every entry to `visit` in order; false when they could not all be
  // read back. One reader at a time.
  bool ForEach(const std::function<void(const CountedEntry&)>& visit) const;

 private:
  struct Keyed {
    CountedEntry entry;
    std::uint64_t order = 0;
  };
  static bool Before(const Keyed& a, const Keyed& b);
  static bool Write(std::FILE* file, const Keyed& keyed);
  // False at the end of the file or when it cannot be read (`failed` set).
  static bool Read(std::FILE* file, Keyed& keyed, bool& failed);

  // Sorts the entries held in memory and writes them to a scratch file of their own.
  void Spill();
  // Merges `runs` (rewound) into `visit`, in order; false on a read failure.
  static bool Merge(const std::vector<std::FILE*>& runs,
                    const std::function<void(const Keyed&)>& visit);
  void MergeDown();

  std::size_t memoryBudget_;
  std::size_t mostMerged_;
  std::vector<Keyed> held_;
  std::size_t heldBytes_ = 0;
  std::vector<ScratchFile> runs_;
  std::uint64_t count_ = 0;
  mutable bool failed_ = false;
};

}  // namespace tallyer
