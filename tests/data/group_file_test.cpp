/*
 * Tests reading a group file into CGroup: a header (lead word, name, group strings, version
 * words), then member records that each carry their own string and word counts. Most tests write
 * bytes with GroupFileBuilder into a temporary folder and read them through ReadGroupFile. They
 * then check the group and what the recording UI and diagnostic log received. ListVisibleMembers
 * is checked for member filtering and version refusal, and CGroup::ReadFile on its own for
 * returning a problem without showing or logging anything.
 */
#include "data/group.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "data/cp932.h"
#include "data/file_error.h"
#include "run/diagnostic_log.h"
#include "run/group_loading.h"
#include "scheduler_files/archive_writer.h"
#include "scheduler_files/temp_dir.h"
#include "support/recording_ui.h"
#include "support/schedule_builders.h"
#include "support/text_match.h"

namespace tallyer {
namespace {

using testing::GroupFileBuilder;
using testing::J;
using testing::MemberRecord;
using testing::RecordingUi;
using testing::TempDir;

// The message for a file that ends too early, shown with the exclamation kind; a file that cannot
// be opened at all gets a different text.
const std::string kMalformed = J("ファイルの形式が正しくありません。");

class GroupFileTest : public ::testing::Test {
 protected:
  // Reads the group as the programs do, telling the recording UI and the log.
  bool Read(const std::filesystem::path& path) { return ReadGroupFile(group_, path, ui_, log_); }

  // Writes the bytes into the test's temporary folder and returns the path; passing another name
  // keeps an earlier file in place, as the note test does with its first read.
  std::filesystem::path Write(const std::string& bytes, const std::string& name = "team.group") {
    const auto path = dir_ / name;
    testing::WriteBytes(path, bytes);
    return path;
  }

  // The only message shown, or a failure when there was not exactly one.
  RecordingUi::Message OnlyMessage() const {
    EXPECT_EQ(ui_.messages.size(), 1u);
    // With no message, an empty information message comes back so the test can go on without
    // indexing an empty vector; the EXPECT above has already failed.
    return ui_.messages.empty() ? RecordingUi::Message{"", MessageKind::kInformation}
                                : ui_.messages[0];
  }

  // Keys of every member the group keeps, in file order, hidden ones included; deleted members
  // never get here because the reader drops them.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const CMember& m : group_.Members()) keys.push_back(m.key);
    return keys;
  }

  TempDir dir_;
  RecordingUi ui_;
  DiagnosticLog log_{dir_ / "zanbo.log"};  // absent, so logging is off unless a test creates it
  CGroup group_;
};

TEST_F(GroupFileTest, ReadsTheHeaderAndEveryMemberField) {
  const auto path = Write(GroupFileBuilder()
                              .LeadWord(0x12345678)
                              .Name(J("開発部"))
                              .GroupStrings({J("メモ")})
                              .SchedulerVersion(315)
                              .Add(MemberRecord{.name = J("山田"),
                                                .key = "yamada",
                                                .flags = 0x3,
                                                .text3 = "t3",
                                                .text4 = "t4",
                                                .text5 = "t5",
                                                .text6 = "t6"})
                              .Add(J("佐藤"), "sato")
                              .Build());
  EXPECT_TRUE(Read(path));
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(group_.leadWord, 0x12345678u);
  EXPECT_EQ(group_.GetName(), J("開発部"));
  EXPECT_EQ(group_.groupNote, J("メモ"));
  // SchedulerVersion(315) writes the word 315 << 16, and the group keeps that word as it was read.
  EXPECT_EQ(group_.version, 315u << 16);
  EXPECT_EQ(group_.Path(), path);
  ASSERT_EQ(group_.Count(), 2);
  const CMember& first = group_.Item(0);
  EXPECT_EQ(first.DisplayName(), J("山田"));
  EXPECT_EQ(first.key, "yamada");
  EXPECT_EQ(first.text3, "t3");
  EXPECT_EQ(first.text4, "t4");
  EXPECT_EQ(first.text5, "t5");
  EXPECT_EQ(first.text6, "t6");
  EXPECT_EQ(first.flags, 0x3u);
  // Each member points back to the group that read it.
  EXPECT_EQ(first.group, &group_);
  EXPECT_EQ(group_.Item(1).key, "sato");
  // The read starts the busy indicator once and, with the depth back at zero, has ended it before
  // returning.
  EXPECT_EQ(ui_.busyCount, 1);
  EXPECT_EQ(ui_.busyDepth, 0);
}

TEST_F(GroupFileTest, WithoutGroupStringsAndWordsTheNoteIsEmptyAndTheVersionSix) {
  // The first read sets a note and a version, so the second read proves both are reset rather than
  // carried over.
  ASSERT_TRUE(Read(Write(
      GroupFileBuilder().GroupStrings({"old note"}).SchedulerVersion(300).Add("a", "a").Build(),
      "old.group")));
  EXPECT_TRUE(Read(Write(GroupFileBuilder().Name("g").Add("a", "k1").Add("b", "k2").Build())));
  EXPECT_EQ(group_.groupNote, "");
  EXPECT_EQ(group_.version, CGroup::kDefaultVersion);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"k1", "k2"}));
}

