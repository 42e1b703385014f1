#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/pooled_text.h"

namespace tallyer {

class CTypeColors;

// One member's time broken down by a key, in report order.
template <typename Key>
struct Buckets {
  std::vector<Key> keys;
  std::vector<long long> minutes;
  std::vector<int> counts;
  int Size() const { return static_cast<int>(keys.size()); }
};

// A member's running totals per colour, added schedule by schedule.
class ColorTally {
 public:
  void Add(std::uint32_t color, long long minutes, int count = 1);
  // With a type table its colours first, in table order (duplicates too),
  // then the other colours ascending; without one all colours ascending.
  Buckets<std::uint32_t> Ordered(const CTypeColors* types) const;

 private:
  struct Total {
    std::uint32_t color;
    long long minutes = 0;
    int count = 0;
  };
  std::vector<Total> totals_;  // in order of first occurrence
  std::unordered_map<std::uint32_t, std::size_t> indexOf_;
  std::size_t last_ = 0;
};

// Numbers each distinct content text once, in order of first sight, keeping
// a copy of it (the text given may go with its month).
class ContentIds {
 public:
  std::uint32_t Of(PooledText content);
  const std::string& Text(std::uint32_t id) const { return texts_[id]; }
  std::size_t Size() const { return texts_.size(); }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<std::string> texts_;
  std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> idOf_;
};

// A member's running totals per content (numbered by a ContentIds shared by
// the members), in order of first occurrence.
class ContentTally {
 public:
  // Inline, as the run's thread adds every member's month's contents.
  void Add(std::uint32_t id, long long minutes, int count = 1) {
    std::uint32_t& index = IndexOf(id);
    if (index == kNone) {
      index = static_cast<std::uint32_t>(rows_.size());
      rows_.push_back({id, 0, 0});
    }
    Row& row = rows_[index];
    row.minutes += minutes;
    row.count += count;
  }
  // A member's rows are cold whenever its next month comes. Asking for the
  // memory of a month's Adds in two steps, each some time before the next
  // (its place in the table, then its row, which the place tells), overlaps
  // the misses instead of taking them one after the other.
  void PrefetchPlace(std::uint32_t id) const {
#if defined(__GNUC__) || defined(__clang__)
    if (id < tabled_.size()) __builtin_prefetch(&tabled_[id]);
#else
    (void)id;
#endif
  }
  void PrefetchRow(std::uint32_t id) const {
#if defined(__GNUC__) || defined(__clang__)
    if (id < tabled_.size() && tabled_[id] != kNone) __builtin_prefetch(&rows_[tabled_[id]]);
#else
    (void)id;
#endif
  }
  Buckets<std::string> Ordered(const ContentIds& ids) const;
  // Calls visit(id, minutes, count) for every content, in report order,
  // without copying its text.
  template <typename Visitor>
  void Visit(Visitor&& visit) const {
    for (const Row& row : rows_) visit(row.id, row.minutes, row.count);
  }
  std::size_t Size() const { return rows_.size(); }

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  // The first contents are looked up in a table (a few kilobytes a member);
  // only damaged files number more, which a hash answers.
  static constexpr std::uint32_t kTabled = 4096;
  std::uint32_t& IndexOf(std::uint32_t id) {
    if (id >= kTabled) return hashed_.try_emplace(id, kNone).first->second;
    if (id >= tabled_.size()) tabled_.resize(id + 1, kNone);
    return tabled_[id];
  }

  // One row in one place: three arrays would cost three misses instead of one.
  struct Row {
    std::uint32_t id;
    int count;
    long long minutes;
  };
  std::vector<Row> rows_;              // in order of first occurrence
  std::vector<std::uint32_t> tabled_;  // by id, kNone when not seen
  std::unordered_map<std::uint32_t, std::uint32_t> hashed_;
};

}  // namespace tallyer
