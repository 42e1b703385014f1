// Runs the real tallyer-cli on group and month files written byte by byte and
// compares what it writes with the exact bytes the reports must hold.
#include <gtest/gtest.h>

#include <algorithm>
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

// Colours keep red in the low byte, as kSky's note shows, so kRed is pure red and the reports
// print it as "#ff0000".
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kSky = 0xFF8000;  // red 0, green 128, blue 255

// These are the closing bytes of every classic HTML report; ClassicPageHead supplies the opening
// bytes in front of the body.
const char* const kHtmlTail = "</table>\n</body></html>";
// Every April 2005 report expects this period line, with the weekdays of the first and the last
// day of the month.
const char* const kAprilLine = "期間：2005年4月1日(金) ～ 2005年4月30日(土)";

// Each test gets a fresh root_ with data, tmp, capture and out folders and one group file. Month
// and type files are written per test, so every expected byte traces back to the records given
// there.
class CliProgramTest : public ::testing::Test {
 protected:
  // The group holds four members in this order: tanaka and suzuki are visible, sato is hidden and
  // yamada is deleted. The reports therefore list only tanaka and then suzuki.
  void SetUp() override {
    for (const char* d : {"data", "tmp", "capture", "out"}) fs::create_directory(root_ / d);
    group_ = root_ / "data" / fs::u8path("営業部.group");
    WriteBytes(group_, GroupFileBuilder()
                           .Name(J("営業部"))
                           .Add(J("田中"), "tanaka")
                           .Add(J("佐藤"), "sato", GroupFileBuilder::kHidden)
                           .Add(J("山田"), "yamada", GroupFileBuilder::kDeleted)
                           .Add(J("鈴木"), "suzuki")
                           .Build());
  }

  // Month files sit beside the group file and are named group name + yyyymm + ".sch". For example,
  // "200504" gives 営業部200504.sch. The program finds them from the group path this way.
  void WriteMonth(const char* yyyymm, const std::vector<ScheduleRecord>& records) {
    MonthFileBuilder month;
    for (const auto& r : records) month.Add(r);
    WriteBytes(root_ / "data" / fs::u8path(std::string("営業部") + yyyymm + ".sch"), month.Build());
  }

  // 田中: three schedules, 150 minutes; 鈴木: only one outside the period;
  // the hidden member's schedule is never counted.
  void WriteAprilOf150Minutes() {
    // tanaka's three schedules add to 60 + 30 + 60 = 150 minutes, printed as 2時間30分. suzuki's
    // schedule lies in May, so it counts 0. sato's schedule is dropped along with the hidden
    // member.
    WriteMonth("200504", {Entry("tanaka", "2005-04-01 09:00", "2005-04-01 10:00", kRed, "会議"),
                          Entry("tanaka", "2005-04-05 13:00", "2005-04-05 13:30", kSky, "外出"),
                          Entry("tanaka", "2005-04-11 10:00", "2005-04-11 11:00", kRed, "会議"),
                          Entry("sato", "2005-04-12 10:00", "2005-04-12 11:00", kRed, "会議"),
                          Entry("suzuki", "2005-05-01 10:00", "2005-05-01 11:00", kRed, "会議")});
  }

  // 田中: two red schedules of 90 minutes in all and one sky-blue of 30.
  void WriteAprilOfTwoColours() {
    // Red gives 60 + 30 = 90 minutes over two schedules, printed as 1時間30分. Sky gives one schedule
    // of 30 minutes. The type file names only the red colour, 255,0,0, so the sky row gets no type
    // name in the reports.
    WriteMonth("200504", {Entry("tanaka", "2005-04-01 09:00", "2005-04-01 10:00", kRed, "会議"),
                          Entry("tanaka", "2005-04-05 13:00", "2005-04-05 13:30", kSky, "外出"),
                          Entry("tanaka", "2005-04-11 10:00", "2005-04-11 10:30", kRed, "会議")});
    WriteBytes(TypeFile(), J("nopalette\r\n会議\t255,0,0\r\n"));
  }

  // The type file has the same folder and stem as the group file. It is passed explicitly with
  // --type-file where a test needs it.
  fs::path TypeFile() const { return root_ / "data" / fs::u8path("営業部.type"); }
  fs::path Out(const char* name) const { return root_ / "out" / name; }

