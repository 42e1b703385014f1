/*
 * Builds member results by hand and checks the complete classic CSV and HTML documents made from
 * them. These include the group and period head, the total, colour, type and content rows,
 * escaping, and the HTML encoding declaration. The ReportDocuments fixture owns the members,
 * schedules and content texts in deques, and Document turns a HandMadeRun into a TallyResult with
 * testing::ResultOf before formatting it. The last tests write through WriteReport and check the
 * file it produces and the Problem reported for a missing directory or a full disk.
 */
#include <gtest/gtest.h>
#include <deque>

#include "data/cp932.h"
#include "data/type_colors.h"
#include "report/formats/classic_csv.h"
#include "report/formats/classic_html.h"
#include "report/formats/classic_option_lines.h"
#include "report/formats/json_report.h"
#include "run/diagnostic_log.h"
#include "scheduler_files/temp_dir.h"
#include "support/golden_files.h"
#include "support/recording_ui.h"
#include "support/result_of.h"
#include "support/schedule_builders.h"

namespace tallyer {
namespace {

namespace fs = std::filesystem;
using testing::J;
using testing::ReadBytes;
using testing::RecordingUi;
using testing::TempDir;
using testing::WriteBytes;

// Colours are stored as 0x00BBGGRR, so kRed is written as #ff0000 and kSky as #0080ff.
constexpr std::uint32_t kRed = 0x0000FFu;
constexpr std::uint32_t kSky = 0xFF8000u;  // red 0, green 128, blue 255

// The fixed HTML head that every page begins with, before the group line.
const std::string kHtmlHead = testing::ClassicPageHead();
// Every HTML document ends with this trailer, including one with no rows.
const char kTrailer[] = "</table>\n</body></html>";

// The default period. Its dates are written as 2005年4月1日(金) to 2005年4月30日(土).
const DateTime kFirst = DateTime::FromParts(2005, 4, 1);
const DateTime kLast = DateTime::FromParts(2005, 4, 30);

// Member results built by hand, and the name of their group.
struct HandMadeRun {
  std::string groupName;
  std::vector<MemberResult> memberResults;
};

// The document the run makes of the hand-made member results: the result
// built from them, then the classic formatter of the kind. The formatters
// compose their own option lines: the period of kFirst to kLast here.
std::string Document(const HandMadeRun& context, bool csv, TallySettings s,
                     const CTypeColors* types) {
  // A first date still at its default DateTime{} counts as unset, and the period falls back to
  // kFirst through kLast. Callers that set firstDate keep their own dates.
  if (s.firstDate == DateTime{}) {
    s.firstDate = kFirst;
    s.lastDate = kLast;
  }
  const TallyResult result = testing::ResultOf(context.memberResults, s, types, context.groupName);
  return csv ? ClassicCsvDocument(result) : ClassicHtmlDocument(result);
}

// mode picks the report kind. form is the duration format: 0 gives "2時間30分", 1 gives "2:30" or
// "1:00", and 3 is used where only the file and in-memory documents are compared.
TallySettings Settings(int mode, int form) {
  TallySettings s;
  s.mode = mode;
  s.durationFormat = form;
  return s;
}

// Totals mode, with the overlap setting and the period set explicitly.
std::string TotalsDocument(const HandMadeRun& context, bool csv, int form, bool noOverlap,
                           const DateTime& first, const DateTime& last) {
  TallySettings s = Settings(kModeTotal, form);
  s.noOverlap = noOverlap;
  s.firstDate = first;
  s.lastDate = last;
  return Document(context, csv, s, nullptr);
}

// Type mode when a type table is given, otherwise colour mode.
std::string ColorDocument(const HandMadeRun& context, bool csv, int form,
                          const CTypeColors* types) {
  return Document(context, csv, Settings(types != nullptr ? kModeType : kModeColor, form), types);
}

std::string ContentDocument(const HandMadeRun& context, bool csv, int form) {
  return Document(context, csv, Settings(kModeContent, form), nullptr);
}

// Member results built by hand; the report only reads them.
class ReportDocuments : public ::testing::Test {
 protected:
  // The group name is set once here. Tests that need a different name overwrite it before building
  // a document.
  ReportDocuments() : log_(dir_ / "no.log"), context_() { context_.groupName = J("営業部"); }

