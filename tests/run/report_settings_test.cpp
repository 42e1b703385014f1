/*
 * Tests saved report settings files: ReportSettingsText must write exactly the bytes of a stored
 * sample, and ReadReportSettings must read it back with relative paths joined to the file's
 * folder. An older sample must keep the defaults for keys it lacks. Malformed content must give a
 * SettingsFileError naming the file and the offending key. A last check keeps the keys the file
 * format holds equal to the JSON and file keys of the described run options.
 */
#include "run/report_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "data/cp932.h"
#include "data/path_text.h"
#include "run/settings_file_options.h"
#include "scheduler_files/temp_dir.h"
#include "tally/run_options.h"

namespace tallyer {
namespace {

namespace fs = std::filesystem;

// The folder of the stored samples every_option.tallyer and before_later_options.tallyer, set by
// the build.
const fs::path kData = fs::path(TALLYER_RUN_TEST_DATA);

// Binary mode keeps line endings as stored, so the comparison with written text is byte for byte;
// an unreadable file yields an empty string and fails that comparison.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// On a read error the message is recorded as a non-fatal failure and a default ReportSettings is
// returned, so the calling test goes on and its expectations fail one by one.
ReportSettings Read(const fs::path& path) {
  auto read = ReadReportSettings(path);
  if (auto* error = std::get_if<SettingsFileError>(&read)) ADD_FAILURE() << error->message;
  return std::holds_alternative<ReportSettings>(read) ? std::get<ReportSettings>(read)
                                                      : ReportSettings{};
}

// Every option is set away from its default so that each must show up in the written text; paths
// are given relative and are expected in the sample as given.
TEST(ReportSettings, WritesEveryOptionInTheFilesShape) {
  ReportSettings report;
  TallySettings& s = report.settings;
  s.groupPath = fs::u8path("data/営業部.group");
  report.period = ReportSettings::Period::kDates;
  s.firstDate = DateTime::FromParts(2025, 1, 1);
  s.lastDate = DateTime::FromParts(2025, 1, 31, 23, 59);
  s.mode = kModeType;
  s.everyone = false;
  s.selectedKeys = {"tanaka", "suzuki"};
  s.bandOnly = true;
  s.bandStart = DateTime::FromParts(2000, 1, 1, 9, 0);
  s.bandEnd = DateTime::FromParts(2000, 1, 1, 18, 0);
  s.contentOnly = s.exactMatch = s.ignoreCaseWidth = true;
  s.contentText = Utf8ToCp932("会議");
  s.moreContentTexts = {Utf8ToCp932("打合せ")};
  s.excludeContentTexts = {Utf8ToCp932("定例")};
  s.onlyColours = {0x0000FF, 0x00FF00};
  s.excludeColours = {0x123456};
  s.onlyTypes = {Utf8ToCp932("会議")};
  s.excludeTypes = {Utf8ToCp932("休暇")};
  s.noOverlap = s.noTentative = s.byCategory = s.entries = true;
  s.typeFilePath = fs::u8path("data/営業部.type");
  s.durationFormat = 1;
  // 465 minutes, which the sample must hold in its own form.
  s.capacityMinutes = 7 * 60 + 45;
  s.calendarPath = fs::u8path("data/会社カレンダー.txt");
  s.breakdownUnit = PeriodUnit::kMonth;
  s.compare = CompareRequest{CompareKind::kDates, DateTime::FromParts(2024, 12, 1),
                             DateTime::FromParts(2024, 12, 31, 23, 59)};
  // Targets keep their name fields unfilled; one is relative and one absolute, to show how each is
  // resolved when read back.
  report.outputs = {{FindOutputKind("json"), fs::u8path("{group}_{period}.json")},
                    {FindOutputKind("xlsx"), fs::u8path("/srv/share/{group}_{period}.xlsx")}};
  EXPECT_EQ(ReportSettingsText(report), ReadBytes(kData / "every_option.tallyer"));
}

TEST(ReportSettings, ReadsEveryOptionWithPathsFromTheFilesFolder) {
  const ReportSettings report = Read(kData / "every_option.tallyer");
  const TallySettings& s = report.settings;
  // The relative path in the file, data/営業部.group, is joined to the sample's folder.
  EXPECT_EQ(s.groupPath, kData / fs::u8path("data/営業部.group"));
  EXPECT_EQ(s.typeFilePath, kData / fs::u8path("data/営業部.type"));
  EXPECT_EQ(s.capacityMinutes, 7 * 60 + 45);
  EXPECT_TRUE(s.byCategory);
  EXPECT_EQ(s.calendarPath, kData / fs::u8path("data/会社カレンダー.txt"));
  // The folder is kept with the settings so that output targets can be resolved later, not at read
  // time.
  EXPECT_EQ(report.folder, kData);
  ASSERT_TRUE(s.compare);
  EXPECT_EQ(s.compare->kind, CompareKind::kDates);
  EXPECT_EQ(s.compare->to, DateTime::FromParts(2024, 12, 31, 23, 59));
  // Written again, it differs only in the paths the folder now leads.
  ReportSettings relative = report;
  relative.settings.groupPath = fs::u8path("data/営業部.group");
  relative.settings.typeFilePath = fs::u8path("data/営業部.type");
  relative.settings.calendarPath = fs::u8path("data/会社カレンダー.txt");
  EXPECT_EQ(ReportSettingsText(relative), ReadBytes(kData / "every_option.tallyer"));
  ASSERT_EQ(report.outputs.size(), 2u);
  // The relative target is joined to the folder, while the absolute one comes back as written.
  EXPECT_EQ(ResolveAgainst(report.folder, report.outputs[0].target),
            kData / "{group}_{period}.json");
  EXPECT_EQ(ResolveAgainst(report.folder, report.outputs[1].target),
            fs::u8path("/srv/share/{group}_{period}.xlsx"));
}

// A file saved before the later options existed runs with their defaults.
TEST(ReportSettings, AFileWithoutTheLaterKeysKeepsTheirDefaults) {
  // The older sample names a period preset and holds none of the later keys; each missing key must
  // read as the TallySettings default.
  const ReportSettings report = Read(kData / "before_later_options.tallyer");
  const TallySettings defaults;
  const TallySettings& s = report.settings;
  EXPECT_EQ(report.period, ReportSettings::Period::kNamed);
  EXPECT_EQ(report.named, NamedPeriod::kLastMonth);
  EXPECT_EQ(s.groupPath, kData / fs::u8path("営業部.group"));
  EXPECT_EQ(s.mode, defaults.mode);
  EXPECT_TRUE(s.everyone);  // as on the command line
  EXPECT_EQ(s.bandOnly, defaults.bandOnly);
  EXPECT_EQ(s.contentOnly, defaults.contentOnly);
  EXPECT_EQ(s.typeFilePath, defaults.typeFilePath);
  EXPECT_EQ(s.durationFormat, defaults.durationFormat);
  // No capacity, breakdown unit, category split or calendar unless the file asks for them.
  EXPECT_EQ(s.capacityMinutes, 0);
  EXPECT_FALSE(s.breakdownUnit);
  EXPECT_FALSE(s.byCategory);
  EXPECT_TRUE(s.calendarPath.empty());
  ASSERT_EQ(report.outputs.size(), 1u);
  EXPECT_EQ(report.outputs[0].kind, FindOutputKind("csv"));
}

// name is the instance suffix; fileError marks text that is not JSON at all rather than a bad
// value.
struct ErrorCase {
  const char* name;
  const char* text;
  bool fileError;
  const char* key;  // named in the message; "" for a file error
};

class ReportSettingsErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// The message must always contain the settings file's path. For a value error it must also contain
// the key in double quotes. For a file error the key is empty, and the check only requires that
// the message not begin with an empty quoted pair.
TEST_P(ReportSettingsErrorTest, NamesTheFileAndTheKey) {
  const ErrorCase& c = GetParam();
  // The text is parsed directly and the path serves only to name the file; nothing is read from
  // disk.
  const auto read = ParseReportSettings(c.text, fs::u8path("/tasks/月次.tallyer"));
  ASSERT_TRUE(std::holds_alternative<SettingsFileError>(read));
  const SettingsFileError& error = std::get<SettingsFileError>(read);
  EXPECT_EQ(error.fileError, c.fileError);
  EXPECT_NE(error.message.find("/tasks/月次.tallyer"), std::string::npos) << error.message;
  EXPECT_NE(error.message.find(std::string("\"") + c.key + "\""),
            c.fileError ? 0 : std::string::npos)
      << error.message;
}

// Cases cover a missing or newer version, unknown keys, dates not on the calendar such as
// 2025-02-30, and band times past the day. They also cover numbers where a switch or a "h:mm"
// capacity is wanted, a capacity over 24:00, an empty calendar path, unknown output kinds and the
// same kind given twice. The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReportSettingsErrorTest,
    ::testing::Values(
        ErrorCase{"NotJson", "{\"version\": 1,", true, ""},
        ErrorCase{"UnknownKey", R"({"version": 1, "colour": "red"})", false, "colour"},
        ErrorCase{"NewerVersion", R"({"version": 2})", false, "version"},
        ErrorCase{"NoVersion", R"({"group": "a.group"})", false, "version"},
        ErrorCase{"WrongMode", R"({"version": 1, "mode": 5})", false, "mode"},
        ErrorCase{"WrongPreset", R"({"version": 1, "period": {"preset": "next-month"}})", false,
                  "period"},
        ErrorCase{"PresetAndDates",
                  R"({"version": 1, "period": {"preset": "today", "from": "2025-01-01"}})", false,
                  "period"},
        ErrorCase{"WrongDate",
                  R"({"version": 1, "period": {"from": "2025-02-30", "to": "2025-03-01"}})", false,
                  "period"},
        ErrorCase{"WrongBand", R"({"version": 1, "band": {"from": "25:00", "to": "26:00"}})", false,
                  "band"},
        ErrorCase{"WrongSwitch", R"({"version": 1, "noOverlap": 1})", false, "noOverlap"},
        ErrorCase{"WrongContent", R"({"version": 1, "content": {"text": "a", "regex": true}})",
                  false, "content"},
        ErrorCase{"WrongMembers", R"({"version": 1, "members": [1]})", false, "members"},
        ErrorCase{"WrongCapacity", R"({"version": 1, "capacity": "24:01"})", false, "capacity"},
        ErrorCase{"CapacityAsNumber", R"({"version": 1, "capacity": 480})", false, "capacity"},
        ErrorCase{"WrongCalendar", R"({"version": 1, "calendar": ""})", false, "calendar"},
        ErrorCase{"WrongCompare", R"({"version": 1, "compare": "next"})", false, "compare"},
        ErrorCase{"WrongCompareDate",
                  R"({"version": 1, "compare": {"from": "2025-02-30", "to": "2025-03-01"}})", false,
                  "compare"},
        ErrorCase{"WrongUnit", R"({"version": 1, "by": "hour"})", false, "by"},
        ErrorCase{"WrongKind", R"({"version": 1, "outputs": [{"kind": "pdf", "target": "a"}]})",
                  false, "outputs"},
        ErrorCase{"KindTwice",
                  R"({"version": 1, "outputs": [{"kind": "csv", "target": "a"},
                                                {"kind": "csv", "target": "b"}]})",
                  false, "outputs"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportSettings, AFileThatCannotBeReadIsAFileError) {
  testing::TempDir folder;
  // Both a missing file and a folder fail to read, and each must be reported as a file error.
  for (const fs::path& path : {folder / "missing.tallyer", folder.Path()}) {
    const auto read = ReadReportSettings(path);
    ASSERT_TRUE(std::holds_alternative<SettingsFileError>(read)) << path;
    EXPECT_TRUE(std::get<SettingsFileError>(read).fileError);
    // The message must contain the path as PathText renders it.
    EXPECT_NE(std::get<SettingsFileError>(read).message.find(PathText(path)), std::string::npos);
  }
}

// Every option of the description has its place in the file.
TEST(ReportSettings, HoldsEveryDescribedJsonOption) {
  // Both the JSON key and the file key of each run option count as described. Equal sets mean
  // every described key is held, and the file holds no key that is not described.
  std::set<std::string_view> described, held;
  for (const RunOption& option : RunOptions()) {
    if (!option.jsonKey.empty()) described.insert(option.jsonKey);
    if (!option.fileKey.empty()) described.insert(option.fileKey);
  }
  for (const SettingsFileOption& option : SettingsFileOptions()) held.insert(option.key);
  EXPECT_EQ(held, described);
}

}  // namespace
}  // namespace tallyer
