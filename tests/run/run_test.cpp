/*
 * Drives tallyer::Run end to end over a temporary group of three members, one of them hidden, and
 * a month file for April 2005. RecordingRunHost records each message, progress position,
 * busy-cursor change and opened page, and MemorySettingsStore records each saved value. The tests
 * pin several behaviours: the order of the pre-run checks, where only the first failure is shown
 * and nothing is saved or written; the refusal to write over the run's own input files; the CSV
 * and HTML reports for each mode and filter; saving settings before any month is read; and how
 * problems from readers and the writer are each told once, in their place.
 */
#include "run/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "data/cp932.h"
#include "run/diagnostic_log.h"
#include "run/group_loading.h"
#include "run/notices.h"
#include "run/stored_options.h"
#include "scheduler_files/archive_writer.h"
#include "scheduler_files/temp_dir.h"
#include "support/golden_files.h"
#include "support/recording_run_host.h"
#include "support/recording_ui.h"
#include "support/schedule_builders.h"
#include "tally/tally_context.h"

namespace tallyer {
namespace {

namespace fs = std::filesystem;
using testing::At;
using testing::ClassicPageHead;
using testing::Entry;
using testing::GroupFileBuilder;
using testing::J;
using testing::MonthFileBuilder;
using testing::ReadBytes;
using testing::RecordingRunHost;
using testing::RecordingUi;
using testing::ScheduleRecord;
using testing::TempDir;
using testing::WriteBytes;

using Writes = std::vector<std::pair<std::string, std::string>>;

// In EveryModeWritesItsRows, the reports show kRed as "#ff0000" and kSky as "#0080ff".
constexpr std::uint32_t kRed = 0x0000FFu;
constexpr std::uint32_t kSky = 0xFF8000u;

// The positions the bar takes in a run that gets past its checks, whether the write then succeeds
// or fails; a refused run only reaches the first 0.
const std::vector<int> kAllPositions{0, 10, 30, 40, 45, 50, 55, 65, 90, 0};
// The twelve classic values, the working day's length, then the filters' lists.
const std::vector<std::string> kSavedNames{"date1",         "date2",    "Cl",         "Everyone",
                                           "Combo",         "Time",     "String",     "Same",
                                           "Overlap",       "NoTemp",   "Hankaku",    "Format",
                                           "Capacity",      "ClMore",   "ClExclude",  "ColourOnly",
                                           "ColourExclude", "TypeOnly", "TypeExclude"};

// Keeps the saved names in write order, for tests that check what was saved and in which order but
// not the values.
std::vector<std::string> NamesOf(const Writes& writes) {
  std::vector<std::string> names;
  for (const auto& w : writes) names.push_back(w.first);
  return names;
}

// A group 営業部 of 田中 (tanaka), 鈴木 (suzuki) and the hidden 山田, with one
// month file for April 2005, loaded as the dialog loads it.
class RunTest : public ::testing::Test {
 protected:
  // no.log is never created here, so logging stays off unless a test writes that file, as
  // ProblemsOfEveryStepAreToldOnceEachInTheirPlace does.
  RunTest() : log_(dir_ / "no.log"), context_() {
    WriteBytes(dir_ / "Team.group", GroupFileBuilder()
                                        .Name(J("営業部"))
                                        .Add(J("田中"), "tanaka")
                                        .Add(J("鈴木"), "suzuki")
                                        .Add(J("山田"), "yamada", GroupFileBuilder::kHidden)
                                        .Build());
    WriteBytes(dir_ / "Team200504.sch", AprilMonth().Build());
    // Loads the group into the shared context before any run; nullopt means the read reported no
    // error.
    EXPECT_EQ(context_.group.ReadFile(dir_ / "Team.group"), std::nullopt);
    // Runs with an empty outputPath write their HTML report here; CSV tests set outputPath
    // instead.
    app_.htmlReportPath = dir_ / "Planwell_Output.html";
    settings_.groupPath = dir_ / "Team.group";
    settings_.everyone = true;
    settings_.firstDate = DateTime::FromParts(2005, 4, 1);
    settings_.lastDate = DateTime::FromParts(2005, 4, 30);
  }

  // Tanaka has a 90-minute meeting and a 60-minute tentative outing. Suzuki and the hidden yamada
  // each have a 60-minute meeting. So the default rows are 田中,2,2時間30分 (90+60=150 minutes) and
  // 鈴木,1,1時間00分. Yamada gets no row.
  static MonthFileBuilder AprilMonth() {
    MonthFileBuilder month;
    month.Add(Entry("tanaka", "2005-04-04 09:00", "2005-04-04 10:30", kRed, "会議"))
        .Add(Entry("tanaka", "2005-04-05 13:00", "2005-04-05 14:00", kSky, "外出",
                   ScheduleRecord::kTentative))
        .Add(Entry("suzuki", "2005-04-06 18:00", "2005-04-06 19:00", kRed, "会議"))
        .Add(Entry("yamada", "2005-04-06 18:00", "2005-04-06 19:00", kRed, "会議"));
    return month;
  }