  // The member is kept in a deque, so the pointer stored in the MemberResult stays valid as more
  // members are added. The returned reference points into a vector, though, and is valid only
  // until the next AddResult.
  MemberResult& AddResult(const char* name) {
    CMember& m = members_.emplace_back();
    m.name = J(name);
    m.key = m.name;
    return context_.memberResults.emplace_back(MemberResult{&m, {}});
  }
  // Every schedule starts on 2005-04-04 at 9:00 and ends minutes later, computed as hour 9 +
  // minutes/60 and minute minutes%60. For example, 30 gives 9:30 and 60 gives 10:00, so minutes
  // must stay below 900 to remain on the same day. The content text is kept in texts_, whose
  // elements stay in place as more are added.
  void AddSchedule(MemberResult& r, std::uint32_t color, int minutes, const char* content = "") {
    CSchedule& s = schedules_.emplace_back();
    s.start = DateTime::FromParts(2005, 4, 4, 9, 0);
    s.end = DateTime::FromParts(2005, 4, 4, 9 + minutes / 60, minutes % 60);
    s.color = color;
    s.content = texts_.emplace_back(J(content));
    r.schedules.push_back(&s);
  }
  // The example: 田中 with three schedules of 150 minutes in all, 鈴木 without any.
  void TanakaAndSuzuki() {
    MemberResult& tanaka = AddResult("田中");
    AddSchedule(tanaka, kRed, 60, "会議");
    AddSchedule(tanaka, kRed, 30, "会議");
    AddSchedule(tanaka, kSky, 60, "外出");
    AddResult("鈴木");
  }
  CTypeColors MeetingIsRed() {
    CTypeColors types;
    types.names = {J("会議")};
    types.colors = {kRed};
    return types;
  }

  TempDir dir_;
  RecordingUi ui_;
  DiagnosticLog log_;
  HandMadeRun context_;