  // Runs the program with root_ as its working directory unless another is given, so relative
  // paths in the arguments resolve from root_. root_/tmp is handed over as the temporary folder
  // that ExpectNoTemporaryFiles checks afterwards.
  CliProcessResult Cli(std::vector<std::string> arguments, const fs::path& workDir = {}) {
    return RunCliProgram(arguments, workDir.empty() ? root_.Path() : workDir, root_ / "tmp",
                         root_ / "capture");
  }

  // Puts the April 2005 period options first, then the extra ones, and the group path last as the
  // positional argument.
  std::vector<std::string> April(std::vector<std::string> more) {
    std::vector<std::string> args{"--from", "2005-04-01", "--to", "2005-04-30"};
    args.insert(args.end(), more.begin(), more.end());
    args.push_back(testing::Utf8(group_));
    return args;
  }

  // Reports for standard output and the table pass through temporary files;
  // none may be left behind.
  void ExpectNoTemporaryFiles() {
    // The tmp folder handed to every run must be empty again once the run has finished.
    EXPECT_TRUE(fs::is_empty(root_ / "tmp"));
    // Any name in out other than the three report files counts as a leftover.
    for (const auto& entry : fs::directory_iterator(root_ / "out")) {
      const std::string name = testing::Utf8(entry.path().filename());
      EXPECT_TRUE(name == "report.csv" || name == "report.html" || name == "report.json") << name;
    }
  }

  // root_ owns every folder the program reads and writes. group_ is the path of the group file
  // written in SetUp.
  TempDir root_;
  fs::path group_;
};

// Expects exit 0, nothing on standard output and one success line on standard error.
TEST_F(CliProgramTest, WritesTheTotalsCsvOfTheDesktopProgram) {
  WriteAprilOf150Minutes();
  const auto r = Cli(April({"--csv", testing::Utf8(Out("report.csv"))}));
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  // The CSV holds a group line and a period line, then one row per visible member with name,
  // schedule count and time. Every line ends in CRLF.
  EXPECT_EQ(ReadBytes(Out("report.csv")), J(std::string("グループ名：営業部\r\n") + kAprilLine +
                                            "\r\n田中,3,2時間30分\r\n鈴木,0,0時間00分\r\n"));
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "tallyer-cli: 出力しました。\n");
  ExpectNoTemporaryFiles();
}

TEST_F(CliProgramTest, TakesJapaneseArgumentsAsTyped) {
  WriteAprilOf150Minutes();
  // The folder and file names and the content text reach the program whole,
  // whatever code page the system has.
  fs::create_directory(root_ / "out" / fs::u8path("報告"));
  // The relative path "out/報告/会議.csv" resolves against root_, the working directory. Only
  // schedules whose content holds 会議 count: tanaka's two of 60 minutes give 2 and 2時間00分, and a
  // filter line is added under the period.
  const auto r = Cli(April({"--content", "会議", "--csv", "out/報告/会議.csv"}));
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  // The file is converted to UTF-8 before the comparison, so the expected text is written as plain
  // literals.
  EXPECT_EQ(Cp932ToUtf8(ReadBytes(root_ / "out" / fs::u8path("報告/会議.csv"))),
            std::string("グループ名：営業部\r\n") + kAprilLine +
                "\r\n次の文字列を含む：会議\r\n"
                "田中,2,2時間00分\r\n鈴木,0,0時間00分\r\n");
}

TEST_F(CliProgramTest, WritesTheTotalsHtmlToTheGivenPath) {
  WriteAprilOf150Minutes();
  // The HTML holds a three-cell row per member, with 件 after the count.
  const auto r = Cli(April({"--html", testing::Utf8(Out("report.html"))}));
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(
      ReadBytes(Out("report.html")),
      ClassicPageHead() + J(std::string("グループ名：営業部<br>") + kAprilLine + "<br>\n<table>\n" +
                            "<tr><td>田中</td><td>3件</td><td>2時間30分</td></tr>\n"
                            "<tr><td>鈴木</td><td>0件</td><td>0時間00分</td></tr>\n" +
                            kHtmlTail));
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
}

