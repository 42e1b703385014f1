/*
 * Numbers the listed members' keys, keeping for each newly numbered key the place of the first
 * member that carries it.
 */
#include "tally/member_keys.h"

namespace tallyer {

MemberKeys::MemberKeys(const std::vector<const CMember*>& listed) {
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const std::uint32_t number = keys_.Add(listed[i]->key);
    if (number == places_.size()) places_.push_back(static_cast<std::uint32_t>(i));
  }
}

}  // namespace tallyer
