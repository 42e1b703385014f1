// tallyer-cli's whole run, called in-process over string streams: every kind
// of the list of outputs is reachable by its option, and each output goes to
// the stream it belongs to.
#include "cli/cli_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "data/cp932.h"
#include "report/formats/output_kinds.h"
#include "scheduler_files/archive_writer.h"
#include "scheduler_files/temp_dir.h"
#include "support/schedule_builders.h"
#include "support/text_match.h"

namespace tallyer::testing {
namespace {

namespace fs = std::filesystem;
using cli::CliStreams;
using cli::RunCommandLine;

// Each test has a group with one visible member, tanaka, and an April 2005 month file holding one
// red 60-minute schedule, all in root_.
class CliRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    group_ = root_ / fs::u8path("営業部.group");
    WriteBytes(group_, GroupFileBuilder().Name(J("営業部")).Add(J("田中"), "tanaka").Build());
    MonthFileBuilder month;
    month.Add(Entry("tanaka", "2005-04-01 09:00", "2005-04-01 10:00", 0x0000FF, "会議"));
    WriteBytes(root_ / fs::u8path("営業部200504.sch"), month.Build());
  }

  // Builds argv with the program name first, then the period, the extra options, and the group
  // path last. out_, report_ and err_ accumulate across calls, so tests clear them with str("")
  // before a check that needs them empty.
  int Run(std::vector<std::string> more, const char* from = "2005-04-01",
          const char* to = "2005-04-30") {
    std::vector<std::string> args{"tallyer-cli", "--from", from, "--to", to};
    args.insert(args.end(), more.begin(), more.end());
    args.push_back(Utf8(group_));
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    // The argv pointers stay valid because args outlives the call.
    return RunCommandLine(static_cast<int>(argv.size()), argv.data(), {out_, report_, err_});
  }

  TempDir root_;
  fs::path group_;
  std::ostringstream out_, report_, err_;
};

TEST_F(CliRunTest, EveryKindOfTheListIsWrittenByItsOption) {
  // Each kind's option comes from its list entry and writes a file with that kind's extension. The
  // file is removed afterwards, so the next kind's size check sees only its own output.
  for (const OutputKind& kind : OutputKinds()) {
    const fs::path target = root_ / ("out." + std::string(kind.extension));
    const std::string option = "--" + std::string(kind.option);
    EXPECT_EQ(Run({option, Utf8(target)}), cli::kExitDone) << option << err_.str();
    EXPECT_GT(fs::file_size(target), 0u) << option;
    // No kind with a file target writes to the terminal stream.
    EXPECT_EQ(out_.str(), "") << option;
    fs::remove(target);
  }
}

TEST_F(CliRunTest, AReportToStandardOutputGoesToTheReportStreamAndTheTableToTheTerminal) {
  // "-" sends the CSV bytes to report_, not out_. They are converted to UTF-8 to check the first
  // line.
  ASSERT_EQ(Run({"--csv", "-"}), cli::kExitDone) << err_.str();
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(Cp932ToUtf8(report_.str()).rfind("グループ名：営業部\r\n", 0), 0u);

  report_.str("");
  // With no output option, the table goes to out_ and report_ stays empty.
  ASSERT_EQ(Run({}), cli::kExitDone) << err_.str();
  EXPECT_EQ(report_.str(), "");
  EXPECT_EQ(out_.str().rfind("グループ名：営業部\n", 0), 0u);
}

TEST_F(CliRunTest, AKindThatCannotGoToStandardOutputIsAUsageError) {
  for (const OutputKind& kind : OutputKinds()) {
    // Only kinds that cannot go to standard output are tried with "-".
    if (kind.toStdout) continue;
    err_.str("");
    const std::string option = "--" + std::string(kind.option);
    EXPECT_EQ(Run({option, "-"}), cli::kExitUsage) << option;
    // Each gives a usage status, a message naming the option, and nothing in report_.
    EXPECT_EQ(err_.str().rfind("tallyer-cli: " + option + " は標準出力 (-) に", 0), 0u) << option;
    EXPECT_EQ(report_.str(), "");
  }
}

TEST_F(CliRunTest, AProblemIsToldOnTheErrorStream) {
  EXPECT_EQ(Run({"--member", "nobody"}), cli::kExitUsage);
  EXPECT_EQ(err_.str(),
            "tallyer-cli: メンバー \"nobody\" はグループにいません。 (no visible member has this "
            "key)\n--member に指定できるキー / keys:\n  tanaka (田中)\n");
  EXPECT_EQ(out_.str() + report_.str(), "");
}

