/*
 * Checks ExportResult and ReportTargetAllowed against real files in a temporary folder. A result
 * may go to a new file. It is refused over the run's group file, a month file, the type file
 * however it is named, and a name like new.TYPE that no file has yet, and it fails when the folder
 * is missing. Each refusal or failure shows exactly one message through the recording UI, and the
 * target keeps the bytes it had.
 */
#include "run/result_export.h"

#include <gtest/gtest.h>

#include <ostream>

#include "data/cp932.h"
#include "scheduler_files/temp_dir.h"
#include "support/recording_ui.h"

namespace tallyer {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::RecordingUi;
using testing::TempDir;
using testing::WriteBytes;

// Writes only the group name, so the target's bytes alone show whether ExportResult wrote,
// whatever a real report would contain.
class GroupNameFormatter : public Formatter {
 public:
  void Write(const TallyResult& result, std::ostream& out) const override {
    out << result.groupName;
  }
};

// One export target: written is what ExportResult must return, and messageEnd is the UTF-8 ending
// of the single message expected.
struct ExportCase {
  const char* name;
  const char* target;  // in the group's folder
  bool written;
  const char* messageEnd;  // UTF-8; empty: no message
};

class ExportResultTest : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ExportResultTest, WritesOnlyWhereARunMayWrite) {
  const ExportCase& c = GetParam();
  TempDir dir;
  const fs::path group = dir / "g.group";
  WriteBytes(group, "group");
  WriteBytes(dir / "g200506.sch", "month");
  WriteBytes(dir / "colours.txt", "types");
  TallyResult result;
  result.groupName = "bytes";
  result.settings.groupPath = group;
  result.settings.typeFilePath = dir / "colours.txt";
  const fs::path target = dir / c.target;
  // The target's bytes before the export, or empty when it does not exist; a refused export must
  // leave exactly these.
  const std::string before = fs::exists(target) ? ReadBytes(target) : std::string();

  RecordingUi ui;
  EXPECT_EQ(ExportResult(GroupNameFormatter(), result, target, ui), c.written);
  EXPECT_EQ(fs::exists(target) ? ReadBytes(target) : std::string(), c.written ? "bytes" : before);
  if (*c.messageEnd == '\0') {
    EXPECT_TRUE(ui.messages.empty());
  } else {
    ASSERT_EQ(ui.messages.size(), 1u);
    // The UI receives CP932 text, so it is converted to UTF-8 and only its ending is compared,
    // since the message begins with the path.
    EXPECT_TRUE(Cp932ToUtf8(ui.messages[0].text).ends_with(c.messageEnd))
        << Cp932ToUtf8(ui.messages[0].text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ExportResultTest,
    ::testing::Values(ExportCase{"NewFile", "out.json", true, ""},
                      ExportCase{"TheGroupFile", "g.group", false,
                                 "は集計に使うファイルなので上書きできません。"},
                      ExportCase{"AMonthFile", "g200506.sch", false,
                                 "は集計に使うファイルなので上書きできません。"},
                      ExportCase{"TheTypeFileHoweverNamed", "colours.txt", false,
                                 "は集計に使うファイルなので上書きできません。"},
                      ExportCase{"ANewSchedulerName", "new.TYPE", false,
                                 "は集計に使うファイルなので上書きできません。"},
                      ExportCase{"AMissingFolder", "no/such/out.json", false, "。"}),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

// The group file reached through "." is still refused with one message, while g.html beside it
// passes and adds none.
TEST(ReportTargetAllowed, AsksBeforeARunWithTheRunsOwnFiles) {
  TempDir dir;
  TallySettings settings;
  settings.groupPath = dir / "g.group";
  WriteBytes(settings.groupPath, "group");
  RecordingUi ui;
  EXPECT_TRUE(ReportTargetAllowed(settings, dir / "g.html", ui));
  EXPECT_FALSE(ReportTargetAllowed(settings, dir / "." / "g.group", ui));
  EXPECT_EQ(ui.messages.size(), 1u);
}

}  // namespace
}  // namespace tallyer