  // Lets a test run with a store of its own, such as MonthFileOnSave, while sharing the fixture's
  // settings, context and host.
  RunOutcome RunWith(SettingsStore& store) {
    return tallyer::Run(settings_, context_, app_, store, host_);
  }
  RunOutcome RunOnce() { return RunWith(store_); }
  fs::path Csv() const { return dir_ / "out.csv"; }

  TempDir dir_;
  RecordingUi ui_;
  DiagnosticLog log_;
  TallyContext context_;
  AppValues app_;
  TallySettings settings_;
  MemorySettingsStore store_;
  RecordingRunHost host_;
};

// The two head lines of each CSV report over the fixture's default period, the group name and then
// the period with weekdays, each ending in CRLF.
const std::string kCsvHead =
    J("グループ名：営業部\r\n期間：2005年4月1日(金) ～ 2005年4月30日(土)\r\n");

// ----- refusals ---------------------------------------------------------------

struct RefusalCase {
  const char* name;
  // Turns the fixture's passing settings into the faulty ones of this case.
  void (*spoil)(TallySettings&);
  const char* message;  // UTF-8
};

class RunRefusal : public RunTest, public ::testing::WithParamInterface<RefusalCase> {};

// An old CSV exists and the settings would otherwise pass. A refusal must show one exclamation,
// stop the bar at its first 0, save nothing, open nothing, and leave both the old CSV and the HTML
// path as they were.
TEST_P(RunRefusal, ShowsItsMessageAndChangesNothing) {
  settings_.outputPath = Csv();
  settings_.durationFormat = 3;
  WriteBytes(Csv(), "previous report");
  GetParam().spoil(settings_);
  EXPECT_EQ(RunOnce(), RunOutcome::kRefused);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].text, J(GetParam().message));
  EXPECT_EQ(host_.messages[0].kind, MessageKind::kExclamation);
  EXPECT_EQ(host_.progress, std::vector<int>{0});
  EXPECT_TRUE(store_.writes.empty());
  EXPECT_TRUE(host_.opened.empty());
  EXPECT_EQ(ReadBytes(Csv()), "previous report");
  EXPECT_FALSE(fs::exists(app_.htmlReportPath));
}