// Type names are checked against the type colour file right after it is
// found readable, in any mode.
TEST_F(CliRunTest, TypeNamesAreCheckedAgainstTheTypeFile) {
  const fs::path types = root_ / fs::u8path("営業部.type");
  // 打合せ has the same colour, 255,0,0, as 会議, which is listed first.
  WriteBytes(types, J("会議\t255,0,0\r\n打合せ\t255,0,0\r\n外出\t0,128,255\r\n"));
  // An empty error string leaves standard error unchecked for that case. The missing-file case
  // checks only its kExitFileError status.
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* error;
  } cases[] = {
      {{"--type", "休暇", "--type-file", Utf8(types)},
       cli::kExitUsage,
       "tallyer-cli: タイプ「休暇」はタイプ別色情報ファイルにありません。\n"
       "--type, --exclude-type に指定できる名前 / names:\n  会議\n  打合せ\n  外出\n"},
      {{"--exclude-type", "打合せ", "--type-file", Utf8(types)},
       cli::kExitUsage,
       "tallyer-cli: タイプ「打合せ」の色は、先に「会議」の名前で登録されています。\n"},
      {{"--type", "会議", "--type-file", Utf8(root_ / "missing.type")}, cli::kExitFileError, ""},
      {{"--exclude-type", "外出", "--type-file", Utf8(types)}, cli::kExitDone, ""},
  };
  for (const auto& c : cases) {
    err_.str("");
    EXPECT_EQ(Run(c.arguments), c.status) << c.arguments[1];
    if (*c.error != '\0') {
      EXPECT_EQ(err_.str(), c.error);
    }
  }
  // The type keeps the red schedule whatever the mode.
  report_.str("");
  // In the default mode, --type 会議 keeps the one red schedule. The JSON shows a total count of 1,
  // "#ff0000" alone in the colour filter, and nothing left out by colour.
  ASSERT_EQ(Run({"--type", "会議", "--type-file", Utf8(types), "--json", "-"}), cli::kExitDone);
  const auto doc = nlohmann::json::parse(report_.str());
  EXPECT_EQ(doc["totals"]["count"], 1);
  EXPECT_EQ(doc["options"]["colours"]["only"], nlohmann::json::array({"#ff0000"}));
  EXPECT_EQ(doc["leftOut"]["colour"]["count"], 0);
}

// Months whose files could not be read whole are said on the error stream,
// one line per reason, and the run still succeeds.
TEST_F(CliRunTest, MonthsNotReadWholeAreToldAndTheRunSucceeds) {
  const std::string april = ReadBytes(root_ / fs::u8path("営業部200504.sch"));
  // June is April's file cut by one byte, August is a folder, and September is a whole copy.
  // February, March, May, July and October have no file.
  WriteBytes(root_ / fs::u8path("営業部200506.sch"), april.substr(0, april.size() - 1));
  fs::create_directory(root_ / fs::u8path("営業部200508.sch"));
  WriteBytes(root_ / fs::u8path("営業部200509.sch"), april);

  // 15 February to 1 October touches every month from February to October. Adjacent missing months
  // are joined into one range, as February–March shows.
  ASSERT_EQ(Run({"--json", "-"}, "2005-02-15", "2005-10-01"), cli::kExitDone);
  EXPECT_EQ(
      err_.str(),
      "tallyer-cli: 次の月のファイルがありません：2005年2月～2005年3月、2005年5月、2005年7月、"
      "2005年10月\n"
      "tallyer-cli: 次の月のファイルは途中までしか読めませんでした：2005年6月\n"
      "tallyer-cli: 次の月のファイルを開けませんでした：2005年8月\n");
  // After teamRows, in calendar order whatever the reason.
  const auto json = nlohmann::ordered_json::parse(report_.str());
  // ordered_json keeps the written key order, so the key just before unreadMonths must be
  // teamRows.
  EXPECT_EQ(std::prev(json.find("unreadMonths")).key(), "teamRows");
  // Each range carries from, to and a reason, which is missing, cut or unreadable.
  EXPECT_EQ(json["unreadMonths"].dump(),
            R"([{"from":"2005-02","to":"2005-03","reason":"missing"},)"
            R"({"from":"2005-05","to":"2005-05","reason":"missing"},)"
            R"({"from":"2005-06","to":"2005-06","reason":"cut"},)"
            R"({"from":"2005-07","to":"2005-07","reason":"missing"},)"
            R"({"from":"2005-08","to":"2005-08","reason":"unreadable"},)"
            R"({"from":"2005-10","to":"2005-10","reason":"missing"}])");
}

TEST_F(CliRunTest, APeriodWhoseFilesAreWholeSaysNothingAndKeepsItsJson) {
  // April's file is whole, so the error stream stays empty and the JSON has no unreadMonths key.
  ASSERT_EQ(Run({"--json", "-"}), cli::kExitDone);
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(report_.str().find("unreadMonths"), std::string::npos);
}

}  // namespace
}  // namespace tallyer::testing
