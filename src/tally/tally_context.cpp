/*
 * Chooses a run's listed members from the group, keeping group order and skipping hidden members.
 */
#include "tally/tally_context.h"

#include <string_view>
#include <unordered_set>

namespace tallyer {

std::vector<const CMember*> TallyContext::ListedMembers(
    const std::vector<std::string>& selectedKeys, bool everyone) const {
  std::vector<const CMember*> listed;
  // Views into selectedKeys; a key given twice counts once, and selection order never changes the
  // output.
  const std::unordered_set<std::string_view> selected(selectedKeys.begin(), selectedKeys.end());
  for (const CMember& member : group.Members()) {
    if (!member.IsVisible()) continue;
    if (!everyone && !selected.contains(member.key)) continue;
    listed.push_back(&member);
  }
  return listed;
}

}  // namespace tallyer