TEST_F(GroupFileTest, ExtraGroupStringsAndWordsAreSkipped) {
  const auto path = Write(GroupFileBuilder()
                              .GroupStrings({"note", std::string(300, 'x'), ""})
                              .GroupWords({315u << 16, 7, 8, 9})
                              .Add("a", "k1")
                              .Add("b", "k2")
                              .Build());
  // Only the first group string is the note and only the first word the version; the rest are
  // skipped, including an empty string and a 300-byte one whose length does not fit in one byte.
  EXPECT_TRUE(Read(path));
  EXPECT_EQ(group_.groupNote, "note");
  EXPECT_EQ(group_.version, 315u << 16);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"k1", "k2"}));
}

// S and W below, at and above the fields this reader knows.
class MemberLayoutTest
    : public GroupFileTest,
      public ::testing::WithParamInterface<std::tuple<std::uint32_t, std::uint32_t>> {};

TEST_P(MemberLayoutTest, RecordsAreReadWithTheirCountsAndUnknownFieldsSkipped) {
  // s is the member string count and w the word count written into the file; ten string counts by
  // four word counts give forty cases.
  const auto [s, w] = GetParam();
  auto member = [](const std::string& id, std::uint32_t flags) {
    return MemberRecord{.name = "n" + id,
                        .key = "k" + id,
                        .flags = flags,
                        .text3 = "3" + id,
                        .text4 = "4" + id,
                        .text5 = "5" + id,
                        .text6 = "6" + id,
                        .extraStrings = {"e" + id, std::string(260, 'E')},
                        .extraWords = {0xEEEEEEEE, 0xDDDDDDDD}};
  };
  const auto path = Write(GroupFileBuilder()
                              .StringCount(s)
                              .WordCount(w)
                              .Add(member("1", 0x1))
                              .Add(member("2", 0x2))
                              .Build());
  ASSERT_TRUE(Read(path));
  ASSERT_EQ(group_.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    const std::string id = std::to_string(i + 1);
    const CMember& m = group_.Item(i);
    EXPECT_EQ(m.name, "n" + id);
    EXPECT_EQ(m.key, "k" + id);
    // Three strings and the flags are read whatever the counts say.
    EXPECT_EQ(m.text3, "3" + id);
    // text4 needs s above 3, text5 above 4 and text6 above 5: with s = 4, only text4 of the three
    // is filled.
    EXPECT_EQ(m.text4, s > 3 ? "4" + id : "");
    EXPECT_EQ(m.text5, s > 4 ? "5" + id : "");
    EXPECT_EQ(m.text6, s > 5 ? "6" + id : "");
    // Flags are i + 1 even when w is 0, so the flags word never depends on the word count.
    EXPECT_EQ(m.flags, static_cast<std::uint32_t>(i + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, MemberLayoutTest,
                         ::testing::Combine(::testing::Range<std::uint32_t>(0, 10),
                                            ::testing::Values<std::uint32_t>(0, 1, 2, 3)));

// Flag 0x40 marks a deleted member, dropped while reading (B and D); 0x20 hides a member, kept in
// the group but left out of the lists (C and F); other bits, as on E, hide nothing.
TEST_F(GroupFileTest, DeletedMembersAreDroppedAndHiddenOnesKeptButNotListed) {
  const auto path = Write(GroupFileBuilder()
                              .Add("A", "a", 0x00)
                              .Add("B", "b", 0x40)
                              .Add("C", "c", 0x20)
                              .Add("D", "d", 0x60)
                              .Add("E", "e", 0x01 | 0x80 | 0x1000)
                              .Add("F", "f", 0xFFFFFFBF)  // every bit but deleted: hidden
                              .Build());
  std::vector<std::string> keys, names;
  // Fills keys and names with the visible members only, in file order.
  ListVisibleMembers(group_, path, keys, names, ui_, log_);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"a", "c", "e", "f"}));
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "e"}));
  EXPECT_EQ(names, (std::vector<std::string>{"A", "E"}));
  // Item(1) is C, the hidden member kept right after A.
  EXPECT_FALSE(group_.Item(1).IsVisible());
  EXPECT_TRUE(ui_.messages.empty());
}