TEST_F(CliProgramTest, WritesBothTypeReportsInOneCall) {
  WriteAprilOfTwoColours();
  // Mode 3 totals time by colour and names each colour from the type file. A single run writes
  // both the CSV and the HTML from the same totals.
  const auto r =
      Cli(April({"--mode", "3", "--type-file", testing::Utf8(TypeFile()), "--csv",
                 testing::Utf8(Out("report.csv")), "--html", testing::Utf8(Out("report.html"))}));
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  // A member's first colour row carries the name, and later rows leave it blank. Colours come out
  // as quoted hex. A colour with no type name shows its count with 件 in the type column.
  EXPECT_EQ(ReadBytes(Out("report.csv")),
            J(std::string("グループ名：営業部\r\n") + kAprilLine + "\r\n" +
              "田中,\"#ff0000\",会議,2,1時間30分\r\n"
              ",\"#0080ff\",1件,0時間30分\r\n"
              "鈴木,\"#ff0000\",会議,0,0時間00分\r\n"));
  // The member cell spans that member's colour rows; for example, rowspan=2 covers tanaka's two
  // colours. An unnamed colour cell holds three non-breaking spaces.
  EXPECT_EQ(ReadBytes(Out("report.html")),
            ClassicPageHead() +
                J(std::string("グループ名：営業部<br>") + kAprilLine + "<br>\n<table>\n" +
                  "<tr><td rowspan=2>田中</td><td bgcolor=\"#ff0000\"><font color=white>会議</font>"
                  "</td><td>2件</td><td>1時間30分</td></tr>\n"
                  "<tr><td bgcolor=\"#0080ff\">&nbsp;&nbsp;&nbsp;</td><td>1件</td>"
                  "<td>0時間30分</td></tr>\n"
                  "<tr><td>鈴木</td><td bgcolor=\"#ff0000\"><font color=white>会議</font></td>"
                  "<td>0件</td><td>0時間00分</td></tr>\n" +
                  kHtmlTail));
  // The success line appears once, even though two files were written.
  EXPECT_EQ(r.err, "tallyer-cli: 出力しました。\n");
}

TEST_F(CliProgramTest, FindsMonthFilesFromARelativeGroupPathAndAnyTypeFilePath) {
  WriteAprilOfTwoColours();
  // The working directory is data, so the group and type files are bare names. The month files
  // must still be found next to the relative group path.
  const auto r = Cli({"--from", "2005-04-01", "--to", "2005-04-30", "--mode", "3", "--type-file",
                      "営業部.type", "--csv", "-", "営業部.group"},
                     root_ / "data");
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  // Only the first type row is checked. The CSV reaches standard output through "-".
  EXPECT_NE(r.out.find(J("田中,\"#ff0000\",会議,2,1時間30分\r\n")), std::string::npos);
}

TEST_F(CliProgramTest, DashSendsTheCsvBytesToStandardOutput) {
  WriteAprilOf150Minutes();
  // "-" puts on standard output the same bytes the first test found in its file, and then no
  // success line is printed.
  const auto r = Cli(April({"--csv", "-"}));
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.out, J(std::string("グループ名：営業部\r\n") + kAprilLine +
                     "\r\n田中,3,2時間30分\r\n鈴木,0,0時間00分\r\n"));
  EXPECT_EQ(r.err, "");
  ExpectNoTemporaryFiles();
}

TEST_F(CliProgramTest, DashSendsTheHtmlBytesToStandardOutputBesideACsvFile) {
  WriteAprilOf150Minutes();
  // Format 1 prints times as h:mm, so 150 minutes becomes 2:30. The format applies to both
  // outputs. The CSV file beside the HTML brings the success line back on standard error.
  const auto r =
      Cli(April({"--format", "1", "--html", "-", "--csv", testing::Utf8(Out("report.csv"))}));
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.out,
            ClassicPageHead() + J(std::string("グループ名：営業部<br>") + kAprilLine +
                                  "<br>\n<table>\n<tr><td>田中</td><td>3件</td><td>2:30</td></tr>\n"
                                  "<tr><td>鈴木</td><td>0件</td><td>0:00</td></tr>\n" +
                                  kHtmlTail));
  EXPECT_EQ(ReadBytes(Out("report.csv")), J(std::string("グループ名：営業部\r\n") + kAprilLine +
                                            "\r\n田中,3,2:30\r\n鈴木,0,0:00\r\n"));
  EXPECT_EQ(r.err, "tallyer-cli: 出力しました。\n");
  ExpectNoTemporaryFiles();
}