INSTANTIATE_TEST_SUITE_P(
    Checks, RunRefusal,
    ::testing::Values(RefusalCase{"BandEndsBeforeItStarts",
                                  [](TallySettings& s) {
                                    s.bandOnly = true;
                                    // Same day, with the band ending at 9:00 before it starts at
                                    // 18:00.
                                    s.bandStart = DateTime::FromParts(2000, 1, 1, 18, 0);
                                    s.bandEnd = DateTime::FromParts(2000, 1, 1, 9, 0);
                                  },
                                  "日付範囲が不正です。"},
                      RefusalCase{"BandComparedWithItsDate",
                                  [](TallySettings& s) {
                                    s.bandOnly = true;
                                    // By time of day the start, 8:00, is before the end, 23:00,
                                    // but it falls a day later, so the band is still refused:
                                    // whole date-times are compared.
                                    s.bandStart = DateTime::FromParts(2000, 1, 2, 8, 0);
                                    s.bandEnd = DateTime::FromParts(2000, 1, 1, 23, 0);
                                  },
                                  "日付範囲が不正です。"},
                      RefusalCase{"PeriodEndsBeforeItStarts",
                                  [](TallySettings& s) { std::swap(s.firstDate, s.lastDate); },
                                  "日付範囲が不正です。"},
                      RefusalCase{"PeriodComparedWithItsTimeOfDay",
                                  [](TallySettings& s) {
                                    // The same date with the end one minute before the start is
                                    // refused. Unlike ThePeriodsLastDayCountsWhateverItsTimeOfDay,
                                    // the two dates do not differ here.
                                    s.firstDate = DateTime::FromParts(2005, 4, 10, 10, 0);
                                    s.lastDate = DateTime::FromParts(2005, 4, 10, 9, 59);
                                  },
                                  "日付範囲が不正です。"},
                      RefusalCase{"NoMemberSelected", [](TallySettings& s) { s.everyone = false; },
                                  "集計対象とするメンバーが選択されていません。"},
                      RefusalCase{"TypeModeWithTheHintText",
                                  [](TallySettings& s) { s.mode = kModeType; },
                                  "タイプ別色情報ファイルを指定して下さい。"},
                      RefusalCase{"TypeModeWithABareName",
                                  [](TallySettings& s) {
                                    s.mode = kModeType;
                                    // A bare file name without a folder is refused with the same
                                    // message as the hint text.
                                    s.typeFilePath = "colors.type";
                                  },
                                  "タイプ別色情報ファイルを指定して下さい。"},
                      RefusalCase{"ModeAboveTheList", [](TallySettings& s) { s.mode = 4; },
                                  "集計モードを選択して下さい。"},
                      RefusalCase{"NoModeSelected", [](TallySettings& s) { s.mode = -1; },
                                  "集計モードを選択して下さい。"},
                      // The checks come in their order: the first failure is the one shown.
                      RefusalCase{"BandBeforeMembers",
                                  [](TallySettings& s) {
                                    // Members and mode are both wrong too, yet the band message is
                                    // the one shown, so the band is checked before either.
                                    s.everyone = false;
                                    s.mode = 7;
                                    s.bandOnly = true;
                                    s.bandStart = DateTime::FromParts(2000, 1, 1, 18, 0);
                                    s.bandEnd = DateTime::FromParts(2000, 1, 1, 9, 0);
                                  },
                                  "日付範囲が不正です。"},
                      RefusalCase{"PeriodBeforeMembersTypeFileAndMode",
                                  [](TallySettings& s) {
                                    // The period message wins over members, the missing type file
                                    // and the mode.
                                    s.everyone = false;
                                    s.mode = kModeType;
                                    std::swap(s.firstDate, s.lastDate);
                                  },
                                  "日付範囲が不正です。"},
                      RefusalCase{"MembersBeforeTypeFile",
                                  [](TallySettings& s) {
                                    // With no member selected and type mode without a file, the
                                    // member message is shown, so members are checked before the
                                    // type file.
                                    s.everyone = false;
                                    s.mode = kModeType;
                                  },
                                  "集計対象とするメンバーが選択されていません。"},
                      RefusalCase{"MembersBeforeMode",
                                  [](TallySettings& s) {
                                    // An invalid mode loses to the member check.
                                    s.everyone = false;
                                    s.mode = 9;
                                  },
                                  "集計対象とするメンバーが選択されていません。"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// ----- report targets that are files of the run --------------------------------

// The report would replace the group file, a month file or the type file: the
// run is refused before anything else, and the file keeps its bytes.
TEST_F(RunTest, NeverWritesOverTheFilesItReads) {
  // A readable type file, so the type file check cannot be what refuses the run.
  WriteBytes(dir_ / "colors.type", J("会議\t255,0,0\r\n"));
  settings_.typeFilePath = dir_ / "colors.type";
  // The hard link has a .csv name but shares the group file's data, so the target check must find
  // the file itself, not match names.
  fs::create_hard_link(dir_ / "Team.group", dir_ / "group-link.csv");
  struct Target {
    fs::path csv;  // empty: the HTML report
    fs::path html;
    fs::path file;  // the file that must stay as it is
  };
  // The cases, in order: the group through a hard link; the month file through a ".." detour; the
  // type file as the HTML page; a new.GROUP that does not exist yet and must not be created.
  std::vector<Target> targets = {
      {dir_ / "group-link.csv", app_.htmlReportPath, dir_ / "Team.group"},
      {dir_ / ".." / dir_.Path().filename() / "Team200504.sch", app_.htmlReportPath,
       dir_ / "Team200504.sch"},
      {fs::path(), dir_ / "colors.type", dir_ / "colors.type"},
      {dir_ / "new.GROUP", app_.htmlReportPath, dir_ / "new.GROUP"},
  };
  // Where the system lets the test make symbolic links (not under Wine).
  std::error_code ec;
  // Without symlink support the case is skipped rather than failed.
  fs::create_symlink(dir_ / "Team200504.sch", dir_ / "month-link.html", ec);
  if (!ec) targets.push_back({fs::path(), dir_ / "month-link.html", dir_ / "Team200504.sch"});
  for (const Target& t : targets) {
    SCOPED_TRACE(t.csv.string() + " " + t.html.string());
    const std::string before = ReadBytes(t.file);
    settings_.outputPath = t.csv;
    app_.htmlReportPath = t.html;
    // Two later checks would fail as well: the target is checked first.
    settings_.everyone = false;
    RecordingRunHost host;
    EXPECT_EQ(tallyer::Run(settings_, context_, app_, store_, host), RunOutcome::kRefused);
    // The message quotes the path as given, detour or link included, not the file it resolves to.
    const fs::path& given = t.csv.empty() ? t.html : t.csv;
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              given.string() + J(" は集計に使うファイルなので上書きできません。"));
    EXPECT_EQ(host.messages[0].kind, MessageKind::kExclamation);
    // The bar stops at its first position, as for any refusal.
    EXPECT_EQ(host.progress, std::vector<int>{0});
    EXPECT_TRUE(host.opened.empty());
    EXPECT_TRUE(store_.writes.empty());
    EXPECT_EQ(ReadBytes(t.file), before);
  }
  // Neither the refused new name nor the default HTML report was created by any of the runs.
  EXPECT_FALSE(fs::exists(dir_ / "new.GROUP"));
  EXPECT_FALSE(fs::exists(dir_ / "Planwell_Output.html"));
}

// The first run is refused on its target although the type file is missing. With a CSV target, the
// second run gets past that check and fails on the type file. So the target is checked before the
// type file is read.
TEST_F(RunTest, TheTargetComesBeforeAnUnreadableTypeFile) {
  settings_.mode = kModeType;
  settings_.typeFilePath = dir_ / "missing.type";
  settings_.outputPath = dir_ / "Team.group";
  EXPECT_EQ(RunOnce(), RunOutcome::kRefused);
  settings_.outputPath = Csv();
  EXPECT_EQ(RunOnce(), RunOutcome::kUnreadableInput);
  ASSERT_EQ(host_.messages.size(), 2u);
  EXPECT_EQ(host_.messages[0].text,
            (dir_ / "Team.group").string() + J(" は集計に使うファイルなので上書きできません。"));
  EXPECT_EQ(host_.messages[1].text,
            J("タイプ別色情報ファイル ") + (dir_ / "missing.type").string() + J(" を読めません。"));
  EXPECT_FALSE(fs::exists(Csv()));
  // Neither run saved its settings, so an unreadable type file stops a run before the save.
  EXPECT_TRUE(store_.writes.empty());
}

// ----- passing runs -------------------------------------------------------------

TEST_F(RunTest, CsvRunWritesTheReportAndSaysSo) {
  settings_.outputPath = Csv();
  // Default settings: every member, the whole of April, no filters.
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  EXPECT_EQ(ReadBytes(Csv()), kCsvHead + J("田中,2,2時間30分\r\n鈴木,1,1時間00分\r\n"));
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].text, "\x8fo\x97\xcd\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42");
  // Success is told as information, unlike the exclamations of refusals and failures.
  EXPECT_EQ(host_.messages[0].kind, MessageKind::kInformation);
  EXPECT_TRUE(host_.opened.empty());
  // A CSV run leaves the HTML report path alone.
  EXPECT_FALSE(fs::exists(app_.htmlReportPath));
  // The message comes once the bar stands at 90, before it returns to 0.
  EXPECT_EQ(host_.events.end()[-3], "progress 90");
  EXPECT_EQ(host_.events.end()[-2], "message " + host_.messages[0].text);
  EXPECT_EQ(host_.events.end()[-1], "progress 0");
}