// word is written as the file's only group word, which the reader takes as the version.
struct VersionCase {
  std::uint32_t word;
  const char* refusal;  // nullptr when accepted
};

class VersionTest : public GroupFileTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTest, NewerSchedulersFilesAreRefusedAfterReadingThem) {
  const VersionCase& c = GetParam();
  const auto path =
      Write(GroupFileBuilder().GroupWords({c.word}).Add("A", "a").Add("B", "b").Build());
  std::vector<std::string> keys, names;
  // ListVisibleMembers returns true only for an accepted version.
  EXPECT_EQ(ListVisibleMembers(group_, path, keys, names, ui_, log_), c.refusal == nullptr);
  // The version word is kept even on refusal, because it is checked only after the whole file was
  // read.
  EXPECT_EQ(group_.version, c.word);
  if (c.refusal == nullptr) {
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
    return;
  }
  // The member list service names the file before the reader's words.
  const auto message = OnlyMessage();
  EXPECT_EQ(message.text,
            J("ファイル ") + path.string() + J(" を読めませんでした。\n") + J(c.refusal));
  EXPECT_EQ(message.kind, MessageKind::kError);
  // A refusal leaves the group without members and the key list empty.
  EXPECT_EQ(group_.Count(), 0);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(ui_.busyDepth, 0);
}

// The high half of the word is the scheduler version: 0x013B (315) and below, 0 included, are
// accepted whatever the low half holds, and 0x013C (316) and above are refused. The message shows
// the high half over 100 with two decimals: 0x01F4 is 500, shown as 5.00, and 0xFFFF is 65535,
// shown as 655.35.
INSTANTIATE_TEST_SUITE_P(
    Versions, VersionTest,
    ::testing::Values(
        VersionCase{0x013B0000, nullptr}, VersionCase{0x013BFFFF, nullptr},
        VersionCase{0x00000000, nullptr},
        VersionCase{0x013C0000, "このファイルはver 3.16以上のPlanwellでないと開けません。"},
        VersionCase{0x01F40007, "このファイルはver 5.00以上のPlanwellでないと開けません。"},
        VersionCase{0xFFFF0000, "このファイルはver 655.35以上のPlanwellでないと開けません。"}));