TEST_F(CliProgramTest, PrintsAnAlignedTableWithoutReportOptions) {
  WriteAprilOf150Minutes();
  // With no report option, a text table goes to standard output in UTF-8 with LF line ends. A
  // blank line follows the header lines, and the count and time columns are right-aligned.
  const auto r = Cli(April({}));
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.out, std::string("グループ名：営業部\n") + kAprilLine + "\n\n" +
                       "メンバー  件数       時間\n"
                       "--------  ----  ---------\n"
                       "田中         3  2時間30分\n"
                       "鈴木         0  0時間00分\n");
  EXPECT_EQ(r.err, "");
  ExpectNoTemporaryFiles();
}

TEST_F(CliProgramTest, TableOfContentsShowsTheFilterLinesAndTheChosenMembers) {
  // This schedule is marked tentative, so --no-tentative drops it; otherwise it would add 180
  // minutes.
  ScheduleRecord tentative = Entry("tanaka", "2005-04-20 09:00", "2005-04-20 12:00", kRed, "会議");
  tentative.flags = ScheduleRecord::kTentative;
  // Under --content 会議, 定例会議 matches because it contains the text, while 外出 does not. suzuki's
  // ｶｲｷﾞ schedule is out anyway because of --member tanaka.
  WriteMonth("200504",
             {Entry("tanaka", "2005-04-01 08:00", "2005-04-01 10:00", kRed, "定例会議"),
              Entry("tanaka", "2005-04-02 17:00", "2005-04-02 19:00", kRed, "会議"), tentative,
              Entry("tanaka", "2005-04-03 10:00", "2005-04-03 11:00", kSky, "外出"),
              Entry("suzuki", "2005-04-04 10:00", "2005-04-04 10:45", kRed, "ｶｲｷﾞ")});
  // The band 09:00-18:00 clips each schedule: 08:00-10:00 counts 60 minutes and 17:00-19:00 counts
  // 60. Mode 4 gives one row per content, and format 2 prints bare minutes with 分.
  const auto r = Cli(April({"--mode", "4", "--content", "会議", "--band", "09:00-18:00",
                            "--no-tentative", "--format", "2", "--member", "tanaka"}));
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  // Each active filter adds a line under the period. The band start shows no leading zero (9:00).
  EXPECT_EQ(r.out, std::string("グループ名：営業部\n") + kAprilLine + "\n" +
                       "次の文字列を含む：会議\n"
                       "次の時間帯のみ：9:00 ～ 18:00\n\n"
                       "メンバー  内容      件数  時間\n"
                       "--------  --------  ----  ----\n"
                       "田中      定例会議     1  60分\n"
                       "          会議         1  60分\n");
}

TEST_F(CliProgramTest, ShowsTheFaultyLinkMessageOnceForBothReports) {
  // Kind 1 with a link that names no earlier record raises the error reported against index 1,
  // which is the second record.
  ScheduleRecord faulty = Entry("tanaka", "2005-04-02 09:00", "2005-04-02 10:00", kRed, "会議");
  faulty.kind = 1;
  faulty.link = 5;  // names no earlier record
  WriteMonth("200504",
             {Entry("tanaka", "2005-04-01 09:00", "2005-04-01 10:00", kRed, "会議"), faulty});
  // One run writes two reports, yet the message must appear exactly once on standard error.
  const auto r = Cli(April({"--csv", "-", "--html", testing::Utf8(Out("report.html"))}));
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  // The exit status stays 0, and no success line follows the message.
  EXPECT_EQ(r.err, "tallyer-cli: 致命的なエラー'1'がインデックス1スケジュールで起きました。\n");
  // The faulty record still counts: two schedules of 60 minutes give 2 and 2時間00分.
  EXPECT_NE(r.out.find(J("田中,2,2時間00分\r\n")), std::string::npos);
}

