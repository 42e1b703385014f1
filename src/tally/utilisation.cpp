/*
 * Derives the minutes available for work from a tally result's capacity and turns scheduled
 * minutes into shares of them. Each member figure is working days times minutes per day (over the
 * period, the compared period or one unit), and each team figure multiplies it by the count of
 * members in the result.
 */
#include "tally/utilisation.h"

namespace tallyer {
namespace {

long long Listed(const TallyResult& result) {
  return static_cast<long long>(result.members.size());
}

}  // namespace

std::optional<double> Utilisation(long long minutes, long long available) {
  // Zero or negative available time gives no share, never a division by zero.
  if (available <= 0) return std::nullopt;
  return static_cast<double>(minutes) / static_cast<double>(available);
}

long long MemberAvailableMinutes(const TallyResult& result) {
  return result.capacity ? result.capacity->AvailableMinutes() : 0;
}

long long TeamAvailableMinutes(const TallyResult& result) {
  return MemberAvailableMinutes(result) * Listed(result);
}

long long ComparedMemberAvailableMinutes(const TallyResult& result) {
  if (!result.capacity || !result.comparison) return 0;
  return result.comparison->workingDays * result.capacity->minutesPerDay;
}

long long ComparedTeamAvailableMinutes(const TallyResult& result) {
  return ComparedMemberAvailableMinutes(result) * Listed(result);
}

long long MemberUnitAvailableMinutes(const TallyResult& result, std::size_t unit) {
  if (!result.capacity || unit >= result.capacity->unitWorkingDays.size()) return 0;
  return result.capacity->unitWorkingDays[unit] * result.capacity->minutesPerDay;
}

long long TeamUnitAvailableMinutes(const TallyResult& result, std::size_t unit) {
  return MemberUnitAvailableMinutes(result, unit) * Listed(result);
}

}  // namespace tallyer