TEST_F(RunTest, HtmlRunWritesAndOpensThePage) {
  // An HTML run shows no message: opening the page takes its place.
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  EXPECT_TRUE(host_.messages.empty());
  ASSERT_EQ(host_.opened, std::vector<fs::path>{app_.htmlReportPath});
  // The page is opened just before the bar returns to 0.
  EXPECT_EQ(host_.events.end()[-2], "open " + app_.htmlReportPath.string());
  // Same rows as the CSV but with <br> line ends, table cells, and counts followed by 件.
  EXPECT_EQ(ReadBytes(app_.htmlReportPath),
            ClassicPageHead() +
                J("グループ名：営業部<br>期間：2005年4月1日(金) ～ 2005年4月30日(土)<br>\n"
                  "<table>\n"
                  "<tr><td>田中</td><td>2件</td><td>2時間30分</td></tr>\n"
                  "<tr><td>鈴木</td><td>1件</td><td>1時間00分</td></tr>\n"
                  "</table>\n</body></html>"));
}

TEST_F(RunTest, APageTheDesktopCannotOpenIsToldWithItsPlace) {
  // The page is written but the host reports that it could not be opened.
  host_.openSucceeds = false;
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  ASSERT_EQ(host_.messages.size(), 1u);
  // The message still names where the report went, as information rather than exclamation, since
  // the report was written.
  EXPECT_EQ(host_.messages[0].text, J("集計結果を ") + app_.htmlReportPath.string() +
                                        J(" に書き出しましたが、ブラウザーで開けませんでした。"));
  EXPECT_EQ(host_.messages[0].kind, MessageKind::kInformation);
  // Order is open, then the message, then the bar back at 0.
  EXPECT_EQ(host_.events.end()[-3], "open " + app_.htmlReportPath.string());
  EXPECT_EQ(host_.events.end()[-1], "progress 0");
  EXPECT_TRUE(fs::exists(app_.htmlReportPath));
}

TEST_F(RunTest, ProgressMovesThroughEveryPositionWhateverTheOptions) {
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  EXPECT_EQ(host_.progress, kAllPositions);
  RecordingRunHost second;
  // Turning on filters adds no steps and skips none.
  settings_.contentOnly = settings_.bandOnly = settings_.noTentative = true;
  settings_.outputPath = Csv();
  EXPECT_EQ(tallyer::Run(settings_, context_, app_, store_, second), RunOutcome::kDone);
  EXPECT_EQ(second.progress, kAllPositions);
}