TEST_F(GroupFileTest, ReadFileReportsTheVersionResult) {
  // ReadGroupFile also returns false for a refused version; 316 is the first one refused.
  EXPECT_FALSE(Read(Write(GroupFileBuilder().SchedulerVersion(316).Add("A", "a").Build())));
  EXPECT_TRUE(Read(Write(GroupFileBuilder().SchedulerVersion(315).Add("A", "a").Build())));
}

TEST_F(GroupFileTest, TruncatedFileKeepsTheCompleteMembers) {
  GroupFileBuilder builder;
  builder.Add("A", "a").Add("B", "b").Add(MemberRecord{.name = "C", .key = "c", .text3 = "third"});
  const std::string bytes = builder.Build();
  // The cut falls five bytes into the third member, so A and B are complete.
  const auto path = Write(bytes.substr(0, builder.MemberOffset(2) + 5));
  EXPECT_FALSE(Read(path));
  const auto message = OnlyMessage();
  EXPECT_EQ(message.text, kMalformed);
  EXPECT_EQ(message.kind, MessageKind::kExclamation);
  // Members read before the cut stay in the group even though the read failed.
  EXPECT_EQ(Keys(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(GroupFileTest, TooNewButTruncatedFileIsReportedAsMalformed) {
  // The version is looked at only once every member was read.
  GroupFileBuilder builder;
  builder.SchedulerVersion(316).Add("A", "a").Add("B", "b");
  const std::string bytes = builder.Build();
  // Dropping the last byte leaves B incomplete, so only A is kept, and the malformed message is
  // shown instead of the version refusal.
  EXPECT_FALSE(Read(Write(bytes.substr(0, bytes.size() - 1))));
  EXPECT_EQ(OnlyMessage().text, kMalformed);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"a"}));
}

TEST_F(GroupFileTest, MissingFileShowsItsPathAndLogsOneLine) {
  // Creating the log turns logging on; the earlier line shows the read appends to it.
  testing::WriteBytes(log_.Path(), "earlier line\r\n");
  // A path with a space and non-ASCII characters, which the message must show converted from UTF-8
  // to CP932.
  const auto path = dir_ / "予定 表.group";
  EXPECT_FALSE(Read(path));
  const auto message = OnlyMessage();
  EXPECT_EQ(message.text,
            J("ファイル ") + Utf8ToCp932(testing::Utf8(path)) + J(" が見つかりません。"));
  EXPECT_EQ(message.kind, MessageKind::kExclamation);
  const std::string log = testing::ReadBytes(log_.Path());
  // One stamped line is appended: a program tag, month/day and time, the method name and cause 2,
  // ending in CR LF.
  EXPECT_THAT(log,
              testing::MatchesStdRegex("earlier line\r\n"
                                       "ZanboApp\\([0-9]+/[0-9]+ [0-9]+:[0-9][0-9]:[0-9][0-9]\\):"
                                       "CGroup::ReadFile\\(\\) ex->m_cause=2\r\n"));
  EXPECT_EQ(ui_.busyDepth, 0);
}

TEST_F(GroupFileTest, WithoutTheLogFileNothingIsLogged) {
  EXPECT_FALSE(Read(dir_ / "missing.group"));
  // Two failed reads show two messages and still create no log, since logging depends only on the
  // file existing.
  EXPECT_FALSE(Read(dir_ / "missing.group"));
  EXPECT_FALSE(std::filesystem::exists(log_.Path()));
  EXPECT_EQ(ui_.messages.size(), 2u);
}

TEST_F(GroupFileTest, UnreadableFileIsInvalidAndLogsItsCause) {
  testing::WriteBytes(log_.Path(), "");
  // A folder fails with access denied, giving another message than kMalformed and cause 5 in the
  // log.
  EXPECT_FALSE(Read(dir_.Path()));  // a folder: access denied
  const auto message = OnlyMessage();
  EXPECT_EQ(message.text, J("ファイルの形式が不正です"));
  EXPECT_EQ(message.kind, MessageKind::kExclamation);
  EXPECT_THAT(testing::ReadBytes(log_.Path()), ::testing::EndsWith("ex->m_cause=5\r\n"));
}

