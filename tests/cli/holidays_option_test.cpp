// tallyer-cli --holidays, and --calendar both there and in a run, through
// the real program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_process.h"
#include "data/cp932.h"
#include "scheduler_files/archive_writer.h"
#include "scheduler_files/temp_dir.h"
#include "support/golden_files.h"
#include "support/schedule_builders.h"
#include "support/text_match.h"

namespace tallyer::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary folder holding tmp and capture folders and a group file 営業部
// with the single member 田中.
class HolidaysOptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* d : {"tmp", "capture"}) fs::create_directory(root_ / d);
    group_ = root_ / "group.group";
    // The group file is written before every test, so a test never sees a file another test left
    // behind.
    WriteBytes(group_, GroupFileBuilder().Name(J("営業部")).Add(J("田中"), "tanaka").Build());
  }

  // Runs the real program with the temporary folder as its working folder, so relative names such
  // as calendar.txt resolve there.
  CliProcessResult Run(const std::vector<std::string>& arguments) {
    return RunCliProgram(arguments, root_.Path(), root_ / "tmp", root_ / "capture");
  }

  // A run of the group with the calendar file `bytes`.
  CliProcessResult RunWithCalendar(const std::string& bytes) {
    // Replaces calendar.txt on each call, so only the last bytes written are on disk afterwards.
    WriteBytes(root_ / "calendar.txt", bytes);
    // The fixed --today and --capacity make the run count working days, which is where the
    // calendar is read.
    return Run({"--today", "2025-05-01", "--capacity", "8:00", "--calendar", "calendar.txt",
                Utf8(group_)});
  }

  TempDir root_;
  fs::path group_;
  // The folder of expected texts: plain years in it, and the company calendar and its years under
  // company.
  const fs::path golden_ = GoldenDir() / "holidays";
};

// --holidays needs no group file, and a good run writes nothing to the error stream.
TEST_F(HolidaysOptionTest, ListsTheYearWithoutAGroupFile) {
  const CliProcessResult r = Run({"--holidays", "2019"});
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.out, ReadBytes(golden_ / "2019.txt"));
  EXPECT_EQ(r.err, "");
}

TEST_F(HolidaysOptionTest, WithACalendarListsEveryClosedDayLessTheWorkingDays) {
  // The same company calendar is listed for two years, and each year has its own expected file.
  for (const char* year : {"2025", "2026"}) {
    const CliProcessResult r =
        Run({"--holidays", year, "--calendar", Utf8(golden_ / "company" / "calendar.txt")});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, ReadBytes(golden_ / "company" / (std::string(year) + ".txt"))) << year;
  }
}

TEST_F(HolidaysOptionTest, OtherArgumentsAndYearsOutsideTheRulesAreUsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {"--holidays", "1947"},
      {"--holidays", "2100"},
      {"--holidays", "20250"},
      {"--holidays", "+202"},
      {"--holidays", "next"},
      {"--holidays"},
      {"--holidays", "2025", "group.group"},
      {"--holidays", "2025", "--mode", "2"},
      {"--holidays", "2025", "--json", "-"},
      {"--holidays", "2025", "--calendar", ""},
  };
  // Every case must exit 2, write nothing to standard output and point to --help. The last
  // argument labels a failing case.
  for (const auto& arguments : cases) {
    const CliProcessResult r = Run(arguments);
    EXPECT_EQ(r.exitStatus, 2) << arguments.back();
    EXPECT_EQ(r.out, "") << arguments.back();
    EXPECT_NE(r.err.find("--help"), std::string::npos) << arguments.back();
  }
}

TEST_F(HolidaysOptionTest, ABadCalendarLineIsAUsageErrorNamingTheFileAndLine) {
  for (const std::string& bytes :
       {std::string("# 休業日\n2025-08-13\n2025-08-32 お盆\n"),
        std::string("\n\n2025-08-15..2025-08-13\n"), std::string("2025-08-13\n\n休み\n")}) {
    const CliProcessResult r = RunWithCalendar(bytes);
    EXPECT_EQ(r.exitStatus, 2) << bytes;
    EXPECT_EQ(r.out, "") << bytes;
    EXPECT_NE(r.err.find("calendar.txt の 3 行目"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("(line 3:"), std::string::npos) << r.err;
  }
  // The same in --holidays.
  const CliProcessResult r = Run({"--holidays", "2025", "--calendar", "calendar.txt"});
  // calendar.txt still holds the last bad text from the loop, so --holidays rejects the same line.
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_EQ(r.out, "");
}

// A missing calendar is a file error (exit 1). With an unknown member as well, the usage error
// (exit 2) is reported and the calendar is never named, so members are checked before the calendar
// is read.
TEST_F(HolidaysOptionTest, AnUnreadableCalendarIsAFileErrorAfterTheMemberCheck) {
  const CliProcessResult missing =
      Run({"--today", "2025-05-01", "--capacity", "8:00", "--calendar", "none.txt", Utf8(group_)});
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_EQ(missing.err,
            "tallyer-cli: 会社カレンダー none.txt を読めません。 (cannot read the company "
            "calendar)\n");
  const CliProcessResult member = Run({"--today", "2025-05-01", "--capacity", "8:00", "--member",
                                       "nobody", "--calendar", "none.txt", Utf8(group_)});
  EXPECT_EQ(member.exitStatus, 2);
  EXPECT_EQ(member.err.find("会社カレンダー"), std::string::npos);
  // tmp is a folder, so reading it as the calendar fails with exit 1.
  EXPECT_EQ(Run({"--holidays", "2025", "--calendar", "tmp"}).exitStatus, 1);
}

TEST_F(HolidaysOptionTest, AGoodCalendarCountsItsDaysAndIsNeverWrittenOver) {
  const CliProcessResult plain =
      Run({"--today", "2025-05-01", "--capacity", "8:00", "--json", "-", Utf8(group_)});
  WriteBytes(root_ / "calendar.txt", "2025-04-30 休み\n");
  const CliProcessResult with = Run({"--today", "2025-05-01", "--capacity", "8:00", "--calendar",
                                     "calendar.txt", "--json", "-", Utf8(group_)});
  EXPECT_EQ(with.exitStatus, 0) << with.err;
  // 2025-04-02 to 2025-05-01: 22 weekdays less 昭和の日, and less the company's day.
  EXPECT_NE(plain.out.find("\"workingDays\": 21,"), std::string::npos) << plain.out;
  // The company's day, 2025-04-30, is a Wednesday, so it takes one working day off the plain
  // count: 21 becomes 20.
  EXPECT_NE(with.out.find("\"workingDays\": 20,"), std::string::npos) << with.out;
  EXPECT_NE(with.out.find("\"name\": \"休み\""), std::string::npos) << with.out;
  // --csv names the calendar file itself, so the run is refused with exit 2 and the calendar keeps
  // its bytes.
  const CliProcessResult over = Run({"--today", "2025-05-01", "--capacity", "8:00", "--calendar",
                                     "calendar.txt", "--csv", "./calendar.txt", Utf8(group_)});
  EXPECT_EQ(over.exitStatus, 2);
  EXPECT_EQ(ReadBytes(root_ / "calendar.txt"), "2025-04-30 休み\n");
}

}  // namespace
}  // namespace tallyer::testing
