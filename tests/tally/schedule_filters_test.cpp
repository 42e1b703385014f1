/*
 * Exercises the filters that trim one month's records in place: by start day, by content, by a
 * daily time band and by the tentative flag. It also covers the split of records into per-member
 * results, together with the numbering of their contents. A fixture builds CSchedule records whose
 * texts are interned in its own pool, applies a filter and reads the survivors back as
 * day-and-time spans or as contents. Each test can then state the whole surviving list, in order.
 * The member tests read a group file first, because listing members needs it.
 */
#include "tally/schedule_filters.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "data/cp932.h"
#include "run/diagnostic_log.h"
#include "scheduler_files/archive_writer.h"
#include "scheduler_files/temp_dir.h"
#include "support/recording_ui.h"
#include "support/schedule_builders.h"
#include "tally/month_filter.h"
#include "tally/tally_context.h"

namespace tallyer {
namespace {

using testing::At;
using testing::GroupFileBuilder;
using testing::J;

class ScheduleFiltersTest : public ::testing::Test {
 protected:
  // A schedule of the month, texts kept in its pool.
  CSchedule& Add(const char* start, const char* end, std::string_view key = "k1",
                 std::string_view content = {}) {
    CSchedule s;
    s.start = At(start);
    s.end = At(end);
    // Interning keeps each record's key and content text in the fixture's pool for as long as the
    // records exist.
    s.memberKey = texts.Intern(key);
    s.content = texts.Intern(content);
    schedules.push_back(s);
    // The reference points into the vector, and the next Add invalidates it, so callers set any
    // extra field within the same expression.
    return schedules.back();
  }

  // Shows day, hour and minute only. Month and seconds are left out, so tests within one month
  // compare times to the minute.
  std::vector<std::string> Spans() const {
    std::vector<std::string> out;
    for (const CSchedule& s : schedules) {
      const CalendarParts a = s.start.Parts(), b = s.end.Parts();
      char text[64];
      std::snprintf(text, sizeof text, "%02d %02d:%02d-%02d %02d:%02d", a.day, a.hour, a.minute,
                    b.day, b.hour, b.minute);
      out.push_back(text);
    }
    return out;
  }

  std::vector<std::string> Contents() const {
    std::vector<std::string> out;
    for (const CSchedule& s : schedules) out.emplace_back(s.content);
    return out;
  }

  void ReadGroup(const GroupFileBuilder& builder) {
    const auto path = dir / "Team.group";
    testing::WriteBytes(path, builder.Build());
    // nullopt means the group file was read without a problem; listing members depends on this.
    ASSERT_EQ(context.group.ReadFile(path), std::nullopt);
  }