// Values are saved in their fixed order, then the list values, which are saved even when empty.
TEST_F(RunTest, SavesTheClassicValuesInOrderThenTheLists) {
  settings_.contentText = J("会議");
  settings_.mode = kModeContent;
  settings_.noTentative = true;
  settings_.ignoreCaseWidth = true;
  settings_.durationFormat = 1;
  settings_.outputPath = Csv();
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  // Dates are saved as yyyymmdd, flags as "0" or "1", and the mode under Combo as "3" for
  // kModeContent.
  EXPECT_EQ(store_.writes, (Writes{{"date1", "20050401"},
                                   {"date2", "20050430"},
                                   {"Cl", J("会議")},
                                   {"Everyone", "1"},
                                   {"Combo", "3"},
                                   {"Time", "0"},
                                   {"String", "0"},
                                   {"Same", "0"},
                                   {"Overlap", "0"},
                                   {"NoTemp", "1"},
                                   {"Hankaku", "1"},
                                   {"Format", "1"},
                                   {"Capacity", "0"},
                                   {"ClMore", ""},
                                   {"ClExclude", ""},
                                   {"ColourOnly", ""},
                                   {"ColourExclude", ""},
                                   {"TypeOnly", ""},
                                   {"TypeExclude", ""}}));
}

// Writes the month file of the period when the run saves its first value: its
// schedules reach the report only if the save comes before any file is read.
class MonthFileOnSave : public MemorySettingsStore {
 public:
  MonthFileOnSave(fs::path monthPath, std::string bytes)
      : monthPath_(std::move(monthPath)), bytes_(std::move(bytes)) {}
  void WriteText(const std::string& name, const std::string& value) override {
    // Only the first save writes the month file, so later saves do not rewrite it.
    if (writes.empty()) WriteBytes(monthPath_, bytes_);
    MemorySettingsStore::WriteText(name, value);
  }

 private:
  fs::path monthPath_;
  std::string bytes_;
};

TEST_F(RunTest, SavesBeforeAnyFileIsRead) {
  // April's month is absent until the first value is saved. The report still shows April's rows,
  // so months are read only after saving starts.
  fs::remove(dir_ / "Team200504.sch");
  MonthFileOnSave store(dir_ / "Team200504.sch", AprilMonth().Build());
  settings_.outputPath = Csv();
  EXPECT_EQ(RunWith(store), RunOutcome::kDone);
  // Every name was saved even though the store writes the month file.
  EXPECT_EQ(NamesOf(store.writes), kSavedNames);
  EXPECT_EQ(ReadBytes(Csv()), kCsvHead + J("田中,2,2時間30分\r\n鈴木,1,1時間00分\r\n"));
}

TEST_F(RunTest, CopiesTheBandIntoTheApplicationValues) {
  // Format 2 shows durations as whole minutes: tanaka's 90+60 gives 150分.
  settings_.durationFormat = 2;
  settings_.bandStart = DateTime::FromParts(2000, 1, 1, 9, 0);
  settings_.bandEnd = DateTime::FromParts(2000, 1, 1, 18, 0);
  settings_.outputPath = Csv();
  // The band is copied even though bandOnly is off. It does not filter here, so suzuki's 18:00
  // meeting, outside 9:00 to 18:00, still counts its 60 minutes.
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  EXPECT_EQ(app_.bandStart, settings_.bandStart);
  EXPECT_EQ(app_.bandEnd, settings_.bandEnd);
  EXPECT_EQ(ReadBytes(Csv()), kCsvHead + J("田中,2,150分\r\n鈴木,1,60分\r\n"));
  // The band is not saved by a run; it waits for the program's exit.
  for (const auto& w : store_.writes) EXPECT_TRUE(w.first != "time1" && w.first != "time2");
}

TEST_F(RunTest, FiltersComeWithTheirOptionLines) {
  settings_.outputPath = Csv();
  // Only records whose content contains 会議, clipped to 9:00 to 10:00.
  settings_.contentOnly = true;
  settings_.contentText = J("会議");
  settings_.bandOnly = true;
  settings_.bandStart = DateTime::FromParts(2000, 1, 1, 9, 0);
  settings_.bandEnd = DateTime::FromParts(2000, 1, 1, 10, 0);
  // Tanaka's 9:00 to 10:30 meeting is clipped to 60 minutes and the outing fails the content
  // filter, so tanaka has 1 record and 1時間00分. Suzuki's 18:00 meeting lies outside the band but
  // keeps a zero row. The option lines come before the rows.
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  EXPECT_EQ(ReadBytes(Csv()), kCsvHead + J("次の文字列を含む：会議\r\n"
                                           "次の時間帯のみ：9:00 ～ 10:00\r\n"
                                           "田中,1,1時間00分\r\n"
                                           "鈴木,0,0時間00分\r\n"));
}

