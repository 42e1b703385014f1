#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace tallyer {

// Where a key's part lies in a member's month, found by its lookup value (a
// colour, a pooled text's address, a unit): the last one first, as
// neighbouring records often share it, then in a small open-addressed table
// that is emptied member after member without freeing anything.
template <typename Lookup>
class PartIndex {
 public:
  void Clear() {
    for (const std::uint32_t slot : used_) index_[slot] = kNone;
    used_.clear();
    last_ = kNone;
  }
  // The index of the part of `lookup`, appended (with `key`) when new.
  template <typename Parts, typename Key>
  std::size_t Find(Lookup lookup, Parts& parts, const Key& key) {
    if (last_ != kNone && lastLookup_ == lookup) return last_;
    if ((used_.size() + 1) * 2 > index_.size()) Grow();
    std::size_t slot = Slot(lookup);
    while (index_[slot] != kNone && lookups_[slot] != lookup)
      slot = (slot + 1) & (index_.size() - 1);
    if (index_[slot] == kNone) {
      index_[slot] = static_cast<std::uint32_t>(parts.size());
      lookups_[slot] = lookup;
      used_.push_back(static_cast<std::uint32_t>(slot));
      parts.push_back({key, {}});
    }
    last_ = index_[slot];
    lastLookup_ = lookup;
    return last_;
  }
  template <typename Parts>
  std::size_t Find(Lookup lookup, Parts& parts) {
    return Find(lookup, parts, lookup);
  }

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  std::size_t Slot(Lookup lookup) const {
    std::uint64_t v = 0;
    if constexpr (std::is_pointer_v<Lookup>) {
      v = reinterpret_cast<std::uintptr_t>(lookup);
    } else {
      v = static_cast<std::uint64_t>(lookup);
    }
    return static_cast<std::size_t>((v * 0x9E3779B97F4A7C15u) >> 32) & (index_.size() - 1);
  }
  void Grow() {
    std::vector<std::uint32_t> index = std::move(index_);
    std::vector<Lookup> lookups = std::move(lookups_);
    index_.assign(index.empty() ? 64 : index.size() * 2, kNone);
    lookups_.assign(index_.size(), Lookup{});
    used_.clear();
    for (std::size_t i = 0; i < index.size(); ++i) {
      if (index[i] == kNone) continue;
      std::size_t slot = Slot(lookups[i]);
      while (index_[slot] != kNone) slot = (slot + 1) & (index_.size() - 1);
      index_[slot] = index[i];
      lookups_[slot] = lookups[i];
      used_.push_back(static_cast<std::uint32_t>(slot));
    }
  }

  std::vector<std::uint32_t> index_;  // a part's index, kNone for a free slot
  std::vector<Lookup> lookups_;
  std::vector<std::uint32_t> used_;  // the slots taken, for Clear
  std::uint32_t last_ = kNone;
  Lookup lastLookup_{};
};

}  // namespace tallyer
