// Whatever the filters, what a run counted and what it left out add up to the
// listed members' countable schedules of the period: in number, and in
// minutes before any clipping (the band's cut and the overlap counted once
// included). Random months and random filters, from fixed seeds.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/schedule_builders.h"
#include "tally/member_result.h"
#include "tally/month_filter.h"
#include "tally/schedule_filters.h"
#include "tally/tally_accumulator.h"
#include "tally/type_choice.h"

namespace tallyer {
namespace {

using testing::J;

// Besides a plain text, the texts include one containing it, a half-width form and an empty text.
// These let substring, exact and folded matching disagree.
const char* const kTexts[] = {"会議", "定例会議", "ｶｲｷﾞ", "打合せ", "", "外出"};
const std::uint32_t kColours[] = {0x0000FF, 0xFF0000, 0x008000, 0x123456};

template <typename T, std::size_t N>
const T& Pick(std::mt19937& random, const T (&items)[N]) {
  // Each item is equally likely.
  return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

bool Chance(std::mt19937& random, int percent) {
  return std::uniform_int_distribution<int>(0, 99)(random) < percent;
}

TEST(LeftOutIdentity, CountedAndLeftOutAddUpForRandomRuns) {
  // Fixed seeds make every failure reproducible; each check prints its seed.
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 random(seed);
    TallySettings s;
    // The period's ends carry times of day, 12:00 and 08:00.
    s.firstDate = DateTime::FromParts(2005, 6, 5, 12, 0);
    s.lastDate = DateTime::FromParts(2005, 6, 25, 8, 0);
    // The mode is drawn from the values kModeTotal through kModeContent.
    s.mode = std::uniform_int_distribution<int>(kModeTotal, kModeContent)(random);
    s.noOverlap = Chance(random, 50);
    s.noTentative = Chance(random, 40);
    s.exactMatch = Chance(random, 30);
    s.ignoreCaseWidth = Chance(random, 30);
    if ((s.contentOnly = Chance(random, 40))) {
      s.contentText = J(Pick(random, kTexts));
      if (Chance(random, 50)) s.moreContentTexts.push_back(J(Pick(random, kTexts)));
    }
    if (Chance(random, 40)) s.excludeContentTexts.push_back(J(Pick(random, kTexts)));
    if ((s.bandOnly = Chance(random, 50))) {
      const int from = std::uniform_int_distribution<int>(0, 1439)(random);
      // to is never before from, so the band never wraps past midnight.
      const int to = std::uniform_int_distribution<int>(from, 1439)(random);
      s.bandStart = DateTime::FromParts(2000, 1, 1, from / 60, from % 60);
      s.bandEnd = DateTime::FromParts(2000, 1, 1, to / 60, to % 60);
    }
    if (Chance(random, 40)) s.onlyColours.push_back(Pick(random, kColours));
    if (Chance(random, 40)) s.excludeColours.push_back(Pick(random, kColours));
    MonthFilter filter{&s, {}};
    // With no type table, only the listed colours enter the choice.
    filter.colours = ResolveColourChoice(s, nullptr);

    CMember first, second;
    first.key = "k1";
    second.key = "k2";
    filter.listed = {&first, &second};
    TallyAccumulator sums(s, nullptr, filter.listed);
    // The filter reports each month's figures to sums through summer.
    filter.summer = &sums;

    TextPool texts;
    std::vector<CSchedule> records;
    for (int i = 0; i < 40; ++i) {
      CSchedule& r = records.emplace_back();
      const int day = std::uniform_int_distribution<int>(1, 30)(random);
      const int minute = std::uniform_int_distribution<int>(0, 1439)(random);
      // Lengths go up to 1700 minutes, so spans crossing midnight and longer than a day both
      // occur.
      const int length = std::uniform_int_distribution<int>(0, 1700)(random);
      r.start = DateTime::FromParts(2005, 6, day, minute / 60, minute % 60);
      r.end = DateTime{r.start.value + length / 1440.0, DateTime::kValid};
      // k3 and the empty key are not listed, so their schedules must stay out of both sides of the
      // identity.
      r.memberKey = texts.Intern(Pick(random, {"k1", "k2", "k3", ""}));
      r.content = texts.Intern(J(Pick(random, kTexts)));
      r.color = Pick(random, kColours);
      if (Chance(random, 20)) r.kindFlags |= CSchedule::kTentative;
      r.superseded = Chance(random, 10);
    }
    // The listed members' countable schedules of the period, before any step.
    std::vector<CSchedule> countable = records;
    KeepPeriod(countable, s.firstDate, s.lastDate);
    long long count = 0, minutes = 0;
    for (const CSchedule& r : countable) {
      if (r.memberKey == "k1" || r.memberKey == "k2") {
        ++count;
        // Each schedule counts at its full worth, before any band clipping or overlap merging.
        minutes += ScheduleMinutes(r);
      }
    }

    std::vector<MemberResult> results;
    MonthSums part;
    filter.Apply(records, results, part);
    sums.AddMonth(part, s.firstDate);
    const TallyResult result = sums.Finish("", DateTime{});

    // leftOut is reported exactly when some option can drop a schedule, or when the overlap-free
    // total can cut minutes.
    EXPECT_EQ(result.leftOut.has_value(), HasContentLists(s) || HasColourOptions(s) || s.bandOnly ||
                                              s.noTentative ||
                                              (s.mode == kModeTotal && s.noOverlap))
        << seed;
    const LeftOut out = result.leftOut.value_or(LeftOut{});
    long long countedCount = result.totals.count, countedMinutes = result.totals.minutes;
    // A step that did not run is an empty optional and adds nothing.
    for (const auto& step : {out.content, out.colour, out.band, out.tentative}) {
      countedCount += step ? step->count : 0;
      countedMinutes += step ? step->minutes : 0;
    }
    // The band's cut and the overlap counted once take minutes without dropping any schedule, so
    // they are added back to the minutes only.
    countedMinutes += out.bandTrimmed.value_or(0) + out.overlap.value_or(0);
    EXPECT_EQ(countedCount, count) << seed;
    EXPECT_EQ(countedMinutes, minutes) << seed;
    EXPECT_EQ(out.overlap.has_value(), s.mode == kModeTotal && s.noOverlap) << seed;
    EXPECT_EQ(out.bandTrimmed.has_value(), s.bandOnly) << seed;
  }
}

}  // namespace
}  // namespace tallyer