TEST_F(RunTest, TentativeRegistrationsDroppedWhenAsked) {
  settings_.outputPath = Csv();
  // Tanaka's tentative 60-minute outing goes, leaving the 90-minute meeting.
  settings_.noTentative = true;
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  EXPECT_EQ(ReadBytes(Csv()), kCsvHead + J("田中,1,1時間30分\r\n鈴木,1,1時間00分\r\n"));
}

TEST_F(RunTest, OnlySelectedMembersUnlessEveryone) {
  settings_.outputPath = Csv();
  // Only selectedKeys count while everyone is off.
  settings_.everyone = false;
  settings_.selectedKeys = {"suzuki"};
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  EXPECT_EQ(ReadBytes(Csv()), kCsvHead + J("鈴木,1,1時間00分\r\n"));
  settings_.everyone = true;  // the selection no longer counts
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  EXPECT_EQ(ReadBytes(Csv()), kCsvHead + J("田中,2,2時間30分\r\n鈴木,1,1時間00分\r\n"));
}

TEST_F(RunTest, AReversedBandIsNotCheckedWhileTheBandIsOff) {
  settings_.outputPath = Csv();
  // The band is reversed, but bandOnly stays off.
  settings_.bandStart = DateTime::FromParts(2000, 1, 1, 18, 0);
  settings_.bandEnd = DateTime::FromParts(2000, 1, 1, 9, 0);
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  EXPECT_EQ(ReadBytes(Csv()), kCsvHead + J("田中,2,2時間30分\r\n鈴木,1,1時間00分\r\n"));
}

TEST_F(RunTest, APeriodOfOneInstantIsNotRefused) {
  settings_.outputPath = Csv();
  // A period of one instant still covers the whole of 4 April: tanaka's 9:00 meeting, before
  // 12:00, counts. Suzuki keeps a zero row.
  settings_.firstDate = settings_.lastDate = DateTime::FromParts(2005, 4, 4, 12, 0);
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  EXPECT_EQ(ReadBytes(Csv()),
            J("グループ名：営業部\r\n期間：2005年4月4日(月) ～ 2005年4月4日(月)\r\n"
              "田中,1,1時間30分\r\n鈴木,0,0時間00分\r\n"));
}

// The last day lies in the next month and its time of day is earlier than the
// first date's: it is still a day of the period, its month is read and its
// minutes count, overlaps too.
TEST_F(RunTest, ThePeriodsLastDayCountsWhateverItsTimeOfDay) {
  // Tanaka has two overlapping 2-hour meetings on 1 May, 9:00 to 11:00 and 10:00 to 12:00, and one
  // on 2 May, after the period.
  WriteBytes(dir_ / "Team200505.sch",
             MonthFileBuilder()
                 .Add(Entry("tanaka", "2005-05-01 09:00", "2005-05-01 11:00", kRed, "会議"))
                 .Add(Entry("tanaka", "2005-05-01 10:00", "2005-05-01 12:00", kRed, "会議"))
                 .Add(Entry("tanaka", "2005-05-02 09:00", "2005-05-02 10:00", kRed, "会議"))
                 .Build());
  settings_.outputPath = Csv();
  settings_.firstDate = DateTime::FromParts(2005, 4, 6, 10, 0);
  // The last date's 9:00 is earlier than the first date's 10:00, but the dates differ, so the run
  // passes.
  settings_.lastDate = DateTime::FromParts(2005, 5, 1, 9, 0);
  const std::string head =
      J("グループ名：営業部\r\n期間：2005年4月6日(水) ～ 2005年5月1日(日)\r\n");
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  // April's entries for tanaka fall before the 6th. The two 1 May meetings give 2 records and
  // 120+120=240 minutes. Suzuki's 6 April meeting counts.
  EXPECT_EQ(ReadBytes(Csv()), head + J("田中,2,4時間00分\r\n鈴木,1,1時間00分\r\n"));
  settings_.noOverlap = true;
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  // Without overlap, 9:00 to 12:00 counts once: 3 hours, with the record count unchanged at 2.
  EXPECT_EQ(ReadBytes(Csv()), head + J("田中,2,3時間00分\r\n鈴木,1,1時間00分\r\n"));
}

