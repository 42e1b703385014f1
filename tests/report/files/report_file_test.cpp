/*
 * Checks WriteReportFile, which puts a report into its target path, either from a document's bytes
 * or through a writer that fills a file it is handed. The tests replace existing files and then
 * check the bytes, the permission bits and, through a sorted folder listing, that no other file is
 * left beside the target; they also write through links and to devices, and check that each
 * failure becomes one CP932 message naming the path. WriteShown returns whether writing worked
 * and, on failure, passes the message and its kind to the recording UI.
 */
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>
#include <filesystem>

#include "data/cp932.h"
#include "data/file_error.h"
#include "report/files/report_file.h"
#include "scheduler_files/temp_dir.h"
#include "support/recording_ui.h"
#include "support/text_match.h"

namespace tallyer {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::RecordingUi;
using testing::TempDir;
using testing::WriteBytes;

// Writes as the run does, the target chosen by the output path, and tells
// the recording UI what the run would show.
bool WriteShown(const std::string& doc, const fs::path& outputPath, const fs::path& htmlReportPath,
                RecordingUi& ui) {
  // An empty output path sends the document to the HTML report path instead; the CSV test gives
  // both paths and checks that the HTML file is not made.
  const auto problem = WriteReportFile(outputPath.empty() ? htmlReportPath : outputPath, doc);
  if (problem) ui.ShowMessage(problem->message, problem->kind);
  return !problem;
}

// Sorted file names of a folder, compared with the target alone to show that no temporary or
// partial file stayed behind.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WriteReportFile, WritesTheDocumentToTheCsvPath) {
  TempDir dir;
  RecordingUi ui;
  // The document's bytes are written unchanged, non-ASCII bytes and CR LF line ends included.
  const std::string doc = "a,b\r\n\x8c\x8f\r\n";
  ASSERT_TRUE(WriteShown(doc, dir / "out.csv", dir / "page.html", ui));
  EXPECT_EQ(ReadBytes(dir / "out.csv"), doc);
  EXPECT_FALSE(fs::exists(dir / "page.html"));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"out.csv"});
}

TEST(WriteReportFile, WritesTheHtmlPathWhenNoOutputPathIsGiven) {
  TempDir dir;
  RecordingUi ui;
  ASSERT_TRUE(WriteShown("<html>", fs::path(), dir / "page.html", ui));
  EXPECT_EQ(ReadBytes(dir / "page.html"), "<html>");
  EXPECT_TRUE(ui.messages.empty());
}

TEST(WriteReportFile, ReplacesALongerFileCompletely) {
  TempDir dir;
  RecordingUi ui;
  WriteBytes(dir / "out.csv", std::string(10000, 'x'));
  ASSERT_TRUE(WriteShown("short\r\n", dir / "out.csv", fs::path(), ui));
  // Nothing of the 10000 older bytes survives past the new end.
  EXPECT_EQ(ReadBytes(dir / "out.csv"), "short\r\n");
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"out.csv"});
}

TEST(WriteReportFile, KeepsThePermissionsOfAReplacedFile) {
  TempDir dir;
  RecordingUi ui;
#ifdef _WIN32
  GTEST_SKIP() << "Windows files have no permission bits, only the read-only attribute";
#endif
  WriteBytes(dir / "out.csv", "old");
  fs::permissions(dir / "out.csv", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WriteShown("new", dir / "out.csv", fs::path(), ui));
  // Masking with perms::all compares only the permission bits, owner read and write.
  EXPECT_EQ(fs::status(dir / "out.csv").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST(WriteReportFile, ReadOnlyFileIsRefusedAndKept) {
  TempDir dir;
  RecordingUi ui;
  WriteBytes(dir / "out.csv", "old");
  // With no write bit for anyone the write is refused with the access-denied text, and the old
  // bytes remain.
  fs::permissions(dir / "out.csv",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(WriteShown("new", dir / "out.csv", fs::path(), ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            Utf8ToCp932((dir / "out.csv").string() + " へのｱｸｾｽは拒否されました。"));
  EXPECT_EQ(ReadBytes(dir / "out.csv"), "old");
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"out.csv"});
}

TEST(WriteReportFile, WritesAWritableFileInAFolderThatTakesNoNewFiles) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no folder permission bits to take the right to create away";
#else
  if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
#endif
  TempDir dir;
  RecordingUi ui;
  fs::create_directory(dir / "locked");
  WriteBytes(dir / "locked" / "out.csv", "an older and longer report");
  // The folder keeps read and search for its owner but loses write, so no new file can be made
  // beside the target; the target itself can still be opened and written, and the test expects the
  // new, shorter bytes with nothing left over.
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  const bool written = WriteShown("new", dir / "locked" / "out.csv", fs::path(), ui);
  // Write rights come back before the checks, so the folder can be emptied and removed afterwards
  // whatever the outcome.
  fs::permissions(dir / "locked", fs::perms::owner_all);
  EXPECT_TRUE(written);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ReadBytes(dir / "locked" / "out.csv"), "new");
}