 private:
  std::deque<CMember> members_;
  std::deque<CSchedule> schedules_;
  std::deque<std::string> texts_;
};

// Each member gets one line of name, count and time. 鈴木 has no schedules but still gets a row of
// zeros.
TEST_F(ReportDocuments, TotalsExampleCsv) {
  TanakaAndSuzuki();
  EXPECT_EQ(TotalsDocument(context_, true, 0, false, kFirst, kLast),
            J("グループ名：営業部\r\n"
              "期間：2005年4月1日(金) ～ 2005年4月30日(土)\r\n"
              "田中,3,2時間30分\r\n"
              "鈴木,0,0時間00分\r\n"));
}

// The HTML row adds 件 to the count, and the group and period lines share one line separated by
// <br>.
TEST_F(ReportDocuments, TotalsExampleHtml) {
  TanakaAndSuzuki();
  EXPECT_EQ(TotalsDocument(context_, false, 0, false, kFirst, kLast),
            kHtmlHead +
                J("グループ名：営業部<br>期間：2005年4月1日(金) ～ 2005年4月30日(土)<br>\n"
                  "<table>\n"
                  "<tr><td>田中</td><td>3件</td><td>2時間30分</td></tr>\n"
                  "<tr><td>鈴木</td><td>0件</td><td>0時間00分</td></tr>\n") +
                kTrailer);
}

// Readers that guess the encoding (office suites, some browsers) need the
// page to say it: the line right after "<html><head>", in plain ASCII.
TEST_F(ReportDocuments, HtmlPageDeclaresShiftJisOnItsSecondLine) {
  TanakaAndSuzuki();
  const CTypeColors types = MeetingIsRed();
  for (const std::string& page :
       {TotalsDocument(context_, false, 0, false, kFirst, kLast),
        ColorDocument(context_, false, 0, &types), ContentDocument(context_, false, 0)}) {
    // The first 85 bytes are "<html><head>" and LF followed by the meta line declaring Shift_JIS,
    // and the title comes right after. This holds for each of the three modes.
    EXPECT_EQ(page.substr(0, 85),
              "<html><head>\n"
              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\n");
    EXPECT_EQ(page.substr(85, 24), J("<title>集計結果</title>\n"));
  }
  // The CSV file has no such line.
  EXPECT_EQ(TotalsDocument(context_, true, 0, false, kFirst, kLast).find("charset"),
            std::string::npos);
}

// With no members at all, the first 12 bytes are the group label up to its full-width colon,
// compared as CP932 bytes.
TEST_F(ReportDocuments, GroupLabelIsItsCp932Bytes) {
  const std::string doc = TotalsDocument(context_, true, 0, false, kFirst, kLast);
  EXPECT_EQ(doc.substr(0, 12), "\x83O\x83\x8b\x81[\x83v\x96\xbc\x81\x46");
}

// With no member results, all three modes give the same output: the head and the empty table with
// its trailer in HTML, and only the two head lines in CSV.
TEST_F(ReportDocuments, NoMemberResultsGiveTheHeadAndTrailerOnly) {
  const std::string html = kHtmlHead +
                           J("グループ名：営業部<br>期間：2005年4月1日(金) ～ 2005年4月30日(土)"
                             "<br>\n<table>\n") +
                           kTrailer;
  EXPECT_EQ(TotalsDocument(context_, false, 0, false, kFirst, kLast), html);
  EXPECT_EQ(ColorDocument(context_, false, 0, nullptr), html);
  EXPECT_EQ(ContentDocument(context_, false, 0), html);
  const std::string csv =
      J("グループ名：営業部\r\n期間：2005年4月1日(金) ～ 2005年4月30日(土)\r\n");
  EXPECT_EQ(TotalsDocument(context_, true, 0, false, kFirst, kLast), csv);
  EXPECT_EQ(ColorDocument(context_, true, 0, nullptr), csv);
  EXPECT_EQ(ContentDocument(context_, true, 0), csv);
}

// Each formatter composes the option lines of its kind from the settings.
TEST_F(ReportDocuments, HeadHoldsTheOptionLinesOfItsKind) {
  // The document head must be exactly the group line followed by the output of
  // ClassicCsvOptionLines or ClassicHtmlOptionLines, so the head and the option-line tests cannot
  // drift apart.
  TallySettings s = Settings(kModeTotal, 0);
  s.contentOnly = true;
  s.contentText = J("a<b,c");
  s.bandOnly = true;
  s.firstDate = kFirst;
  s.lastDate = kLast;
  EXPECT_EQ(Document(context_, true, s, nullptr),
            J("グループ名：営業部\r\n") + ClassicCsvOptionLines(s));
  EXPECT_EQ(
      Document(context_, false, s, nullptr),
      kHtmlHead + J("グループ名：営業部<br>") + ClassicHtmlOptionLines(s) + "<table>\n" + kTrailer);
}

TEST_F(ReportDocuments, GroupNameIsEscapedAndItsCsvLineIsOneField) {
  // The comma and quotes make the CSV group line a single quoted field with doubled inner quotes,
  // while HTML escapes <, ", & and >.
  context_.groupName = J("A,B <\"営業\"&>");
  const std::string period = J("期間：2005年4月1日(金) ～ 2005年4月30日(土)");
  EXPECT_EQ(ContentDocument(context_, true, 0),
            J("\"グループ名：A,B <\"\"営業\"\"&>\"\r\n") + period + "\r\n");
  EXPECT_EQ(ContentDocument(context_, false, 0),
            kHtmlHead + J("グループ名：A,B &lt;&quot;営業&quot;&amp;&gt;<br>") + period +
                "<br>\n<table>\n" + kTrailer);
}

// Two red schedules make 60 + 30 = 90 minutes under the type name 会議, shown as 1時間30分. The sky
// colour has no type, so its CSV row has no name field and its count carries 件. In HTML the name
// cell spans both colour rows, and the untyped colour cell holds three non-breaking spaces.
TEST_F(ReportDocuments, TypeExampleCsvAndHtml) {
  MemberResult& tanaka = AddResult("田中");
  AddSchedule(tanaka, kRed, 60);
  AddSchedule(tanaka, kSky, 30);
  AddSchedule(tanaka, kRed, 30);
  const CTypeColors types = MeetingIsRed();
  EXPECT_EQ(ColorDocument(context_, true, 0, &types),
            J("グループ名：営業部\r\n"
              "期間：2005年4月1日(金) ～ 2005年4月30日(土)\r\n"
              "田中,\"#ff0000\",会議,2,1時間30分\r\n"
              ",\"#0080ff\",1件,0時間30分\r\n"));
  EXPECT_EQ(ColorDocument(context_, false, 0, &types),
            kHtmlHead +
                J("グループ名：営業部<br>期間：2005年4月1日(金) ～ 2005年4月30日(土)<br>\n"
                  "<table>\n"
                  "<tr><td rowspan=2>田中</td><td bgcolor=\"#ff0000\"><font color=white>会議"
                  "</font></td><td>2件</td><td>1時間30分</td></tr>\n"
                  "<tr><td bgcolor=\"#0080ff\">&nbsp;&nbsp;&nbsp;</td><td>1件</td>"
                  "<td>0時間30分</td></tr>\n") +
                kTrailer);
}

// In format 1, 田中's 外出 of 60 minutes is written 1:00 and 佐藤's 15 minutes is 0:15. A member without
// schedules gets an empty content field and 0:00. The name is written only on a member's first
// row.
TEST_F(ReportDocuments, ContentDocumentWithEveryGroupSize) {
  TanakaAndSuzuki();
  MemberResult& sato = AddResult("佐藤");
  AddSchedule(sato, kRed, 15, "外出");
  EXPECT_EQ(ContentDocument(context_, true, 1), J("グループ名：営業部\r\n"
                                                  "期間：2005年4月1日(金) ～ 2005年4月30日(土)\r\n"
                                                  "田中,会議,2,1:30\r\n"
                                                  ",外出,1,1:00\r\n"
                                                  "鈴木,,0,0:00\r\n"
                                                  "佐藤,外出,1,0:15\r\n"));
}

TEST_F(ReportDocuments, FormattersWriteTheDocumentOfTheirKindThroughTheReportWriter) {
  TanakaAndSuzuki();
  // For every mode, the file written through WriteReport must match the document built in memory
  // byte for byte.
  for (const int mode : {kModeTotal, kModeColor, kModeContent}) {
    TallySettings s = Settings(mode, 3);
    s.firstDate = kFirst;
    s.lastDate = kLast;
    const TallyResult result =
        testing::ResultOf(context_.memberResults, s, nullptr, context_.groupName);
    ASSERT_EQ(WriteReport(ClassicCsvFormatter(), result, dir_ / "out.csv"), std::nullopt);
    EXPECT_EQ(ReadBytes(dir_ / "out.csv"), Document(context_, true, s, nullptr));
    ASSERT_EQ(WriteReport(ClassicHtmlFormatter(), result, dir_ / "page.html"), std::nullopt);
    EXPECT_EQ(ReadBytes(dir_ / "page.html"), Document(context_, false, s, nullptr));
  }
}

TEST_F(ReportDocuments, TypeDocumentNamesTheColoursOfTheTypeFile) {
  TanakaAndSuzuki();
  // The loaded file names 会議 with red, green and blue of 255, 0 and 0, so it must produce the same
  // document as the hand-made table holding kRed.
  WriteBytes(dir_ / "colors.type", J("nopalette\r\n会議\t255,0,0\r\n"));
  CTypeColors loaded;
  loaded.Load(dir_ / "colors.type");
  const CTypeColors types = MeetingIsRed();
  EXPECT_EQ(ColorDocument(context_, true, 0, &loaded), ColorDocument(context_, true, 0, &types));
  EXPECT_NE(ColorDocument(context_, true, 0, &loaded).find(J("会議")), std::string::npos);
}

TEST_F(ReportDocuments, TypeDocumentWithoutItsFileWritesTheColourRows) {
  TanakaAndSuzuki();
  CTypeColors missing;
  // A type file that cannot be found leaves the table without types, and type mode then writes the
  // same rows as colour mode.
  missing.Load(dir_ / "missing.type");
  EXPECT_EQ(Document(context_, false, Settings(kModeType, 0), &missing),
            ColorDocument(context_, false, 0, nullptr));
}

// The directory does not exist, so opening the file fails and the problem is an exclamation whose
// message begins with the path.
TEST_F(ReportDocuments, FormatterReportsAFailedWrite) {
  const fs::path target = dir_ / "missing" / "out.csv";
  const TallyResult result = testing::ResultOf(context_.memberResults, Settings(kModeContent, 0),
                                               nullptr, context_.groupName);
  const std::optional<Problem> problem = WriteReport(ClassicCsvFormatter(), result, target);
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->message, Utf8ToCp932(target.string() + " が見つかりませんでした。"));
  EXPECT_EQ(problem->kind, MessageKind::kExclamation);
}

// Written as they are made, the documents still say why a write failed.
TEST_F(ReportDocuments, StreamedFormattersSayTheDiskIsFull) {
  // Writes to /dev/full fail for lack of space. The test is skipped on systems that do not have
  // it.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const TallyResult result = testing::ResultOf(context_.memberResults, Settings(kModeContent, 0),
                                               nullptr, context_.groupName);
  const ClassicCsvFormatter csv;
  const ClassicHtmlFormatter html;
  const JsonFormatter json;
  // The CSV, HTML and JSON formatters write as they go, so the failure shows up during writing,
  // and each one must still report the disk-full message.
  for (const Formatter* formatter : std::initializer_list<const Formatter*>{&csv, &html, &json}) {
    const std::optional<Problem> problem = WriteReport(*formatter, result, "/dev/full");
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->message, Utf8ToCp932("/dev/full へのｱｸｾｽ中にﾃﾞｨｽｸがいっぱいになりました。"));
  }
}

}  // namespace
}  // namespace tallyer