TEST_F(RunTest, EveryModeWritesItsRows) {
  settings_.outputPath = Csv();
  // Format 3 shows durations as bare minutes, such as 90 and 60.
  settings_.durationFormat = 3;
  settings_.mode = kModeColor;
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  // Color mode gives one row per member and colour. A member's later rows leave the name column
  // empty.
  EXPECT_EQ(ReadBytes(Csv()), kCsvHead + J("田中,\"#ff0000\",1件,90\r\n,\"#0080ff\",1件,60\r\n"
                                           "鈴木,\"#ff0000\",1,60\r\n"));
  settings_.mode = kModeType;
  WriteBytes(dir_ / "colors.type", J("会議\t255,0,0\r\n"));
  // Red maps to the type 会議, so red rows carry that name while the sky-coloured outing keeps its
  // color-mode form.
  settings_.typeFilePath = dir_ / "colors.type";
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  EXPECT_EQ(ReadBytes(Csv()), kCsvHead + J("田中,\"#ff0000\",会議,1,90\r\n,\"#0080ff\",1件,60\r\n"
                                           "鈴木,\"#ff0000\",会議,1,60\r\n"));
  settings_.mode = kModeContent;
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  // Content mode gives one row per member and content text.
  EXPECT_EQ(ReadBytes(Csv()), kCsvHead + J("田中,会議,1,90\r\n,外出,1,60\r\n鈴木,会議,1,60\r\n"));
}

// A type colour file that was given but cannot be read would give a report
// without types that looks complete; an empty or malformed one is read.
TEST_F(RunTest, TypeModeRefusesATypeFileItCannotRead) {
  settings_.outputPath = Csv();
  settings_.durationFormat = 3;
  settings_.mode = kModeType;
  // A missing file and a folder are both unreadable.
  for (const fs::path& unreadable : {dir_ / "missing.type", dir_.Path()}) {
    settings_.typeFilePath = unreadable;
    RecordingRunHost host;
    EXPECT_EQ(tallyer::Run(settings_, context_, app_, store_, host), RunOutcome::kUnreadableInput);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              J("タイプ別色情報ファイル ") + unreadable.string() + J(" を読めません。"));
    EXPECT_EQ(host.messages[0].kind, MessageKind::kExclamation);
    // Nothing is saved and no CSV is written when the type file cannot be read.
    EXPECT_TRUE(store_.writes.empty());
    EXPECT_FALSE(fs::exists(Csv()));
  }
  // Outside the type mode the file is not read, so not asked for.
  settings_.mode = kModeColor;
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  settings_.mode = kModeType;
  // An empty type file reads without error but names no type, so the report equals the color-mode
  // one.
  WriteBytes(dir_ / "empty.type", "");
  settings_.typeFilePath = dir_ / "empty.type";
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  EXPECT_EQ(ReadBytes(Csv()), kCsvHead + J("田中,\"#ff0000\",1件,90\r\n,\"#0080ff\",1件,60\r\n"
                                           "鈴木,\"#ff0000\",1,60\r\n"));
}

TEST_F(RunTest, UnknownDurationFormLeavesDurationsEmpty) {
  settings_.outputPath = Csv();
  // An unknown format leaves the duration column empty but keeps the counts.
  settings_.durationFormat = -1;
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  EXPECT_EQ(ReadBytes(Csv()), kCsvHead + J("田中,2,\r\n鈴木,1,\r\n"));
}

TEST_F(RunTest, ReplacesALongerReportCompletely) {
  settings_.outputPath = Csv();
  // A 5000-byte file longer than the report: the comparison shows none of its bytes remain after
  // the write.
  WriteBytes(Csv(), std::string(5000, 'z'));
  EXPECT_EQ(RunOnce(), RunOutcome::kDone);
  EXPECT_EQ(ReadBytes(Csv()), kCsvHead + J("田中,2,2時間30分\r\n鈴木,1,1時間00分\r\n"));
}

// ----- failed writes ----------------------------------------------------------

TEST_F(RunTest, FailedCsvWriteShowsOneMessageAndNoSuccess) {
  // The folder does not exist, so the write fails after the tally.
  settings_.outputPath = dir_ / "missing" / "out.csv";
  EXPECT_EQ(RunOnce(), RunOutcome::kWriteFailed);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].text,
            Utf8ToCp932(settings_.outputPath.string() + " が見つかりませんでした。"));
  EXPECT_EQ(host_.messages[0].kind, MessageKind::kExclamation);
  // A failed write still passes every position.
  EXPECT_EQ(host_.progress, kAllPositions);
  EXPECT_EQ(NamesOf(store_.writes), kSavedNames);  // saved although the report failed
}

TEST_F(RunTest, FailedHtmlWriteOpensNothing) {
  // A plain file where a folder is expected gives a different message from a missing folder.
  WriteBytes(dir_ / "plain", "x");
  app_.htmlReportPath = dir_ / "plain" / "Planwell_Output.html";
  EXPECT_EQ(RunOnce(), RunOutcome::kWriteFailed);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].text,
            Utf8ToCp932(app_.htmlReportPath.string() + " には無効なﾊﾟｽが含まれています。"));
  // Nothing is opened after a failed HTML write.
  EXPECT_TRUE(host_.opened.empty());
  EXPECT_EQ(host_.progress, kAllPositions);
}

