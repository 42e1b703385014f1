/*
 * Checks the tab-separated text that ResultTsv and BreakdownTsv write from a TallyResult, and the
 * HoursMinutesText behind their times. Result sums the members' figures into the totals, and
 * WithCapacityAndComparison adds a working capacity and a compared period. Each parameterised case
 * pairs a result with a member order and the exact CRLF-ended lines expected. The cases cover
 * modes, sums, team rows, utilisation and comparison columns, and texts that would split cells or
 * run as spreadsheet formulas.
 */
#include "report/formats/tsv_table.h"

#include <gtest/gtest.h>

#include "data/cp932.h"

namespace tallyer {
namespace {

// The figures are the count, then the minutes.
TallyRow ColorRow(std::uint32_t color, const char* type, long long count, long long minutes) {
  TallyRow row;
  row.color = color;
  row.typeName = Utf8ToCp932(type);
  row.figures = {count, minutes};
  return row;
}

TallyRow ContentRow(const char* content, long long count, long long minutes) {
  TallyRow row;
  row.content = Utf8ToCp932(content);
  row.figures = {count, minutes};
  return row;
}

MemberTally Member(const char* name, long long count, long long minutes,
                   std::vector<TallyRow> rows = {}) {
  // Built whole: GCC 12 misreads assigning a literal to the key as an overlap.
  return MemberTally{"k", Utf8ToCp932(name), {count, minutes}, std::move(rows)};
}

TallyResult Result(int mode, std::vector<MemberTally> members,
                   std::vector<TallyRow> teamRows = {}) {
  TallyResult result;
  result.settings.mode = mode;
  result.settings.durationFormat = 2;  // never used: the copy has its own form
  result.members = std::move(members);
  // The totals are the sum of the members' figures only; team rows add nothing.
  for (const MemberTally& m : result.members) {
    result.totals.count += m.figures.count;
    result.totals.minutes += m.figures.minutes;
  }
  result.teamRows = std::move(teamRows);
  return result;
}

// With a working day of 8:00 over 10 days, and the same rows in a second
// period with the minutes given (a row beyond them: none).
TallyResult WithCapacityAndComparison(TallyResult result, std::vector<long long> comparedMinutes,
                                      long long comparedRow) {
  // 480 minutes over 10 days gives each member a capacity of 4800 minutes.
  result.capacity.emplace();
  result.capacity->minutesPerDay = 480;
  result.capacity->workingDays = 10;
  TallyComparison& c = result.comparison.emplace();
  for (std::size_t i = 0; i < result.members.size(); ++i) {
    MemberComparison& m = c.members.emplace_back();
    // Each compared member gets count 1 and its own minutes, while each copied row, whether a
    // member's or the team's, gets comparedRow minutes.
    m.figures = {1, comparedMinutes[i]};
    c.totals.minutes += comparedMinutes[i];
    for (const TallyRow& row : result.members[i].rows) {
      TallyRow& then = m.rows.emplace_back(row);
      then.figures = {1, comparedRow};
    }
  }
  for (const TallyRow& row : result.teamRows) {
    TallyRow& then = c.teamRows.emplace_back(row);
    then.figures = {1, comparedRow};
  }
  return result;
}

std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  // Each line ends in CRLF, as the TSV output does.
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

struct TsvCase {
  const char* name;
  TallyResult result;
  std::vector<std::size_t> order;
  std::string expected;
};

// Each case's name becomes its test name through the lambda that ends the instantiation.
class ResultTsvTest : public ::testing::TestWithParam<TsvCase> {};

TEST_P(ResultTsvTest, GivesTheBytesASpreadsheetPastes) {
  // Members come in the given order, and indexes the result lacks are skipped (index 5 in the
  // second case). A member with rows gets one line per row and then a 計 line. A member without
  // rows gets one line with empty category cells. The team's rows follow under チーム, then the 合計
  // line.
  EXPECT_EQ(ResultTsv(GetParam().result, GetParam().order), GetParam().expected);
}

// 39060 minutes print as 651:00. ColorRow(0x0000FF) prints #ff0000 because the lowest byte is red.
// Zero rows are kept, and a colour without a type name reads 名前のない色 and its code. Texts starting
// with "=", "@" or "-" get an apostrophe. Tabs, CRs and LFs each become a space, so a leading tab
// leaves " =SUM(A1)" unquoted. With 4800 capacity minutes, 2400 is 50.0% and the two-member total
// is 25.0%. 2400 against 2460 is -60 minutes, or -2.4%. In colour mode, 90 minutes is 1.9%, shown
// only on 計 and 合計.
INSTANTIATE_TEST_SUITE_P(
    Modes, ResultTsvTest,
    ::testing::Values(
        TsvCase{"TotalsInTheOrderGiven",
                Result(kModeTotal, {Member("田中 一郎", 73, 39060), Member("鈴木", 1, 5),
                                    Member("山本", 0, 0)}),
                {2, 0, 1},
                Lines({"メンバー\t件数\t時間", "山本\t0\t0:00", "田中 一郎\t73\t651:00",
                       "鈴木\t1\t0:05", "合計\t74\t651:05"})},
        TsvCase{"IndexesOutsideTheResultLeftOut",
                Result(kModeTotal, {Member("田中", 2, 61)}),
                {5, 0},
                Lines({"メンバー\t件数\t時間", "田中\t2\t1:01", "合計\t2\t1:01"})},
        TsvCase{"ColoursWithTheNameOnEveryRow",
                Result(kModeColor,
                       {Member("田中", 3, 150,
                               {ColorRow(0x0000FF, "", 1, 30), ColorRow(0xFF8000, "", 2, 120)}),
                        Member("鈴木", 0, 0)},
                       {ColorRow(0x0000FF, "", 1, 30), ColorRow(0xFF8000, "", 2, 120)}),
                {1, 0},
                Lines({"メンバー\t色\t件数\t時間", "鈴木\t\t0\t0:00", "田中\t#ff0000\t1\t0:30",
                       "田中\t#0080ff\t2\t2:00", "田中\t計\t3\t2:30", "チーム\t#ff0000\t1\t0:30",
                       "チーム\t#0080ff\t2\t2:00", "合計\t\t3\t2:30"})},
        TsvCase{"TypesWithZeroRowsAndColoursWithoutNameAndASum",
                Result(kModeType,
                       {Member("田中", 2, 600,
                               {ColorRow(0x0000FF, "会議", 2, 600),
                                ColorRow(0xFF0000, "打合せ", 0, 0), ColorRow(0x00FF00, "", 0, 0)})},
                       {ColorRow(0x0000FF, "会議", 2, 600), ColorRow(0xFF0000, "打合せ", 0, 0),
                        ColorRow(0x00FF00, "", 0, 0)}),
                {0},
                Lines({"メンバー\t色\tタイプ\t件数\t時間", "田中\t#ff0000\t会議\t2\t10:00",
                       "田中\t#0000ff\t打合せ\t0\t0:00",
                       "田中\t#00ff00\t名前のない色 #00ff00\t0\t0:00", "田中\t計\t\t2\t10:00",
                       "チーム\t#ff0000\t会議\t2\t10:00", "チーム\t#0000ff\t打合せ\t0\t0:00",
                       "チーム\t#00ff00\t名前のない色 #00ff00\t0\t0:00", "合計\t\t\t2\t10:00"})},
        TsvCase{"HostileTextsNeitherSplitCellsNorRunAsFormulas",
                Result(kModeContent,
                       {Member("=HYPERLINK(\"x\")", 4, 4,
                               {ContentRow("=1+1", 1, 1), ContentRow("a\tb\r\nc\nd", 1, 1),
                                ContentRow("\t=SUM(A1)", 1, 1), ContentRow("-@+", 1, 1)}),
                        Member("@家", 0, 0)},
                       {ContentRow("=1+1", 1, 1)}),
                {0, 1},
                Lines({"メンバー\t内容\t件数\t時間", "'=HYPERLINK(\"x\")\t'=1+1\t1\t0:01",
                       "'=HYPERLINK(\"x\")\ta b  c d\t1\t0:01",
                       "'=HYPERLINK(\"x\")\t =SUM(A1)\t1\t0:01",
                       "'=HYPERLINK(\"x\")\t'-@+\t1\t0:01", "'=HYPERLINK(\"x\")\t計\t4\t0:04",
                       "'@家\t\t0\t0:00", "チーム\t'=1+1\t1\t0:01", "合計\t\t4\t0:04"})},
        // Shares on the members' own lines and 合計 only; signs only on losses.
        TsvCase{"TotalsWithUtilisationAndComparison",
                WithCapacityAndComparison(Result(kModeTotal,
                                                 {Member("田中", 2, 2400), Member("鈴木", 0, 0)}),
                                          {2460, 0}, 0),
                {0, 1},
                Lines({"メンバー\t件数\t時間\t稼働率\t比較期間\t差\t増減率",
                       "田中\t2\t40:00\t50.0%\t41:00\t-1:00\t-2.4%",
                       "鈴木\t0\t0:00\t0.0%\t0:00\t0:00\t",
                       "合計\t2\t40:00\t25.0%\t41:00\t-1:00\t-2.4%"})},
        TsvCase{"ColoursEndEveryMemberWithItsSum",
                WithCapacityAndComparison(
                    Result(kModeColor, {Member("田中", 1, 90, {ColorRow(0x0000FF, "", 1, 90)})},
                           {ColorRow(0x0000FF, "", 1, 90)}),
                    {60}, 60),
                {0},
                Lines({"メンバー\t色\t件数\t時間\t稼働率\t比較期間\t差\t増減率",
                       "田中\t#ff0000\t1\t1:30\t\t1:00\t0:30\t50.0%",
                       "田中\t計\t1\t1:30\t1.9%\t1:00\t0:30\t50.0%",
                       "チーム\t#ff0000\t1\t1:30\t\t1:00\t0:30\t50.0%",
                       "合計\t\t1\t1:30\t1.9%\t1:00\t0:30\t50.0%"})}),
    [](const ::testing::TestParamInfo<TsvCase>& info) { return std::string(info.param.name); });

TEST(ResultTsv, TextsThatAreNotCp932BecomeReplacementCharacters) {
  const TallyResult result = Result(kModeTotal, {Member("", 0, 0)});
  TallyResult broken = result;
  broken.members[0].name = "a\x82";
  // The name is not valid CP932. The byte that does not decode becomes U+FFFD's UTF-8 bytes, while
  // "a" survives.
  EXPECT_EQ(ResultTsv(broken, ReportOrder(broken)),
            Lines({"メンバー\t件数\t時間", "a\xEF\xBF\xBD\t0\t0:00", "合計\t0\t0:00"}));
}

TEST(BreakdownTsv, GivesTheUnitsAcrossInTheMembersOrder) {
  TallyResult result =
      Result(kModeTotal, {Member("田中", 2, 90), Member("=鈴木", 1, 600), Member("山本", 0, 0)});
  PeriodBreakdown breakdown;
  breakdown.periods.resize(2);
  breakdown.periods[0].label = "2005年4月";
  breakdown.periods[1].label = "2005年5月";
  // The last member's cells are missing: they count as none.
  breakdown.memberCells = {{{1, 30}, {1, 60}}, {{1, 600}, {0, 0}}};
  breakdown.totals = {{2, 630}, {1, 60}};
  // Without a breakdown, the text is empty even though members exist.
  EXPECT_EQ(BreakdownTsv(result, {2, 1, 0}), "");  // no breakdown asked for
  result.breakdown = breakdown;
  // Order {2, 1, 0} reverses the members. 山本 has no cells and shows zeros, and "=鈴木" gets the
  // apostrophe. Each member's total sums its cells (30 + 60 = 1:30). The 合計 line uses
  // breakdown.totals: 630 + 60 = 690 minutes, or 11:30.
  EXPECT_EQ(
      BreakdownTsv(result, {2, 1, 0}),
      Lines({"メンバー\t2005年4月\t2005年5月\t合計", "山本\t0:00\t0:00\t0:00",
             "'=鈴木\t10:00\t0:00\t10:00", "田中\t0:30\t1:00\t1:30", "合計\t10:30\t1:00\t11:30"}));
}

TEST(HoursMinutesText, PadsOnlyTheMinutes) {
  EXPECT_EQ(HoursMinutesText(0), "0:00");
  EXPECT_EQ(HoursMinutesText(59), "0:59");
  EXPECT_EQ(HoursMinutesText(60), "1:00");
  EXPECT_EQ(HoursMinutesText(39060), "651:00");
  // 6000000061 minutes is 100000001 hours and 1 minute, beyond the int range, so the value needs
  // the long long parameter.
  EXPECT_EQ(HoursMinutesText(6000000061), "100000001:01");
}

}  // namespace
}  // namespace tallyer