TEST(WriteReportFile, WritesThroughASymbolicLink) {
  TempDir dir;
  RecordingUi ui;
  WriteBytes(dir / "real.csv", "old contents");
  std::error_code ec;
  // The error_code form reports a failure to make the link instead of throwing, so the test can
  // skip where links cannot be made.
  fs::create_symlink(dir / "real.csv", dir / "link.csv", ec);
  if (ec) GTEST_SKIP() << "no symbolic links here (Wine, or Windows without the right)";
  ASSERT_TRUE(WriteShown("new", dir / "link.csv", fs::path(), ui));
  // The link stays a link and the file it points to gets the bytes, so the link was written
  // through rather than replaced by a regular file.
  EXPECT_TRUE(fs::is_symlink(dir / "link.csv"));
  EXPECT_EQ(ReadBytes(dir / "real.csv"), "new");
}

TEST(WriteReportFile, WritesATargetWhoseNameIsNearTheLengthLimit) {
  TempDir dir;
  RecordingUi ui;
  // 251 + 4 = 255 bytes; any longer name in this folder, such as one made by adding to this one,
  // would pass that limit, and the test still expects the write to succeed with no other entry.
  const std::string name = std::string(251, 'r') + ".csv";  // 255 bytes, the usual limit
  WriteBytes(dir / name, "old");
  ASSERT_TRUE(WriteShown("new", dir / name, fs::path(), ui));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ReadBytes(dir / name), "new");
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{name});
}

