// tallyer-cli's whole run, called in-process over string streams: every kind
// of the list of outputs is reachable by its option, and each output goes to
// the stream it belongs to.
#include "cli/cli_run.h"

#include <gtest/gtest.h>

#include <filesystem>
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

class CliRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    group_ = root_ / fs::u8path("営業部.group");
    WriteBytes(group_, GroupFileBuilder().Name(J("営業部")).Add(J("田中"), "tanaka").Build());
    MonthFileBuilder month;
    month.Add(Entry("tanaka", "2005-04-01 09:00", "2005-04-01 10:00", 0x0000FF, "会議"));
    WriteBytes(root_ / fs::u8path("営業部200504.sch"), month.Build());
  }

  int Run(std::vector<std::string> more) {
    std::vector<std::string> args{"tallyer-cli", "--from", "2005-04-01", "--to", "2005-04-30"};
    args.insert(args.end(), more.begin(), more.end());
    args.push_back(Utf8(group_));
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return RunCommandLine(static_cast<int>(argv.size()), argv.data(), {out_, report_, err_});
  }

  TempDir root_;
  fs::path group_;
  std::ostringstream out_, report_, err_;
};

TEST_F(CliRunTest, EveryKindOfTheListIsWrittenByItsOption) {
  for (const OutputKind& kind : OutputKinds()) {
    const fs::path target = root_ / ("out." + std::string(kind.extension));
    const std::string option = "--" + std::string(kind.option);
    EXPECT_EQ(Run({option, Utf8(target)}), cli::kExitDone) << option << err_.str();
    EXPECT_GT(fs::file_size(target), 0u) << option;
    EXPECT_EQ(out_.str(), "") << option;
    fs::remove(target);
  }
}

TEST_F(CliRunTest, AReportToStandardOutputGoesToTheReportStreamAndTheTableToTheTerminal) {
  ASSERT_EQ(Run({"--csv", "-"}), cli::kExitDone) << err_.str();
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(Cp932ToUtf8(report_.str()).rfind("グループ名：営業部\r\n", 0), 0u);

  report_.str("");
  ASSERT_EQ(Run({}), cli::kExitDone) << err_.str();
  EXPECT_EQ(report_.str(), "");
  EXPECT_EQ(out_.str().rfind("グループ名：営業部\n", 0), 0u);
}

TEST_F(CliRunTest, AKindThatCannotGoToStandardOutputIsAUsageError) {
  for (const OutputKind& kind : OutputKinds()) {
    if (kind.toStdout) continue;
    err_.str("");
    const std::string option = "--" + std::string(kind.option);
    EXPECT_EQ(Run({option, "-"}), cli::kExitUsage) << option;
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

}  // namespace
}  // namespace tallyer::testing
