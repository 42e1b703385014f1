// Runs tallyer-cli --xlsx on files written byte by byte and reads the
// workbook back with openpyxl (workbook_check.py) against the JSON of the
// same run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_process.h"
#include "data/cp932.h"
#include "scheduler_files/archive_writer.h"
#include "scheduler_files/temp_dir.h"
#include "support/schedule_builders.h"
#include "support/scoped_env.h"
#include "support/text_match.h"

namespace tallyer::testing {
namespace {

namespace fs = std::filesystem;

// openpyxl is Debian's python3-openpyxl, installed for the system's Python.
constexpr const char* kPython = "/usr/bin/python3";

// A group whose texts a spreadsheet could take for formulas or escapes, a
// member without schedules, a member with more colours than the workbook
// fills, and a content longer than a cell holds.
class WorkbookTest : public ::testing::Test {
 protected:
  // Read from the low byte up as red, green and blue, these are 255,0,0 and 0,128,255, the colours
  // the type file below gives to 会議 and to =SUM(1,2).
  static constexpr std::uint32_t kRed = 0x0000FF;
  static constexpr std::uint32_t kSky = 0xFF8000;

  void SetUp() override {
    // data holds the inputs, tmp and capture go to the process runner in Cli, and out receives
    // every written output; root_ itself is made by TempDir.
    for (const char* d : {"data", "tmp", "capture", "out"}) fs::create_directory(root_ / d);
    // u8path takes the literal as UTF-8, so the Japanese file name survives on each platform.
    group_ = root_ / "data" / fs::u8path("営業部.group");
    // sato is added with the kHidden flag and still has one January record below, so the runs meet
    // a hidden member that has data.
    WriteBytes(group_, GroupFileBuilder()
                           .Name(J("営業部"))
                           .Add(J("田中 一郎"), "tanaka")
                           .Add("=1+1", "formula")
                           .Add("_x0041_", "escape")
                           .Add(J("鈴木 花子"), "suzuki")
                           .Add(J("佐藤"), "sato", GroupFileBuilder::kHidden)
                           .Build());
    // Each line after the first pairs a type name with an r,g,b colour by a tab and ends in CRLF;
    // the first line carries no pair, and one type name starts with =.
    WriteBytes(root_ / "data" / fs::u8path("営業部.type"),
               J("nopalette\r\n会議\t255,0,0\r\n=SUM(1,2)\t0,128,255\r\n研修\t0,255,0\r\n"));

    // Besides the formula-like contents, this month holds a 22:00 to 02:00 record crossing
    // midnight, a 40,000-character content, a record of the hidden member and one tentative
    // record.
    std::vector<ScheduleRecord> january = {
        Entry("tanaka", "2025-01-06 09:00", "2025-01-06 10:30", kRed, "会議"),
        Entry("tanaka", "2025-01-07 13:00", "2025-01-07 13:20", kSky, "=HYPERLINK(\"http://x\")"),
        Entry("formula", "2025-01-08 09:00", "2025-01-08 09:45", kRed, "+1"),
        Entry("formula", "2025-01-09 22:00", "2025-01-10 02:00", kSky, std::string(40000, 'x')),
        Entry("sato", "2025-01-10 10:00", "2025-01-10 11:00", kRed, "会議"),
        Entry("escape", "2025-01-14 10:00", "2025-01-14 11:00", kRed, "_x0042_",
              ScheduleRecord::kTentative)};
    // More distinct colours than the workbook gives fills.
    for (std::uint32_t i = 0; i < 1005; ++i) {
      // Days cycle through 15 to 29, and every 15 entries start two minutes later than 08:00; the
      // last entry, i = 1004, lands on the 29th from 10:12 to 10:13.
      const int day = 15 + static_cast<int>(i % 15);
      const int minutes = 8 * 60 + 2 * static_cast<int>(i / 15);
      char start[32], end[32];
      std::snprintf(start, sizeof start, "2025-01-%02d %02d:%02d", day, minutes / 60, minutes % 60);
      // minutes % 60 is always even and at most 58, so adding one never gives 60.
      std::snprintf(end, sizeof end, "2025-01-%02d %02d:%02d", day, minutes / 60, minutes % 60 + 1);
      // Each step adds 0x010101 without wrapping 32 bits, so the 1005 colours all differ.
      january.push_back(Entry("escape", start, end, 0x00102030u + i * 0x010101u, "-"));
    }
    WriteMonth("202501", january);
    // February adds a record with colour 0 and an empty content.
    WriteMonth("202502", {Entry("tanaka", "2025-02-03 09:00", "2025-02-03 12:00", kRed, "会議"),
                          Entry("formula", "2025-02-04 09:00", "2025-02-04 09:10", 0, "")});
    // This record runs past 2025-03-31, the --to date of the parameterised runs.
    WriteMonth("202503", {Entry("tanaka", "2025-03-31 23:00", "2025-04-01 01:00", kSky, "@x")});
  }