TEST(WriteReportFile, MissingFolderShowsNotFoundWithThePath) {
  TempDir dir;
  RecordingUi ui;
  const fs::path target = dir / "missing" / "out.csv";
  EXPECT_FALSE(WriteShown("doc", target, fs::path(), ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, Utf8ToCp932(target.string() + " が見つかりませんでした。"));
  EXPECT_EQ(ui.messages[0].kind, MessageKind::kExclamation);
  // The missing folder is not created to make room for the report.
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST(WriteReportFile, FolderThatIsAFileShowsInvalidPath) {
  TempDir dir;
  RecordingUi ui;
  WriteBytes(dir / "plain", "x");
  const fs::path target = dir / "plain" / "out.html";
  // No output path, so the HTML path is the target; its folder is a plain file, which gives the
  // invalid-path message and leaves that file as it was.
  EXPECT_FALSE(WriteShown("doc", fs::path(), target, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, Utf8ToCp932(target.string() + " には無効なﾊﾟｽが含まれています。"));
  EXPECT_EQ(ReadBytes(dir / "plain"), "x");
}

TEST(WriteReportFile, FailedReplacementKeepsWhatWasThereAndLeavesNoTemporaryFile) {
  TempDir dir;
  RecordingUi ui;
  // A folder in the target's place cannot be replaced by the report.
  fs::create_directory(dir / "out.csv");
  WriteBytes(dir / "out.csv" / "inside", "kept");
  EXPECT_FALSE(WriteShown("doc", dir / "out.csv", fs::path(), ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            Utf8ToCp932((dir / "out.csv").string() + " へのｱｸｾｽは拒否されました。"));
  // The folder and its contents are untouched, and no temporary file stays beside it.
  EXPECT_EQ(ReadBytes(dir / "out.csv" / "inside"), "kept");
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"out.csv"});
}

TEST(WriteReportFile, FullDeviceShowsDiskFull) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  RecordingUi ui;
  // Every write to this device fails for lack of space, which must give the disk-full message with
  // the path as given.
  EXPECT_FALSE(WriteShown("doc", "/dev/full", fs::path(), ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            Utf8ToCp932("/dev/full へのｱｸｾｽ中にﾃﾞｨｽｸがいっぱいになりました。"));
}

TEST(WriteReportFile, DeviceIsWrittenInPlace) {
  if (!fs::exists("/dev/null")) GTEST_SKIP() << "no /dev/null here";
  RecordingUi ui;
  EXPECT_TRUE(WriteShown("doc", "/dev/null", fs::path(), ui));
  EXPECT_TRUE(ui.messages.empty());
  // The device is still a character device afterwards, so it was written where it is rather than
  // swapped for a regular file.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

#ifdef _WIN32
TEST(WriteReportFile, AReportHeldOpenByAnotherProgramIsASharingViolation) {
  TempDir dir;
  RecordingUi ui;
  WriteBytes(dir / "out.csv", "old");
  // As a spreadsheet holds the file it shows: open, sharing nothing.
  const HANDLE held = CreateFileW((dir / "out.csv").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const bool written = WriteShown("new", dir / "out.csv", fs::path(), ui);
  // Closed before the checks so the file can be read back and the folder removed afterwards.
  CloseHandle(held);
  EXPECT_FALSE(written);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            Utf8ToCp932(testing::Utf8(dir / "out.csv") + " へのｱｸｾｽ中に共有違反が発生しました。"));
  EXPECT_EQ(ReadBytes(dir / "out.csv"), "old");
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"out.csv"});
}
#endif

TEST(WriteReportFile, ShowsThePathInCp932) {
  TempDir dir;
  RecordingUi ui;
  const fs::path target = dir.Path() / fs::u8path("無い") / fs::u8path("報告.csv");
  EXPECT_FALSE(WriteShown("doc", target, fs::path(), ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, Utf8ToCp932(testing::Utf8(target) + " が見つかりませんでした。"));
  // The folder name's CP932 bytes are found in the message, so the path given in UTF-8 was
  // converted along with the rest of the text.
  EXPECT_NE(ui.messages[0].text.find(Utf8ToCp932("無い")), std::string::npos);
}

// A library that writes only files it names itself (as a workbook library
// does) gets a fresh file beside the target, which then replaces the target.
TEST(WriteReportFile, NamedFileWriterFillsATemporaryFileThatReplacesTheTarget) {
  TempDir dir;
  WriteBytes(dir / "out.xlsx", "older and longer");
  fs::permissions(dir / "out.xlsx", fs::perms::owner_read | fs::perms::owner_write);
  fs::path handed;
  ReportContent content;
  // The writer returns a cause number, kCauseNone for success, and records the path it is handed,
  // which must be a different file in the target's own folder.
  content.writeNamedFile = [&](const fs::path& path) {
    handed = path;
    WriteBytes(path, "book");
    return static_cast<int>(kCauseNone);
  };
  EXPECT_EQ(WriteReportFile(dir / "out.xlsx", content), std::nullopt);
  EXPECT_EQ(handed.parent_path(), dir.Path());
  EXPECT_NE(handed, dir / "out.xlsx");
  // After success the target holds the writer's bytes and keeps its owner-only permissions
  // although it was replaced, and the handed file is gone from the folder.
  EXPECT_EQ(ReadBytes(dir / "out.xlsx"), "book");
#ifndef _WIN32  // Windows files have no permission bits
  EXPECT_EQ(fs::status(dir / "out.xlsx").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
#endif
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"out.xlsx"});
}

TEST(WriteReportFile, NamedFileWriterThatFailsLeavesThePreviousReport) {
  TempDir dir;
  WriteBytes(dir / "out.xlsx", "previous");
  ReportContent content;
  content.writeNamedFile = [&](const fs::path& path) {
    WriteBytes(path, "half");
    // A failing cause after a partial write: the problem names the target, not the handed file,
    // the partial file is removed and the previous report stays.
    return static_cast<int>(kCauseGeneric);
  };
  const auto problem = WriteReportFile(dir / "out.xlsx", content);
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->message,
            Utf8ToCp932((dir / "out.xlsx").string() + " へのｱｸｾｽ中に不明なｴﾗｰが発生しました。"));
  EXPECT_EQ(problem->file, dir / "out.xlsx");
  EXPECT_EQ(ReadBytes(dir / "out.xlsx"), "previous");
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"out.xlsx"});
}