TEST_F(GroupFileTest, EmptyPathReloadsTheCurrentFile) {
  const auto path = Write(GroupFileBuilder().Add("A", "a").Build());
  ASSERT_TRUE(Read(path));
  Write(GroupFileBuilder().Add("B", "b").Add("C", "c").Build());
  // An empty path rereads the path of the previous read; the file was rewritten in between, so the
  // new members replace the old ones.
  EXPECT_TRUE(Read({}));
  EXPECT_EQ(group_.Path(), path);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"b", "c"}));
}

TEST_F(GroupFileTest, AMissingFilesPathIsTakenAllTheSame) {
  group_.SetPath(dir_ / "Team.group");
  // The result is ignored: only the path matters, and it is taken even though the file is missing.
  Read(dir_ / "Other.group");
  EXPECT_EQ(group_.Path(), dir_ / "Other.group");
}

TEST_F(GroupFileTest, WideTextsAreConvertedToCp932) {
  testing::ArchiveWriter w;
  // A header built by hand with the group name as a wide text, then one member whose name is wide
  // too; both must equal J of the same text after reading.
  w.U32(0).WideUtf8("営業部").U32(1).U32(3).U32(1).U32(0).U32(0);
  w.WideUtf8("鈴木～").String("suzuki").String("").U32(0);
  ASSERT_TRUE(Read(Write(std::move(w).Bytes())));
  EXPECT_EQ(group_.name, J("営業部"));
  ASSERT_EQ(group_.Count(), 1);
  EXPECT_EQ(group_.Item(0).name, J("鈴木～"));
}

TEST_F(GroupFileTest, AFailedOpenLeavesNoMembersOfThePreviousFile) {
  ASSERT_TRUE(Read(Write(GroupFileBuilder().Add("A", "a").Build())));
  std::vector<std::string> keys, names;
  // A missing file after a successful read must still clear the members of the earlier file.
  EXPECT_FALSE(ListVisibleMembers(group_, dir_ / "gone.group", keys, names, ui_, log_));
  EXPECT_EQ(group_.Count(), 0);
  EXPECT_TRUE(keys.empty());
}

// The reader itself tells nothing: it returns what the run driver shows and logs.
TEST_F(GroupFileTest, ReaderReturnsTheProblemWithItsFileCauseAndLogText) {
  // logText is the start of the line the run driver would log; it is empty when the problem is not
  // to be logged.
  struct Case {
    std::filesystem::path path;
    int cause;
    const char* logText;
  };
  // Only the first 30 bytes are kept, so the read ends inside the file.
  const auto cut = Write(GroupFileBuilder().Add("A", "a").Build().substr(0, 30), "cut.group");
  for (const Case& c :
       {Case{dir_ / "missing.group", kCauseFileNotFound, "CGroup::ReadFile() ex->m_cause="},
        Case{dir_.Path(), kCauseAccessDenied, "CGroup::ReadFile() ex->m_cause="},
        Case{cut, kCauseEndOfFile, ""}}) {
    const std::optional<Problem> problem = group_.ReadFile(c.path);
    ASSERT_TRUE(problem.has_value()) << c.path;
    EXPECT_EQ(problem->file, c.path);
    EXPECT_EQ(problem->cause, c.cause);
    EXPECT_EQ(problem->logText, c.logText);
  }
  // A complete file gives no problem at all.
  EXPECT_EQ(group_.ReadFile(Write(GroupFileBuilder().Add("A", "a").Build())), std::nullopt);
  EXPECT_TRUE(ui_.messages.empty());
  // ReadFile alone neither shows messages nor starts the busy indicator.
  EXPECT_EQ(ui_.busyCount, 0);
}

}  // namespace
}  // namespace tallyer