// The last day lies in the next month and starts earlier in the day than the
// first date: its month file is read and its schedules and minutes count.
TEST_F(CliProgramTest, APeriodCoversItsLastDayWhateverTheTimeOfDay) {
  // suzuki's 26 July schedule lies before the first day and the 2 August one after the last, so
  // suzuki stays at 0.
  WriteMonth("201207", {Entry("tanaka", "2012-07-27 09:00", "2012-07-27 10:00", kRed, "会議"),
                        Entry("suzuki", "2012-07-26 09:00", "2012-07-26 10:00", kRed, "会議")});
  // tanaka's two August schedules overlap from 11:00 to 12:00.
  WriteMonth("201208", {Entry("tanaka", "2012-08-01 10:00", "2012-08-01 12:00", kRed, "会議"),
                        Entry("tanaka", "2012-08-01 11:00", "2012-08-01 13:00", kRed, "会議"),
                        Entry("suzuki", "2012-08-02 10:00", "2012-08-02 11:00", kRed, "会議")});
  // The period line shows days only, from 27 July to 1 August.
  const std::string head = "グループ名：営業部\r\n期間：2012年7月27日(金) ～ 2012年8月1日(水)\r\n";
  // The from time, 10:00, is later than the start of tanaka's 27 July schedule, and the to time,
  // 09:00, is earlier than the 1 August ones. All three still count. Format 3 prints plain
  // minutes.
  const std::vector<std::string> period{
      "--from", "2012-07-27T10:00", "--to", "2012-08-01T09:00", "--format", "3", "--csv",
      "-",      group_.string()};
  auto r = Cli(period);
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  // With overlap counted twice, the total is 60 + 120 + 120 = 300 minutes.
  EXPECT_EQ(r.out, J(head + "田中,3,300\r\n鈴木,0,0\r\n"));
  // --no-overlap goes first, ahead of the period options and the group path.
  std::vector<std::string> noOverlap{"--no-overlap"};
  noOverlap.insert(noOverlap.end(), period.begin(), period.end());
  r = Cli(noOverlap);
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  // Merged, the two August schedules cover 10:00-13:00, which is 180 minutes; adding 60 gives 240.
  // The schedule count stays 3.
  EXPECT_EQ(r.out, J(head + "田中,3,240\r\n鈴木,0,0\r\n"));
}

// A report of zeros for a period that holds no day would read as real.
TEST_F(CliProgramTest, AReversedPeriodIsRefusedWithoutReport) {
  WriteAprilOf150Minutes();
  // The second pair lies on one day, yet a to time one second before the from time is still
  // refused.
  for (const auto& [from, to] : {std::pair{"2005-04-30", "2005-04-01"},
                                 std::pair{"2005-04-10T10:00", "2005-04-10T09:59:59"}}) {
    const auto r = Cli({"--from", from, "--to", to, "--csv", Out("report.csv").string(), "--html",
                        Out("report.html").string(), group_.string()});
    // Status 2 comes before any output: out stays empty although both CSV and HTML were requested.
    EXPECT_EQ(r.exitStatus, 2) << from;
    EXPECT_EQ(r.err, "tallyer-cli: 日付範囲が不正です。\n");
    EXPECT_TRUE(fs::is_empty(root_ / "out"));
  }
}

// Describes one refusal case. name becomes the test's name, arguments go before --csv, and message
// is compared whole.
struct RefusalCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* message;  // the whole of standard error
};

class CliRefusalTest : public CliProgramTest, public ::testing::WithParamInterface<RefusalCase> {};

// Each case must exit 2 before writing anything: no standard output and no CSV file.
TEST_P(CliRefusalTest, ExitsWithTwoAndWritesNothing) {
  WriteAprilOf150Minutes();
  // The case's arguments come first and --csv follows. April then puts the period before them and
  // the group path after.
  std::vector<std::string> args = GetParam().arguments;
  args.push_back("--csv");
  args.push_back(testing::Utf8(Out("report.csv")));
  const auto r = Cli(April(args));
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_EQ(r.err, GetParam().message);
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(fs::exists(Out("report.csv")));
}