TEST(WriteReportFile, NamedFileWriterWritesADeviceInPlace) {
  if (!fs::exists("/dev/null")) GTEST_SKIP() << "no /dev/null here";
  fs::path handed;
  ReportContent content;
  content.writeNamedFile = [&](const fs::path& path) {
    handed = path;
    return static_cast<int>(kCauseNone);
  };
  EXPECT_EQ(WriteReportFile("/dev/null", content), std::nullopt);
  // For a device the writer is handed the device path itself rather than a file beside it.
  EXPECT_EQ(handed, "/dev/null");
}

struct MessageCase {
  int cause;
  const char* expected;  // UTF-8, %1 as given
};

class ReportFileErrorMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ReportFileErrorMessageTest, NamesTheCauseAndThePath) {
  const MessageCase& c = GetParam();
  std::string expected = c.expected;
  // Each expected text holds "%1" once; it is replaced with the path before the conversion to
  // CP932.
  expected.replace(expected.find("%1"), 2, "/r/a.csv");
  EXPECT_EQ(ReportFileErrorMessage(c.cause, "/r/a.csv"), Utf8ToCp932(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, ReportFileErrorMessageTest,
    ::testing::Values(
        MessageCase{kCauseGeneric, "%1 へのｱｸｾｽ中に不明なｴﾗｰが発生しました。"},
        MessageCase{kCauseFileNotFound, "%1 が見つかりませんでした。"},
        MessageCase{kCauseBadPath, "%1 には無効なﾊﾟｽが含まれています。"},
        MessageCase{kCauseTooManyOpenFiles,
                    "開いているﾌｧｲﾙが多すぎるため、%1 を開けませんでした。"},
        MessageCase{kCauseAccessDenied, "%1 へのｱｸｾｽは拒否されました。"},
        MessageCase{kCauseInvalidFile, "%1 へ無効なﾌｧｲﾙ ﾊﾝﾄﾞﾙが関連付けられていました。"},
        MessageCase{kCauseDirectoryFull, "%1 を作成できませんでした。そのﾃﾞｨﾚｸﾄﾘはいっぱいです。"},
        MessageCase{kCauseHardIO, "%1 へのｱｸｾｽ中にﾊｰﾄﾞｳｪｱ I/O ｴﾗｰが報告されました。"},
        MessageCase{kCauseSharingViolation, "%1 へのｱｸｾｽ中に共有違反が発生しました。"},
        MessageCase{kCauseLockViolation, "%1 へのｱｸｾｽ中にﾛｯｸ違反が発生しました。"},
        MessageCase{kCauseDiskFull, "%1 へのｱｸｾｽ中にﾃﾞｨｽｸがいっぱいになりました。"},
        // Causes the table does not name are unclassified.
        MessageCase{kCauseNone, "%1 へのｱｸｾｽ中に不明なｴﾗｰが発生しました。"},
        MessageCase{kCauseRemoveCurrentDir, "%1 へのｱｸｾｽ中に不明なｴﾗｰが発生しました。"},
        MessageCase{kCauseBadSeek, "%1 へのｱｸｾｽ中に不明なｴﾗｰが発生しました。"},
        MessageCase{kCauseEndOfFile, "%1 へのｱｸｾｽ中に不明なｴﾗｰが発生しました。"},
        MessageCase{99, "%1 へのｱｸｾｽ中に不明なｴﾗｰが発生しました。"}));

}  // namespace
}  // namespace tallyer
