#include "tally/period_comparison.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tallyer {
namespace {

// What makes rows the same row: the content in mode 4, the colour before.
std::string_view ContentKey(const TallyRow& row) { return row.content; }

// The rows of `second` lined up with `current`'s; the keys only `second` has
// follow in the order they come in `order`, rows of `second`. A key a list
// holds twice (a colour the type table names twice) lines up occurrence by
// occurrence, so the figures are counted once, where the run counts them.
template <typename Key, typename KeyOf>
std::vector<TallyRow> LineUp(const std::vector<TallyRow>& current,
                             const std::vector<TallyRow>& second,
                             const std::vector<const TallyRow*>& order, KeyOf keyOf) {
  struct Occurrences {
    std::vector<const TallyRow*> rows;
    std::size_t used = 0;
  };
  std::unordered_map<Key, Occurrences> byKey;
  for (const TallyRow& row : second) byKey[keyOf(row)].rows.push_back(&row);
  std::vector<TallyRow> rows;
  rows.reserve(current.size());
  std::unordered_set<Key> listed;
  for (const TallyRow& row : current) {
    TallyRow& lined = rows.emplace_back(row);
    lined.figures = {};
    listed.insert(keyOf(row));
    const auto it = byKey.find(keyOf(row));
    if (it == byKey.end() || it->second.used == it->second.rows.size()) continue;
    lined.figures = it->second.rows[it->second.used++]->figures;
  }
  for (const TallyRow* row : order) {
    const auto it = byKey.find(keyOf(*row));
    if (it != byKey.end() && listed.insert(it->first).second) rows.push_back(*it->second.rows[0]);
  }
  return rows;
}

std::vector<TallyRow> LineUpRows(const std::vector<TallyRow>& current,
                                 const std::vector<TallyRow>& second,
                                 const std::vector<const TallyRow*>& order, int mode) {
  if (mode == kModeContent) return LineUp<std::string_view>(current, second, order, ContentKey);
  return LineUp<std::uint32_t>(current, second, order,
                               [](const TallyRow& row) { return row.color; });
}

std::vector<const TallyRow*> InOrder(const std::vector<TallyRow>& rows) {
  std::vector<const TallyRow*> order;
  order.reserve(rows.size());
  for (const TallyRow& row : rows) order.push_back(&row);
  return order;
}

}  // namespace

TallyComparison CompareWith(const TallyResult& current, const TallyResult& second) {
  const int mode = current.settings.mode;
  TallyComparison comparison;
  comparison.from = second.settings.firstDate;
  comparison.to = second.settings.lastDate;
  comparison.members.reserve(current.members.size());
  for (std::size_t i = 0; i < current.members.size(); ++i) {
    MemberComparison& member = comparison.members.emplace_back();
    // Both runs list the same members of the same group, in the same order.
    if (i >= second.members.size()) continue;
    member.figures = second.members[i].figures;
    const std::vector<TallyRow>& rows = second.members[i].rows;
    if (mode != kModeTotal)
      member.rows = LineUpRows(current.members[i].rows, rows, InOrder(rows), mode);
  }
  comparison.totals = second.totals;
  if (mode == kModeTotal) return comparison;
  // The team's keys come as the members' do, walking each member's rows.
  std::vector<const TallyRow*> order;
  for (const MemberTally& member : second.members) {
    for (const TallyRow& row : member.rows) order.push_back(&row);
  }
  comparison.teamRows = LineUpRows(current.teamRows, second.teamRows, order, mode);
  return comparison;
}

}  // namespace tallyer