// The band case shares the period message. The member cases list only visible keys, so hidden sato
// is refused like an unknown key. A --mode outside 1 to 4 names the range and adds the --help
// hint. The lambda names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliRefusalTest,
    ::testing::Values(
        RefusalCase{
            "BandStartAfterEnd", {"--band", "18:00-09:00"}, "tallyer-cli: 日付範囲が不正です。\n"},
        RefusalCase{"TypeModeWithoutTypeFile",
                    {"--mode", "3"},
                    "tallyer-cli: タイプ別色情報ファイルを指定して下さい。\n"},
        RefusalCase{
            "UnknownMember",
            {"--member", "tanaka", "--member", "伊藤"},
            "tallyer-cli: メンバー \"伊藤\" はグループにいません。 (no visible member has "
            "this key)\n--member に指定できるキー / keys:\n  tanaka (田中)\n  suzuki (鈴木)\n"},
        RefusalCase{
            "HiddenMember",
            {"--member", "sato"},
            "tallyer-cli: メンバー \"sato\" はグループにいません。 (no visible member has "
            "this key)\n--member に指定できるキー / keys:\n  tanaka (田中)\n  suzuki (鈴木)\n"},
        // The classic reports and the summary page list no entries.
        RefusalCase{"EntriesWithoutAnOutputThatListsThem",
                    {"--entries", "--report", "-"},
                    "tallyer-cli: --entries は --json、--xlsx、--entries-csv と使います。 "
                    "(--entries needs --json, --xlsx or --entries-csv)\n"
                    "使い方は tallyer-cli --help で表示します。 (see --help)\n"},
        RefusalCase{"UsageError",
                    {"--mode", "9"},
                    "tallyer-cli: --mode: Value 9 not in range 1 to 4\n"
                    "使い方は tallyer-cli --help で表示します。 (see --help)\n"}),
    [](const auto& info) { return info.param.name; });

// Expects exit 1 with the full path in the message, and no CSV left behind.
TEST_F(CliProgramTest, AMissingGroupFileIsAFileError) {
  const fs::path missing = root_ / "data" / fs::u8path("人事部.group");
  const auto r = Cli({"--csv", testing::Utf8(Out("report.csv")), testing::Utf8(missing)});
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.err, "tallyer-cli: ファイル " + testing::Utf8(missing) + " が見つかりません。\n");
  EXPECT_FALSE(fs::exists(Out("report.csv")));
}

TEST_F(CliProgramTest, ATruncatedGroupFileIsAFileErrorWithoutTable) {
  // Cutting off the last three bytes breaks the group file's format. The run gives exit 1 and
  // nothing on standard output, not even the table.
  const std::string bytes = ReadBytes(group_);
  WriteBytes(group_, bytes.substr(0, bytes.size() - 3));
  const auto r = Cli(April({}));
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.err, "tallyer-cli: ファイルの形式が正しくありません。\n");
  EXPECT_EQ(r.out, "");
}

// A mistyped --type-file would otherwise give a report without any type name
// and a status of success.
TEST_F(CliProgramTest, ATypeFileThatCannotBeReadIsAFileErrorWithoutReport) {
  WriteAprilOfTwoColours();
  // A file that does not exist and a folder are both unreadable. Each gives exit 1, the path in
  // the message, and no CSV.
  for (const fs::path& unreadable : {root_ / "data" / fs::u8path("人事部.type"), root_ / "data"}) {
    const auto r = Cli(April({"--mode", "3", "--type-file", testing::Utf8(unreadable), "--csv",
                              testing::Utf8(Out("report.csv"))}));
    EXPECT_EQ(r.exitStatus, 1) << unreadable;
    EXPECT_EQ(r.err, "tallyer-cli: タイプ別色情報ファイル " + testing::Utf8(unreadable) +
                         " を読めません。 (cannot read the type colour file)\n");
    EXPECT_FALSE(fs::exists(Out("report.csv")));
  }
  // Outside the type mode the file is not used, as in the window.
  const auto r =
      Cli(April({"--type-file", "人事部.type", "--csv", testing::Utf8(Out("report.csv"))}));
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  // Unless entries name their types: then it is read in any mode.
  const auto entries = Cli(
      April({"--type-file", "人事部.type", "--entries-csv", testing::Utf8(Out("entries.csv"))}));
  // The entries output reads the same missing file, so the run exits 1 and no entries file is
  // created.
  EXPECT_EQ(entries.exitStatus, 1) << entries.err;
  EXPECT_FALSE(fs::exists(Out("entries.csv")));
}

TEST_F(CliProgramTest, AReportThatCannotBeWrittenIsAFileErrorWithoutSuccess) {
  WriteAprilOf150Minutes();
  // The target folder does not exist. Standard error holds exactly one line, which names that
  // folder, and no success line.
  const auto r = Cli(April({"--csv", testing::Utf8(root_ / "no-such-folder" / "report.csv")}));
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.err.find("出力しました。"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find("no-such-folder"), std::string::npos) << r.err;
}

