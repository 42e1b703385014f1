#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/group.h"
#include "data/text_numbers.h"

namespace tallyer {

// Which listed member a record's key names: the member of the record before
// is tried first, as a member's records mostly come together; then the keys
// are looked up in a table. A key listed twice names its first member.
class MemberKeys {
 public:
  static constexpr std::uint32_t kNobody = UINT32_MAX;

  // The members must outlive this.
  explicit MemberKeys(const std::vector<const CMember*>& listed);
  // The place of the key's member in `listed`, or kNobody.
  std::uint32_t Of(std::string_view key) {
    const TextPrint print = TextPrint::Of(key);
    if (print == lastPrint_ && lastKey_.data() != nullptr && (print.Whole() || key == lastKey_))
      return last_;
    const std::uint32_t number = keys_.Find(print, key);
    if (number == TextNumbers::kAbsent) {
      lastKey_ = {};
      return last_ = kNobody;
    }
    lastKey_ = keys_.Text(number);
    lastPrint_ = print;
    return last_ = places_[number];
  }

 private:
  TextNumbers keys_;
  std::vector<std::uint32_t> places_;  // by key number: the first member with that key
  std::string_view lastKey_;           // the last key found, held by its member
  TextPrint lastPrint_;
  std::uint32_t last_ = kNobody;
};

}  // namespace tallyer