// ----- what the readers, the engine and the writer return ------------------------

// Each tells nothing itself; the driver tells what each returns, one message
// each, where the reader once told it: a damaged group when it is read, a
// faulty link while its month's chains are resolved (once per process), a
// failed write before the bar reaches 90. A damaged month stays silent.
TEST_F(RunTest, ProblemsOfEveryStepAreToldOnceEachInTheirPlace) {
  // Creating the log file turns logging on.
  WriteBytes(log_.Path(), "");  // logging on
  const std::string group = ReadBytes(dir_ / "Team.group");
  // Cutting the last three bytes gives the malformed-file message. Gone.group, which does not
  // exist, gives the not-found one.
  WriteBytes(dir_ / "Cut.group", group.substr(0, group.size() - 3));
  CGroup damaged;
  EXPECT_FALSE(ReadGroupFile(damaged, dir_ / "Cut.group", host_, log_));
  EXPECT_FALSE(ReadGroupFile(damaged, dir_ / "Gone.group", host_, log_));

  const std::string may =
      MonthFileBuilder()
          .Add(Entry("tanaka", "2005-05-02 09:00", "2005-05-02 10:00", kRed, "会議"))
          .Add(Entry("tanaka", "2005-05-03 09:00", "2005-05-03 10:00", kRed, "会議"))
          .Build();
  WriteBytes(dir_ / "Team200505.sch", may.substr(0, may.size() - 7));  // the second record cut
  // June and July carry the same faulty linked record, but it is told only for June, once per
  // process.
  for (const char* month : {"Team200506.sch", "Team200507.sch"}) {
    ScheduleRecord faulty = Entry("suzuki", "2005-06-01 09:00", "2005-06-01 10:00", kRed, "会議");
    faulty.kind = 1;
    faulty.link = 5;
    WriteBytes(dir_ / month,
               MonthFileBuilder()
                   .Add(Entry("suzuki", "2005-06-01 09:00", "2005-06-01 10:00", kRed, "x"))
                   .Add(faulty)
                   .Build());
  }
  // The period now reaches July, so four months are read. The missing folder makes the write fail
  // at the end.
  settings_.lastDate = DateTime::FromParts(2005, 7, 31);
  settings_.outputPath = dir_ / "missing" / "out.csv";
  EXPECT_EQ(RunOnce(), RunOutcome::kWriteFailed);

  const std::string malformed = J("ファイルの形式が正しくありません。");
  const std::string notFound =
      J("ファイル ") + Utf8ToCp932((dir_ / "Gone.group").string()) + J(" が見つかりません。");
  const std::string faulty = J("致命的なエラー'1'がインデックス1スケジュールで起きました。");
  const std::string unwritten =
      Utf8ToCp932(settings_.outputPath.string() + " が見つかりませんでした。");
  // Every month is read under the busy cursor, and its chains resolved under another.
  const std::vector<std::string> month{"busy", "idle", "busy", "idle"};
  // The two group reads came before the run, so their messages lead, each inside its own busy/idle
  // pair.
  std::vector<std::string> expected{"busy",       "message " + malformed, "idle",
                                    "busy",       "message " + notFound,  "idle",
                                    "progress 0", "progress 10"};
  // The bar advances after each month but the last, between 10 and 30.
  expected.insert(expected.end(), month.begin(), month.end());  // April
  // Four months between 10 and 30: 15, 20 and 25 after April, May and June, then 30 after July.
  expected.push_back("progress 15");
  expected.insert(expected.end(), month.begin(), month.end());  // May, cut short: silent
  expected.push_back("progress 20");
  // June's message comes while its chains are resolved, inside the second busy pair.
  expected.insert(expected.end(), {"busy", "idle", "busy", "message " + faulty, "idle"});  // June
  expected.push_back("progress 25");
  expected.insert(expected.end(), month.begin(), month.end());  // July: not told again
  // The write failure is told before the bar reaches 90, then the bar returns to 0.
  expected.insert(expected.end(),
                  {"progress 30", "progress 40", "progress 45", "progress 50", "progress 55",
                   "progress 65", "message " + unwritten, "progress 90", "progress 0"});
  EXPECT_EQ(host_.events, expected);
  // Each busy was matched by an idle.
  EXPECT_EQ(host_.busyDepth, 0);
  // Only the file error of the group is logged.
  const std::string logged = ReadBytes(log_.Path());
  // Exactly one log line, from the group file that could not be found.
  EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
  EXPECT_NE(logged.find("CGroup::ReadFile() ex->m_cause=2\r\n"), std::string::npos) << logged;
}

}  // namespace
}  // namespace tallyer
