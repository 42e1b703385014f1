// Overlap-free minutes summed month by month must equal those of the whole
// period at once when a month's file holds schedules of another month's day:
// before that day's month is added (kept aside) or after it (read again).
#include "tally/tally_accumulator.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "scheduler_files/archive_writer.h"
#include "support/whole_period.h"

namespace tallyer {
namespace {

using testing::At;

// One schedule to create: the index of the month file it is placed in, then its start and end for
// At. The file index is chosen apart from the dates, so a record can sit in another month's file.
struct Stored {
  int file;  // 0 January, 1 February, 2 March 2005
  const char* from;
  const char* to;
};

// A named scenario with its schedules and the months MonthsToRevisit must return, in the order it
// returns them.
struct Case {
  const char* name;
  std::vector<Stored> records;
  std::vector<int> revisited;  // the months read again, as file numbers
};

// The first instant of each month, indexed by file number and passed with that file's sums to
// AddMonth and Revisit.
const DateTime kMonths[] = {At("2005-01-01 00:00"), At("2005-02-01 00:00"), At("2005-03-01 00:00")};

class TallyAccumulatorTest : public ::testing::TestWithParam<Case> {
 protected:
  // The tally counts overlap-free totals with a daily breakdown over January to March 2005. Each
  // schedule is put into its own file's result and also into all_, so the month-by-month path and
  // the whole-period path see the same schedules.
  TallyAccumulatorTest() {
    member_.key = "tanaka";
    settings_.mode = kModeTotal;
    settings_.noOverlap = true;
    settings_.breakdownUnit = PeriodUnit::kDay;
    settings_.firstDate = kMonths[0];
    settings_.lastDate = At("2005-03-31 00:00");
    for (const Stored& r : GetParam().records) {
      // emplace_back on a deque keeps earlier elements where they are, so the pointers already
      // pushed into files_ and all_ stay valid.
      CSchedule& s = storage_.emplace_back();
      s.start = At(r.from);
      s.end = At(r.to);
      files_[r.file].schedules.push_back(&s);
      all_.schedules.push_back(&s);
    }
  }

  TallyAccumulator Make() const { return TallyAccumulator(settings_, nullptr, {&member_}); }
  // Summarises one file's schedules with the accumulator that is being fed, so the result can
  // depend on the months it has already been given.
  MonthSums Sum(const TallyAccumulator& sums, int file) const {
    MonthSums part;
    sums.Summarise({files_[file]}, part);
    return part;
  }

  CMember member_;
  TallySettings settings_;
  std::deque<CSchedule> storage_;
  // One result per month file, indexed by file number, all for the one member.
  MemberResult files_[3] = {{&member_, {}}, {&member_, {}}, {&member_, {}}};
  MemberResult all_{&member_, {}};
};

// The expected figures come from a single pass over all_. The streamed tally adds the months in
// calendar order, then revisits whatever months it asks for, and only then finishes.
TEST_P(TallyAccumulatorTest, MonthByMonthEqualsThePeriodAtOnce) {
  const TallyResult expected = testing::SumAtOnce({all_}, settings_, nullptr, "", DateTime{});

  TallyAccumulator streamed = Make();
  for (int file = 0; file < 3; ++file) streamed.AddMonth(Sum(streamed, file), kMonths[file]);
  std::vector<int> revisited;
  for (const DateTime& month : streamed.MonthsToRevisit()) {
    // Every month here lies in 2005 from January to March, so month minus one gives back the file
    // number, e.g. March gives 3 - 1 = 2.
    const int file = month.Parts().month - 1;
    revisited.push_back(file);
    streamed.Revisit(Sum(streamed, file), month);
  }
  const TallyResult result = streamed.Finish("", DateTime{});

  EXPECT_EQ(revisited, GetParam().revisited);
  ASSERT_EQ(result.members.size(), 1u);
  EXPECT_EQ(result.members[0].figures.count, expected.members[0].figures.count);
  EXPECT_EQ(result.members[0].figures.minutes, expected.members[0].figures.minutes);
  ASSERT_TRUE(result.breakdown && expected.breakdown);
  const auto& cells = result.breakdown->memberCells[0];
  const auto& wanted = expected.breakdown->memberCells[0];
  ASSERT_EQ(cells.size(), wanted.size());
  // Compares each day's cell, and prints the period label when a check fails.
  for (std::size_t day = 0; day < cells.size(); ++day) {
    EXPECT_EQ(cells[day].minutes, wanted[day].minutes) << result.breakdown->periods[day].label;
    EXPECT_EQ(cells[day].count, wanted[day].count) << result.breakdown->periods[day].label;
  }
}

// HomeOnly has no strays. In EarlierFileHoldsALaterDay, the January file holds a February day
// before February is added, so it is kept aside and nothing is revisited. In
// LaterFileHoldsAnEarlierDay, March brings a February day after February is done, so February (1)
// is read again. BothOnOneDay covers both on 10 February; its overlap-free union runs 08:00 to
// 13:00, which is 300 minutes. In LateDayWithoutHomeSchedules, January is revisited although its
// own file holds nothing; the union is 09:00 to 11:00, 120 minutes.
INSTANTIATE_TEST_SUITE_P(Strays, TallyAccumulatorTest,
                         ::testing::Values(Case{"HomeOnly",
                                                {{0, "2005-01-10 09:00", "2005-01-10 11:00"},
                                                 {1, "2005-02-10 10:00", "2005-02-10 12:00"}},
                                                {}},
                                           Case{"EarlierFileHoldsALaterDay",
                                                {{0, "2005-02-10 09:00", "2005-02-10 11:00"},
                                                 {1, "2005-02-10 10:00", "2005-02-10 12:00"}},
                                                {}},
                                           Case{"LaterFileHoldsAnEarlierDay",
                                                {{1, "2005-02-10 10:00", "2005-02-10 12:00"},
                                                 {2, "2005-02-10 09:00", "2005-02-10 11:00"}},
                                                {1}},
                                           Case{"BothOnOneDay",
                                                {{0, "2005-02-10 08:00", "2005-02-10 10:30"},
                                                 {1, "2005-02-10 10:00", "2005-02-10 12:00"},
                                                 {2, "2005-02-10 11:00", "2005-02-10 13:00"},
                                                 {2, "2005-02-10 11:30", "2005-02-10 12:30"}},
                                                {1}},
                                           Case{"LateDayWithoutHomeSchedules",
                                                {{2, "2005-01-20 09:00", "2005-01-20 10:00"},
                                                 {2, "2005-01-20 09:30", "2005-01-20 10:30"},
                                                 {1, "2005-01-20 10:15", "2005-01-20 11:00"}},
                                                {0}}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // The case name becomes the suffix of the test name.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tallyer