  testing::TempDir dir;
  testing::RecordingUi ui;
  DiagnosticLog log{dir / "zanbo.log"};
  TallyContext context;
  // The pool is declared before the records, so it is destroyed after the records that hold its
  // texts.
  TextPool texts;
  std::vector<CSchedule> schedules;  // one month's records
};

TEST_F(ScheduleFiltersTest, KeepPeriodLooksOnlyAtTheStartDay) {
  Add("2005-06-20 23:00", "2005-06-21 07:00");  // starts on the last day: kept whole
  Add("2005-06-09 23:00", "2005-06-10 07:00");  // starts the day before: dropped
  Add("2005-06-10 00:00", "2005-06-10 00:30");
  Add("2005-06-21 00:00", "2005-06-21 00:30");
  Add("2005-06-15 09:00", "2005-06-15 10:00").kindFlags = 2;  // not superseded: counts
  // The period's times of day are ignored and its first and last days count whole. 00:00 on the
  // 10th stays though the period starts at 15:00, and 23:00 on the 20th stays though the period
  // ends at 08:00. Survivors keep their order.
  KeepPeriod(schedules, At("2005-06-10 15:00"), At("2005-06-20 08:00"));
  EXPECT_EQ(Spans(), (std::vector<std::string>{"20 23:00-21 07:00", "10 00:00-10 00:30",
                                               "15 09:00-15 10:00"}));
}

TEST_F(ScheduleFiltersTest, KeepPeriodDropsWhatCannotCount) {
  Add("2005-06-15 09:00", "2005-06-15 10:00").superseded = true;
  Add("2005-06-15 09:00", "2005-06-15 10:00", "");
  Add("2005-06-15 09:00", "2005-06-15 09:00");
  CSchedule& otherStatus = Add("2005-06-15 11:00", "2005-06-15 12:00");
  otherStatus.end = DateTime{otherStatus.start.value, DateTime::kInvalid};  // not equal: kept
  Add("2005-06-15 13:00", "2005-06-15 14:00");
  // The superseded, memberless and zero-length records go. The record whose end differs only in
  // status stays, so two records remain.
  KeepPeriod(schedules, At("2005-06-01"), At("2005-06-30"));
  ASSERT_EQ(schedules.size(), 2u);
  // Order is kept: the status-only record comes first and the 13:00 record second.
  EXPECT_EQ(schedules[1].start, At("2005-06-15 13:00"));
}

TEST_F(ScheduleFiltersTest, KeepPeriodDropsAStartThatNamesNoDay) {
  // A damaged record whose start is no number or infinite belongs to no period.
  Add("2005-06-15 09:00", "2005-06-15 10:00").start.value =
      std::numeric_limits<double>::quiet_NaN();
  Add("2005-06-15 09:00", "2005-06-15 10:00").start.value =
      -std::numeric_limits<double>::infinity();
  Add("2005-06-15 09:00", "2005-06-15 10:00").start.value = std::numeric_limits<double>::infinity();
  Add("2005-06-15 13:00", "2005-06-15 14:00");
  // NaN and both infinities are dropped, which leaves only the ordinary 13:00 record.
  KeepPeriod(schedules, At("2005-06-01"), At("2005-06-30"));
  ASSERT_EQ(schedules.size(), 1u);
  EXPECT_EQ(schedules[0].start, At("2005-06-15 13:00"));
}

// One KeepContent case: the pattern, whether the whole content must equal it, whether case and
// width are folded, the contents given, and those expected to stay, in order.
struct ContentCase {
  const char* name;
  std::string pattern;
  bool exact;
  bool fold;
  std::vector<std::string> contents;
  std::vector<std::string> kept;
};

class KeepContentTest : public ScheduleFiltersTest,
                        public ::testing::WithParamInterface<ContentCase> {};

TEST_P(KeepContentTest, KeepsMatchingContentsInOrder) {
  // Every record shares one time and member key, so only the content decides what stays.
  for (const std::string& c : GetParam().contents)
    Add("2005-06-15 09:00", "2005-06-15 10:00", "k1", c);
  KeepContent(schedules, GetParam().pattern, GetParam().exact, GetParam().fold);
  EXPECT_EQ(Contents(), GetParam().kept);
}

// Folding works on both sides: a full-width pattern keeps half-width contents and the reverse, and
// digits and the colon fold too. A space inside a word still breaks a match. An empty pattern
// keeps every non-empty content when containing, and only the empty content when exact; folded, it
// keeps the full-width space. The backslash is found only where it stands alone, never inside the
// kanji's encoding.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeepContentTest,
    ::testing::Values(
        ContentCase{"contains",
                    J("会議"),
                    false,
                    false,
                    {J("定例会議"), J("会議室予約"), J("会 議")},
                    {J("定例会議"), J("会議室予約")}},
        ContentCase{
            "exact", J("会議"), true, false, {J("定例会議"), J("会議"), J("会議 ")}, {J("会議")}},
        ContentCase{"caseAndWidth",
                    "abc",
                    false,
                    true,
                    {J("ＡＢＣ"), "Abc", "xABCx", "ab c", J("ａｂｃ")},
                    {J("ＡＢＣ"), "Abc", "xABCx", J("ａｂｃ")}},
        ContentCase{"caseAndWidthPatternFolded",
                    J("ＡＢＣ"),
                    true,
                    true,
                    {"abc", "ABC", "abcd"},
                    {"abc", "ABC"}},
        ContentCase{"bytesOnlyWithoutFolding",
                    "abc",
                    false,
                    false,
                    {J("ＡＢＣ"), "Abc", "xabcx"},
                    {"xabcx"}},
        ContentCase{"voicedKana",
                    J("ガ"),
                    false,
                    true,
                    {"\xB6\xDE", J("カ゛"), J("が"), J("カ")},
                    {"\xB6\xDE", J("カ゛")}},
        ContentCase{"digitsAndColon", J("１２：００"), false, true, {"12:00", "1200"}, {"12:00"}},
        ContentCase{"emptyPatternContains", "", false, false, {"a", "", "b"}, {"a", "b"}},
        ContentCase{"emptyPatternExact", "", true, false, {"a", "", "b"}, {""}},
        ContentCase{"emptyPatternFolded", "", false, true, {"", J("　")}, {J("　")}},
        ContentCase{"backslashNotInsideKanji",
                    "\\",
                    false,
                    false,
                    {J("表"), J("表") + "\\"},
                    {J("表") + "\\"}},
        // Contents cut after a lead byte, under all four ways of matching.
        ContentCase{"loneLeadContains",
                    "\x82",
                    false,
                    false,
                    {"\x82", "a\x82", "\x81\x81\x81", "\x82\""},
                    {"\x82", "a\x82", "\x82\""}},
        ContentCase{"loneLeadExact",
                    "\x82",
                    true,
                    false,
                    {"\x82", "a\x82", "\x81\x81\x81", "\x82\""},
                    {"\x82"}},
        ContentCase{"loneLeadFoldedContains",
                    "\x81",
                    false,
                    true,
                    {"\x82", "a\x82", "\x81\x81\x81", "\x82\""},
                    {"\x81\x81\x81"}},
        ContentCase{"loneLeadFoldedExact",
                    "\x81\x81\x81",
                    true,
                    true,
                    {"\x82", "\x81\x81\x81", "=\x81", "\x81\x81"},
                    {"\x81\x81\x81", "=\x81"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Folding is used only for the comparison: the kept record still holds its full-width text.
TEST_F(ScheduleFiltersTest, KeepContentNeverChangesTheStoredContent) {
  const std::string wide = J("ＡＢＣ");
  Add("2005-06-15 09:00", "2005-06-15 10:00", "k1", wide);
  KeepContent(schedules, "abc", false, true);
  EXPECT_EQ(Contents(), (std::vector<std::string>{wide}));
}

// The band here is 09:00 to 18:00. The 40 and 59 seconds and the differing dates of the band
// values are ignored.
TEST_F(ScheduleFiltersTest, ClipToBandKeepsWhatTouchesTheBandOfTheStartDay) {
  Add("2005-06-15 08:00", "2005-06-15 10:00");
  Add("2005-06-15 18:00", "2005-06-15 19:00");  // starts exactly at the band's end
  Add("2005-06-15 18:01", "2005-06-15 19:00");
  Add("2005-06-15 07:00", "2005-06-15 09:00");  // ends exactly at the band's start
  Add("2005-06-15 06:00", "2005-06-15 08:59");
  Add("2005-06-15 17:00", "2005-06-16 02:00");  // across midnight: cut at 18:00
  Add("2005-06-15 23:00", "2005-06-16 10:00");  // the next day's band does not count
  Add("2005-06-15 08:00", "2005-06-17 08:30");
  Add("2005-06-15 10:00", "2005-06-15 11:00");
  // Only the hour and minute of the band's values matter.
  ClipToBand(schedules, At("1999-01-01 09:00:40"), At("2011-11-11 18:00:59"));
  // Traced: 08:00-10:00 becomes 09:00-10:00. A record starting at 18:00, or ending at 09:00,
  // touches the band and stays as a zero-length span. Records starting at 18:01 or ending at 08:59
  // go. 17:00 to 02:00 ends at 18:00. The 23:00 record starts after its own day's band and goes.
  // The two-day record becomes 09:00-18:00.
  EXPECT_EQ(Spans(), (std::vector<std::string>{"15 09:00-15 10:00", "15 18:00-15 18:00",
                                               "15 09:00-15 09:00", "15 17:00-15 18:00",
                                               "15 09:00-15 18:00", "15 10:00-15 11:00"}));
  // The second record starts exactly at the band's end. Its start carries no seconds, though the
  // band value had 59.
  EXPECT_EQ(schedules[1].start.Parts().second, 0);
}

TEST_F(ScheduleFiltersTest, ClipToBandGivesDatesThatNameNoDayNoMinutes) {
  // Only reached by callers that skip KeepPeriod; whatever they pass, nothing
  // converts out of range and no such schedule gains minutes from the band.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each value is put on the start of one record and on the end of another. The values are
  // non-numbers, infinities, and numbers far outside the calendar.
  for (double v : {nan, inf, -inf, 1e300, -1e300, 9.3e18, -9.3e18, 2958466.375, -657435.375}) {
    schedules.clear();
    Add("2005-06-15 08:00", "2005-06-15 10:00", "start").start.value = v;
    Add("2005-06-15 08:00", "2005-06-15 10:00", "end").end.value =
        v;  // may be clipped to the band's end
    ClipToBand(schedules, At("2000-01-01 09:00"), At("2000-01-01 18:00"));
    for (const CSchedule& s : schedules) {
      // Only the record with the damaged start is checked: if the filter keeps it, it must count 0
      // minutes.
      if (s.memberKey == "start") {
        EXPECT_EQ(ScheduleMinutes(s), 0) << v;
      }
    }
  }
}

// The band's edges are the start day's date at the band's hour and minute,
// to the bit: before day 0 (negative values, whose fraction counts the other
// way), on either side of it, and next to the ends of the calendar (whose
// last and first days have no time of day but midnight).
struct BandDayCase {
  // The calendar date on which both the band edges and the record are built.
  int year, month, day;
};

class ClipToBandDays : public ::testing::TestWithParam<BandDayCase> {};

// Each record runs to 23:59:59 of its day, so its end is always clipped to the band's end.
TEST_P(ClipToBandDays, EdgesAreTheStartDaysTimesExactly) {
  const BandDayCase& c = GetParam();
  const DateTime bandFrom = DateTime::FromParts(c.year, c.month, c.day, 9, 15);
  const DateTime bandTo = DateTime::FromParts(c.year, c.month, c.day, 18, 45);
  // A 06:30 start lies before the 09:15 band start and is moved to it; a 12:30 start is left as it
  // was.
  for (const int startHour : {6, 12}) {
    std::vector<CSchedule> schedules(1);
    schedules[0].start = DateTime::FromParts(c.year, c.month, c.day, startHour, 30, 10);
    schedules[0].end = DateTime::FromParts(c.year, c.month, c.day, 23, 59, 59);
    const DateTime start = schedules[0].start;
    // The band values carry seconds and the year 2000. The expected edges are built on the
    // record's own day without seconds, so any stray fraction would fail the exact comparison of
    // doubles.
    ClipToBand(schedules, At("2000-01-01 09:15:30"), At("2000-01-01 18:45:59"));
    ASSERT_EQ(schedules.size(), 1u) << startHour;
    EXPECT_EQ(schedules[0].start.value, startHour < 9 ? bandFrom.value : start.value) << startHour;
    EXPECT_EQ(schedules[0].end.value, bandTo.value) << startHour;
    EXPECT_TRUE(schedules[0].end.IsValid());
  }
}

INSTANTIATE_TEST_SUITE_P(AcrossTheCalendar, ClipToBandDays,
                         ::testing::Values(BandDayCase{100, 1, 2}, BandDayCase{1800, 6, 15},
                                           BandDayCase{1899, 12, 29}, BandDayCase{1899, 12, 30},
                                           BandDayCase{1899, 12, 31}, BandDayCase{2016, 2, 29},
                                           BandDayCase{9999, 12, 30}));

TEST_F(ScheduleFiltersTest, ClipToBandWithAnEdgeWithoutTimeKeepsNothingOrTheInvalidEdge) {
  // An edge that names no time is the invalid date-time (value 0, day 0 at
  // 00:00), as building it from missing parts gives.
  const DateTime none{0.0, DateTime::kInvalid};
  Add("2005-06-15 08:00", "2005-06-15 10:00");
  // An invalid edge as the band start opens the band at midnight, so the 08:00 start stays as it
  // was.
  ClipToBand(schedules, none, At("2000-01-01 18:00"));
  ASSERT_EQ(schedules.size(), 1u);
  EXPECT_EQ(schedules[0].start.value, At("2005-06-15 08:00").value);
  Add("2005-06-15 08:00", "2005-06-15 10:00");
  // A fresh record replaces the first, so the second call does not work on the first call's
  // result.
  schedules.erase(schedules.begin());
  // An invalid edge as the band end closes the band at 00:00. The 08:00 start lies past it, so
  // nothing is kept.
  ClipToBand(schedules, At("2000-01-01 09:00"), none);
  EXPECT_TRUE(schedules.empty());
}

TEST_F(ScheduleFiltersTest, DropTentativeDropsOnlyTentativeRegistrations) {
  Add("2005-06-15 08:00", "2005-06-15 10:00", "k1", "a").kindFlags = 0x1000;
  Add("2005-06-15 08:00", "2005-06-15 10:00", "k1", "b").kindFlags = 0x1001;
  Add("2005-06-15 08:00", "2005-06-15 10:00", "k1", "c").kindFlags = 0x2001;
  Add("2005-06-15 08:00", "2005-06-15 10:00", "k1", "d");
  // The records flagged 0x1000 and 0x1001 are dropped; the 0x2001 record and the one with no flags
  // stay, in order.
  DropTentative(schedules);
  EXPECT_EQ(Contents(), (std::vector<std::string>{"c", "d"}));
}

class MemberResultsTest : public ScheduleFiltersTest {
 protected:
  void SetUp() override {
    // The group holds a hidden member, a deleted one, and two members, A and D, that share key a.
    ReadGroup(GroupFileBuilder()
                  .Add("A", "a")
                  .Add("B", "b", GroupFileBuilder::kHidden)
                  .Add("C", "c")
                  .Add("D", "a")  // the same key as A
                  .Add("E", "e", GroupFileBuilder::kDeleted)
                  .Add("F", "f"));
    // Each record's content equals its key, so a result shows which records it received. Key x
    // matches no member.
    for (const char* key : {"a", "b", "c", "e", "f", "x", "a", "c"})
      Add("2005-06-15 08:00", "2005-06-15 10:00", key, key);
  }

  // "name:contents" per result.
  std::vector<std::string> Results() const {
    std::vector<std::string> out;
    for (const MemberResult& r : results) {
      std::string text = r.member->name + ":";
      for (const CSchedule* s : r.schedules) text += s->content;
      out.push_back(text);
    }
    return out;
  }

  std::vector<MemberResult> results;
};

TEST_F(MemberResultsTest, EveryoneGivesEachVisibleMemberItsSchedules) {
  // B (hidden) and E (deleted) get no result. A, earlier in the group, takes both a records, so
  // D's result is empty. The record of x goes to nobody.
  SplitByMember(schedules, context.ListedMembers({}, true), results);
  EXPECT_EQ(Results(), (std::vector<std::string>{"A:aa", "C:cc", "D:", "F:f"}));
  EXPECT_EQ(schedules.size(), 8u);  // the others stay, counted nowhere
}

TEST_F(MemberResultsTest, SelectionKeepsTheGroupOrder) {
  // Results follow the group order, not the selection's, so C comes before F. Hidden b gets
  // nothing though selected, and the unknown zz is ignored.
  SplitByMember(schedules, context.ListedMembers({"f", "b", "c", "zz"}, false), results);
  EXPECT_EQ(Results(), (std::vector<std::string>{"C:cc", "F:f"}));
  SplitByMember(schedules, context.ListedMembers({"a"}, false), results);  // rebuilt, not appended
  EXPECT_EQ(Results(), (std::vector<std::string>{"A:aa", "D:"}));
  // Selecting only a deleted member and a hidden member gives no results.
  SplitByMember(schedules, context.ListedMembers({"e", "b"}, false), results);
  EXPECT_TRUE(Results().empty());
}

// Each result's numbers name its schedules' contents, numbered first seen
// first: in the records' order by the split, member after member otherwise.
TEST_F(MemberResultsTest, NumbersTheListedMembersContents) {
  // Two q records, one for F and then one for C, give one content to two members, so the two
  // numberings can come out in different orders.
  Add("2005-06-15 10:00", "2005-06-15 11:00", "f", "q");
  Add("2005-06-15 11:00", "2005-06-15 12:00", "c", "q");
  auto texts = [](const std::vector<PooledText>& contents) {
    std::vector<std::string> out;
    for (const PooledText& t : contents) out.emplace_back(t.View());
    return out;
  };
  // Each schedule's number must index the text of that schedule's own content in the shared list.
  auto expectNamed = [&](const std::vector<PooledText>& contents) {
    for (const MemberResult& r : results) {
      ASSERT_EQ(r.contents.size(), r.schedules.size()) << r.member->name;
      for (std::size_t k = 0; k < r.schedules.size(); ++k)
        EXPECT_EQ(contents.at(r.contents[k]), r.schedules[k]->content) << r.member->name;
    }
  };
  // The list starts with a text from an earlier month; the split clears it before numbering.
  std::vector<PooledText> contents{PooledText::Viewing("left from a month before")};
  SplitByMember(schedules, context.ListedMembers({}, true), results, &contents);
  // Numbers follow record order over the listed members' records only: a, c and f, then q from the
  // ninth record. b, e and x belong to no listed member.
  EXPECT_EQ(texts(contents), (std::vector<std::string>{"a", "c", "f", "q"}));  // not b, e, x
  expectNamed(contents);

  NumberContents(results, contents);
  // NumberContents goes member by member in result order. A gives a, C gives c and then q, D gives
  // nothing, and F gives f; F's q is already numbered.
  EXPECT_EQ(texts(contents), (std::vector<std::string>{"a", "c", "q", "f"}));
  expectNamed(contents);

  SplitByMember(schedules, context.ListedMembers({"e"}, false), results, &contents);
  // A selection with no results empties the list, which drops the previous numbers.
  EXPECT_TRUE(contents.empty());
}

}  // namespace
}  // namespace tallyer