// A POSIX path can hold any bytes; JSON holds UTF-8 only.
TEST_F(CliProgramTest, JsonGoesToStandardOutputWithBadPathBytesReplaced) {
#ifdef _WIN32
  // Skipped on Windows, where file names cannot hold a byte that is not UTF-8.
  GTEST_SKIP() << "Windows file names are UTF-16: no byte can be bad";
#endif
  WriteAprilOfTwoColours();
  // The name contains a byte that is not valid UTF-8. It is a copy of the real type file, so the
  // file itself reads.
  const std::string name = std::string("bad\xff") + ".type";
  fs::copy_file(TypeFile(), root_ / "data" / name);
  const auto r = Cli({"--from", "2005-04-01", "--to", "2005-04-30", "--mode", "3", "--type-file",
                      name, "--json", "-", "--csv", Out("report.csv").string(), "営業部.group"},
                     root_ / "data");
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  // The bad byte becomes U+FFFD, the bytes EF BF BD, in the typeFile field. The output is a JSON
  // object starting "{\n" and ending "}\n".
  EXPECT_NE(r.out.find("\"typeFile\": \"bad\xef\xbf\xbd.type\""), std::string::npos) << r.out;
  EXPECT_EQ(r.out.substr(0, 2), "{\n");
  EXPECT_EQ(r.out.substr(r.out.size() - 2), "}\n");
  EXPECT_EQ(r.err, "tallyer-cli: 出力しました。\n");
  EXPECT_TRUE(fs::exists(Out("report.csv")));
  ExpectNoTemporaryFiles();
}

TEST_F(CliProgramTest, OnlyOneOutputMayGoToStandardOutput) {
  WriteAprilOf150Minutes();
  // Each pair of "-" outputs is refused with exit 2, and only the start of the message is checked.
  // The options are named in an order that need not follow the command line: --report before --csv
  // gives "--csv - と --report -".
  const auto entries = Cli(April({"--entries-csv", "-", "--json", "-"}));
  EXPECT_EQ(entries.exitStatus, 2);
  EXPECT_EQ(entries.err.find("tallyer-cli: --json - と --entries-csv - は同時に指定できません。"),
            0u)
      << entries.err;
  const auto r = Cli(April({"--html", "-", "--json", "-"}));
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_EQ(r.err.find("tallyer-cli: --html - と --json - は同時に指定できません。"), 0u) << r.err;
  EXPECT_EQ(r.out, "");
  const auto page = Cli(April({"--report", "-", "--csv", "-"}));
  EXPECT_EQ(page.exitStatus, 2);
  EXPECT_EQ(page.err.find("tallyer-cli: --csv - と --report - は同時に指定できません。"), 0u)
      << page.err;
}

// The summary page is the same bytes in a file and on standard output; the
// classic reports beside it are untouched by it.
TEST_F(CliProgramTest, SummaryPageGoesToAFileOrStandardOutputAlike) {
  WriteAprilOf150Minutes();
  const auto file =
      Cli(April({"--report", Out("report.html").string(), "--csv", Out("report.csv").string()}));
  EXPECT_EQ(file.exitStatus, 0) << file.err;
  EXPECT_EQ(file.err, "tallyer-cli: 出力しました。\n");
  const auto out = Cli(April({"--report", "-"}));
  EXPECT_EQ(out.exitStatus, 0) << out.err;
  EXPECT_EQ(out.err, "");
  const std::string page = ReadBytes(Out("report.html"));
  // All but the time it was made, which may have moved on a minute.
  const auto timeless = [](const std::string& html) {
    // Cuts from the made-at paragraph up to, but not including, its closing </p>. A page without
    // that paragraph is kept whole.
    const std::size_t made = html.find("<p class=\"made\">");
    return made == std::string::npos ? html
                                     : html.substr(0, made) + html.substr(html.find("</p>", made));
  };
  // The page is the same bytes on standard output as in the file, apart from that paragraph.
  EXPECT_EQ(timeless(out.out), timeless(page));
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(page.find("<h1>営業部</h1>"), std::string::npos);
  // The CSV written beside the page is byte-identical to the plain CSV report.
  EXPECT_EQ(ReadBytes(Out("report.csv")), J(std::string("グループ名：営業部\r\n") + kAprilLine +
                                            "\r\n田中,3,2時間30分\r\n鈴木,0,0時間00分\r\n"));
  ExpectNoTemporaryFiles();
}