  // Writes one month file named after the group and yyyymm, holding the records in the order
  // given.
  void WriteMonth(const char* yyyymm, const std::vector<ScheduleRecord>& records) {
    MonthFileBuilder month;
    for (const auto& r : records) month.Add(r);
    WriteBytes(root_ / "data" / fs::u8path(std::string("営業部") + yyyymm + ".sch"), month.Build());
  }

  // args is taken by value, so appending the group path, always as the last argument, leaves the
  // caller's vector alone; the root is the working folder.
  CliProcessResult Cli(std::vector<std::string> args) const {
    args.push_back(Utf8(group_));
    return RunCliProgram(args, root_.Path(), root_ / "tmp", root_ / "capture");
  }

  fs::path Out(const std::string& name) const { return root_ / "out" / name; }

  TempDir root_;
  fs::path group_;
};

// name becomes the test name through the lambda at the end of the instantiation; options go
// between the period arguments and the output options.
struct WorkbookCase {
  const char* name;
  std::vector<std::string> options;
};

class WorkbookFiguresTest : public WorkbookTest,
                            public ::testing::WithParamInterface<WorkbookCase> {};

TEST_P(WorkbookFiguresTest, EqualTheJsonOfTheSameRun) {
#ifdef _WIN32
  GTEST_SKIP() << "the checker is Linux's python3 with openpyxl, which Wine cannot start";
#endif
  std::vector<std::string> args = {"--from",      "2025-01-01",
                                   "--to",        "2025-03-31",
                                   "--type-file", Utf8(root_ / "data" / fs::u8path("営業部.type"))};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  // Each output option is pushed with an empty value, so the list ends --json '' --xlsx '';
  // size()-3 and size()-1 are those two empty slots, filled next.
  for (const char* option : {"--json", "--xlsx"}) args.push_back(option), args.push_back("");
  args[args.size() - 3] = Out("run.json").string();
  args[args.size() - 1] = Out("book.xlsx").string();
  const auto r = Cli(args);
  // ASSERT stops the case before the checker meets a missing workbook; a good run must also write
  // nothing to standard error.
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The checker gets the workbook and the JSON of this same run, and its exit status decides the
  // case.
  const auto check = RunProgram(
      kPython, {TALLYER_WORKBOOK_CHECK, Out("book.xlsx").string(), Out("run.json").string()},
      root_.Path(), root_ / "tmp", root_ / "capture");
  EXPECT_EQ(check.exitStatus, 0) << check.out << check.err;
}

// The cases combine the default mode and modes 2 to 4 with grouping, category, entries, band,
// filter, comparison and capacity options.
INSTANTIATE_TEST_SUITE_P(
    Modes, WorkbookFiguresTest,
    ::testing::Values(
        WorkbookCase{"Totals", {}}, WorkbookCase{"TotalsByMonth", {"--by", "month"}},
        WorkbookCase{"TotalsWithoutOverlapByWeek", {"--no-overlap", "--by", "week"}},
        WorkbookCase{"Colours", {"--mode", "2"}},
        WorkbookCase{"ColoursByMonth", {"--mode", "2", "--by", "month"}},
        WorkbookCase{"Types", {"--mode", "3"}},
        WorkbookCase{"TypesByYear", {"--mode", "3", "--by", "year"}},
        WorkbookCase{"Contents", {"--mode", "4"}},
        WorkbookCase{"ContentsByDay", {"--mode", "4", "--by", "day", "--no-tentative"}},
        WorkbookCase{"ColoursByCategory", {"--mode", "2", "--by-category"}},
        WorkbookCase{"TypesByCategoryAndMonth", {"--mode", "3", "--by-category", "--by", "month"}},
        WorkbookCase{"ContentsByCategoryWithEntries",
                     {"--mode", "4", "--by-category", "--entries"}},
        WorkbookCase{"TotalsWithEntries", {"--entries"}},
        WorkbookCase{"TotalsWithoutOverlapWithEntries", {"--no-overlap", "--entries"}},
        WorkbookCase{"TypesWithEntriesInTheBand",
                     {"--mode", "3", "--band", "09:00-18:00", "--entries"}},
        WorkbookCase{"ContentsByMonthWithEntries", {"--mode", "4", "--by", "month", "--entries"}},
        WorkbookCase{"OneMemberBandAndContent",
                     {"--member", "formula", "--band", "09:00-18:00", "--content", "x", "--by",
                      "fiscal-year"}},
        // The second period lies in the months the fixture holds.
        WorkbookCase{"TotalsCompared",
                     {"--compare-from", "2025-02-01", "--compare-to", "2025-03-31"}},
        WorkbookCase{"ColoursCompared",
                     {"--mode", "2", "--compare-from", "2025-01-15", "--compare-to", "2025-03-31"}},
        WorkbookCase{"TypesCompared",
                     {"--mode", "3", "--compare-from", "2025-01-01", "--compare-to", "2025-01-31"}},
        WorkbookCase{"ContentsComparedByMonth",
                     {"--mode", "4", "--by", "month", "--compare-from", "2025-02-01",
                      "--compare-to", "2025-02-28"}},
        WorkbookCase{"TypesComparedWithEntries",
                     {"--mode", "3", "--compare-from", "2025-02-01", "--compare-to", "2025-02-28",
                      "--entries"}},
        WorkbookCase{"TotalsCapacity", {"--capacity", "7:30"}},
        WorkbookCase{"TotalsCapacityByWeek", {"--capacity", "8:00", "--by", "week"}},
        WorkbookCase{"ColoursCapacity", {"--mode", "2", "--capacity", "24:00"}},
        WorkbookCase{"ContentsCapacityByDay", {"--mode", "4", "--capacity", "0:01", "--by", "day"}},
        WorkbookCase{"TypesOneMemberCapacityByMonth",
                     {"--mode", "3", "--member", "tanaka", "--capacity", "8:00", "--by", "month"}},
        WorkbookCase{"TypesCapacityCompared",
                     {"--mode", "3", "--capacity", "8:00", "--compare-from", "2025-02-01",
                      "--compare-to", "2025-02-28"}},
        WorkbookCase{
            "TotalsCapacityCompared",
            {"--capacity", "7:30", "--compare-from", "2025-02-01", "--compare-to", "2025-03-31"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkbookTest, TheSameRunAndClockGiveTheSameBytes) {
  // Each call fixes SOURCE_DATE_EPOCH only for its own run, since fixed is destroyed on return,
  // and gives back the bytes of the workbook written.
  const auto run = [&](const char* epoch, const std::string& name) {
    const ScopedEnv fixed("SOURCE_DATE_EPOCH", epoch);
    const auto r = Cli({"--from", "2025-01-01", "--to", "2025-03-31", "--mode", "2", "--by",
                        "month", "--xlsx", Out(name).string()});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    return ReadBytes(Out(name));
  };
  const std::string first = run("1735689600", "a.xlsx");
  // An xlsx workbook is a ZIP archive, whose first bytes are PK.
  EXPECT_EQ(first.substr(0, 2), "PK");
  EXPECT_EQ(run("1735689600", "b.xlsx"), first);
  // Epochs one second apart give different bytes, so the generation time reaches the workbook,
  // while the first two runs show nothing else in it varies.
  EXPECT_NE(run("1735689601", "c.xlsx"), first);
}

TEST_F(WorkbookTest, StandardOutputIsNoPlaceForAWorkbook) {
  // - names standard output, which --xlsx refuses as a usage error: exit status 2, the option
  // named, nothing printed.
  const auto r = Cli({"--xlsx", "-"});
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.err.find("--xlsx"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(WorkbookTest, MoreUnitsThanASheetHasColumnsIsAUsageError) {
  // 1980-01-01 .. 2024-11-07 is 16,383 days.
  const auto r = Cli({"--from", "1980-01-01", "--to", "2024-11-07", "--by", "day", "--json",
                      Out("run.json").string(), "--xlsx", Out("book.xlsx").string()});
  EXPECT_EQ(r.exitStatus, 2);
  // The message names 16382, the count of days that the second run below shows still fits.
  EXPECT_NE(r.err.find("16382"), std::string::npos) << r.err;
  // Neither output exists, so the limit is checked before the JSON is written.
  EXPECT_FALSE(fs::exists(Out("book.xlsx")));
  EXPECT_FALSE(fs::exists(Out("run.json")));
  // The most units that fit.
  const auto fits = Cli({"--from", "1980-01-01", "--to", "2024-11-06", "--by", "day", "--xlsx",
                         Out("book.xlsx").string()});
  EXPECT_EQ(fits.exitStatus, 0) << fits.err;
}

// The workbook is written last, after the checks every output passes.
TEST_F(WorkbookTest, AWorkbookThatWouldReplaceTheGroupFileIsRefusedBeforeAnythingIsWritten) {
  // The group file's bytes are kept to show afterwards that it was left untouched.
  const std::string before = ReadBytes(group_);
  const auto r = Cli({"--json", Out("run.json").string(), "--xlsx", Utf8(group_)});
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_EQ(r.err,
            "tallyer-cli: " + Utf8(group_) + " は集計に使うファイルなので上書きできません。\n");
  EXPECT_EQ(ReadBytes(group_), before);
  // The JSON is a valid target, yet it is not written either, because the refusal comes first.
  EXPECT_FALSE(fs::exists(Out("run.json")));
}

TEST_F(WorkbookTest, AWorkbookThatCannotBeWrittenLeavesTheOtherOutputsWritten) {
  const auto r =
      Cli({"--from", "2025-01-01", "--to", "2025-03-31", "--json", Out("run.json").string(),
           "--xlsx", (root_ / "missing" / "book.xlsx").string()});
  // Exit status 1 marks a failure while writing, unlike the 2 of the usage errors above.
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.err.find("missing"), std::string::npos) << r.err;
  // Exactly one line of error text is written, and it names the missing folder.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_TRUE(fs::exists(Out("run.json")));
  // The missing folder is not created to make room for the workbook.
  EXPECT_FALSE(fs::exists(root_ / "missing"));
}

}  // namespace
}  // namespace tallyer::testing
