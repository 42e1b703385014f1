#include "tally/tally_context.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "tally/month_filter.h"
#include "tally/period_loader.h"
#include "tally/schedule_filters.h"

namespace tallyer {

TallyContext::TallyContext() : monthFile(texts) {
  monthFile.SetGroup(&group);
  group.SetMonthFile(&monthFile);
}

void TallyContext::ClearRun() {
  memberResults.clear();
  schedules.clear();
  schedules.shrink_to_fit();
  monthFile.Clear();
  texts.Clear();  // only after every record that points into it is gone
  workerTexts.clear();
}

std::vector<Problem> TallyContext::LoadPeriod(const DateTime& firstDate, const DateTime& lastDate) {
  std::vector<Problem> problems;
  PeriodLoader loader(*this, firstDate, lastDate);
  while (!loader.Done()) {
    loader.ReadMonth();
    if (auto problem = loader.ResolveMonth()) problems.push_back(std::move(*problem));
    loader.TakeMonth();
  }
  return problems;
}

std::vector<const CMember*> TallyContext::ListedMembers(
    const std::vector<std::string>& selectedKeys, bool everyone) const {
  std::vector<const CMember*> listed;
  const std::unordered_set<std::string_view> selected(selectedKeys.begin(), selectedKeys.end());
  for (const CMember& member : group.Members()) {
    if (!member.IsVisible()) continue;
    if (!everyone && !selected.contains(member.key)) continue;
    listed.push_back(&member);
  }
  return listed;
}

void TallyContext::BuildMemberResults(const std::vector<std::string>& selectedKeys, bool everyone) {
  SplitByMember(schedules, ListedMembers(selectedKeys, everyone), memberResults);
}

void TallyContext::KeepPeriod(const DateTime& firstDate, const DateTime& lastDate) {
  tallyer::KeepPeriod(schedules, firstDate, lastDate);
}

void TallyContext::KeepContent(const std::string& contentText, bool exactMatch,
                               bool ignoreCaseWidth) {
  tallyer::KeepContent(schedules, contentText, exactMatch, ignoreCaseWidth);
}

void TallyContext::ClipToBand(const DateTime& bandStart, const DateTime& bandEnd) {
  tallyer::ClipToBand(schedules, bandStart, bandEnd);
}

void TallyContext::DropTentative() { tallyer::DropTentative(schedules); }

}  // namespace tallyer