// The CSV failing leaves the HTML and the JSON written, and the status says so.
TEST_F(CliProgramTest, AnOutputThatCannotBeWrittenLeavesTheOthersWritten) {
  WriteAprilOf150Minutes();
  // The CSV targets a missing folder while the HTML and JSON go to out. The run gives exit 1 with
  // one error line, and the other two files exist.
  const auto r = Cli(April({"--csv", (root_ / "no-such-folder" / "r.csv").string(), "--html",
                            Out("report.html").string(), "--json", Out("report.json").string()}));
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_TRUE(fs::exists(Out("report.html")));
  EXPECT_TRUE(fs::exists(Out("report.json")));
}

TEST_F(CliProgramTest, VersionNeedsNoGroupFile) {
  // --version ignores a group argument, even one that does not exist.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--version"},
        std::vector<std::string>{"--version", "missing.group"}}) {
    const auto r = Cli(args);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.out, "tallyer-cli 2.0.0\n");
    EXPECT_EQ(r.err, "");
  }
}

// A scheduled task starts in another folder: the file's relative paths are
// taken from its own folder, and its run writes what the same options give.
TEST_F(CliProgramTest, ASettingsFileRunsLikeItsOptionsFromAnyFolder) {
  WriteAprilOfTwoColours();
  // The settings file lives in data and is run from capture, so its relative group path and
  // targets must resolve from data.
  const fs::path settings = root_ / "data" / fs::u8path("月次.tallyer");
  // {group} becomes the group name and {period} becomes the dates as yyyymmdd-yyyymmdd. This gives
  // 営業部_20050401-20050430.csv.
  WriteBytes(settings, R"({"version": 1, "group": "営業部.group", "mode": 2,
    "period": {"from": "2005-04-01", "to": "2005-04-30"}, "noTentative": true,
    "outputs": [{"kind": "csv", "target": "../out/{group}_{period}.csv"},
                {"kind": "json", "target": "../out/{group}.json"}]})");
  const auto r = Cli({"--settings", testing::Utf8(settings)}, root_ / "capture");
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  // The same options typed directly must produce byte-identical files.
  const auto direct =
      Cli(April({"--mode", "2", "--no-tentative", "--csv", testing::Utf8(Out("report.csv")),
                 "--json", testing::Utf8(Out("report.json"))}));
  ASSERT_EQ(direct.exitStatus, 0) << direct.err;
  EXPECT_EQ(ReadBytes(root_ / "out" / fs::u8path("営業部_20050401-20050430.csv")),
            ReadBytes(Out("report.csv")));
  EXPECT_EQ(ReadBytes(root_ / "out" / fs::u8path("営業部.json")), ReadBytes(Out("report.json")));
}

TEST_F(CliProgramTest, ASettingsFileThatCannotBeRunIsToldWithItsKey) {
  const fs::path settings = root_ / "data" / "monthly.tallyer";
  // A settings file that does not exist gives exit 1 and its path in the message.
  const auto missing = Cli({"--settings", testing::Utf8(settings)});
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_NE(missing.err.find(testing::Utf8(settings)), std::string::npos) << missing.err;

  // Mode 9 is out of range. The run gives exit 2, and the message names both the file and the
  // "mode" key.
  WriteBytes(settings, R"({"version": 1, "group": "営業部.group", "mode": 9})");
  const auto wrong = Cli({"--settings", testing::Utf8(settings)});
  EXPECT_EQ(wrong.exitStatus, 2);
  EXPECT_NE(wrong.err.find(testing::Utf8(settings)), std::string::npos) << wrong.err;
  EXPECT_NE(wrong.err.find("\"mode\""), std::string::npos) << wrong.err;

  // Nor is a report written over it.
  WriteBytes(settings, R"({"version": 1, "group": "営業部.group",
    "outputs": [{"kind": "json", "target": "monthly.tallyer"}]})");
  // The JSON target resolves beside the settings file, so it names the settings file itself. The
  // run is refused with 2, and the file still starts with its own JSON.
  const auto overIt = Cli({"--settings", testing::Utf8(settings)});
  EXPECT_EQ(overIt.exitStatus, 2) << overIt.err;
  EXPECT_EQ(ReadBytes(settings).substr(0, 12), "{\"version\": ");
}

TEST_F(CliProgramTest, HelpExitsWithZero) {
  // --help prints the usage line on standard output with exit 0 and needs no group file.
  const auto r = Cli({"--help"});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_NE(r.out.find("Usage: tallyer-cli [OPTIONS] [GROUP_FILE]"), std::string::npos);
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace tallyer::testing
