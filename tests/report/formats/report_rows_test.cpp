/*
 * Checks the classic CSV and HTML row output of each tally mode by building members and schedules
 * in memory, tallying one member for June 2005, and cutting the rows out of the finished document.
 * The fixture's helpers feed Result into Rows, which sets mode, duration format and overlap
 * handling before calling testing::ResultOf and the document writer. Totals, Colors and Contents
 * each pick the mode. The last test checks that a large document equals the concatenated
 * single-member rows.
 */
#include <gtest/gtest.h>
#include <deque>

#include "data/cp932.h"
#include "data/type_colors.h"
#include "report/formats/classic_csv.h"
#include "report/formats/classic_html.h"
#include "report/formats/classic_option_lines.h"
#include "support/result_of.h"
#include "support/schedule_builders.h"

namespace tallyer {
namespace {

using testing::J;

// Red goes in the low byte and blue in the third, so kSky is 0x00ff8000 while its written form is
// "#0080ff".
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return r | (g << 8) | (b << 16);
}
constexpr std::uint32_t kRed = Rgb(255, 0, 0);
constexpr std::uint32_t kSky = Rgb(0, 128, 255);
constexpr std::uint32_t kWhite = Rgb(255, 255, 255);

// Members and schedules built in memory; MemberResult only points at them.
class ReportRows : public ::testing::Test {
 protected:
  // The key is set equal to the name. The member lives in members_, and a deque's emplace_back
  // leaves earlier elements in place, so references handed out before stay valid.
  const CMember& Member(const char* utf8Name) {
    CMember& m = members_.emplace_back();
    m.name = J(utf8Name);
    m.key = m.name;
    return m;
  }
  // A schedule of `minutes` (< 15 hours) from 09:00 on 1 June 2005.
  const CSchedule* Schedule(std::uint32_t color, int minutes, std::string contentCp932 = {}) {
    CSchedule& s = schedules_.emplace_back();
    s.start = DateTime::FromParts(2005, 6, 1, 9, 0);
    // The end hour and minute come from minutes / 60 and minutes % 60, so 90 gives 10:30. From 15
    // hours up, the hour would pass 23.
    s.end = DateTime::FromParts(2005, 6, 1, 9 + minutes / 60, minutes % 60);
    s.color = color;
    // The content text is stored in texts_, whose elements also stay in place as more are added,
    // and s.content is set from that element.
    s.content = texts_.emplace_back(std::move(contentCp932));
    return &s;
  }
  // It sets only the times, leaving colour and content at their defaults, for tests that count
  // minutes.
  const CSchedule* Span(int startHour, int startMinute, int endHour, int endMinute) {
    CSchedule& s = schedules_.emplace_back();
    s.start = DateTime::FromParts(2005, 6, 1, startHour, startMinute);
    s.end = DateTime::FromParts(2005, 6, 1, endHour, endMinute);
    return &s;
  }
  // MemberResult holds the member's address, so the fixture's member must outlive the result.
  static MemberResult Result(const CMember& m, std::vector<const CSchedule*> schedules = {}) {
    return MemberResult{&m, std::move(schedules)};
  }

  // The rows of one member result as the classic document of its mode holds
  // them: the document of a result of that member alone, without its head
  // (up to the period line, or "<table>" LF) and trailer.
  static std::string Rows(const MemberResult& r, bool csv, int mode, int format,
                          const CTypeColors* types = nullptr, bool noOverlap = false) {
    // Each fixture schedule falls on 1 June 2005, inside this period.
    TallySettings s;
    s.mode = mode;
    s.durationFormat = format;
    s.noOverlap = noOverlap;
    s.firstDate = DateTime::FromParts(2005, 6, 1);
    s.lastDate = DateTime::FromParts(2005, 6, 30);
    const TallyResult result = testing::ResultOf({r}, s, types);
    if (csv) {
      const std::string doc = ClassicCsvDocument(result);
      // The CSV head is two CRLF-ended lines, so the rows start two bytes after the second CRLF.
      return doc.substr(doc.find("\r\n", doc.find("\r\n") + 2) + 2);
    }
    const std::string doc = ClassicHtmlDocument(result);
    // 8 is the length of "<table>\n". The cut runs up to the last "</table>", leaving only the row
    // markup.
    const std::size_t from = doc.find("<table>\n") + 8;
    return doc.substr(from, doc.rfind("</table>") - from);
  }
  std::string Totals(const MemberResult& r, bool csv, int format = 0, bool noOverlap = false) {
    return Rows(r, csv, kModeTotal, format, nullptr, noOverlap);
  }
  static std::string Colors(const MemberResult& r, bool csv, const CTypeColors* types,
                            int format = 0) {
    // With a type table the rows are in type mode, and without one in colour mode.
    return Rows(r, csv, types != nullptr ? kModeType : kModeColor, format, types);
  }
  static std::string Contents(const MemberResult& r, bool csv, int format = 0) {
    return Rows(r, csv, kModeContent, format);
  }
  // Names and colours are parallel vectors: entry i's name and colour share index i.
  static CTypeColors Types(std::vector<std::pair<const char*, std::uint32_t>> entries) {
    CTypeColors types;
    for (const auto& [name, color] : entries) {
      types.names.push_back(J(name));
      types.colors.push_back(color);
    }
    return types;
  }

 private:
  // Deques, not vectors, so that pointers and references into them survive later emplace_back
  // calls.
  std::deque<CMember> members_;
  std::deque<CSchedule> schedules_;
  std::deque<std::string> texts_;
};

// ----- mode 1 (the examples are in the document tests) ---------------------

TEST_F(ReportRows, TotalsRowCountsOverlapOnceWhenAsked) {
  // 09:00-10:00 and 09:30-10:30 on the same day: 120 minutes, 90 without overlap.
  const MemberResult r = Result(Member("佐藤"), {Span(9, 0, 10, 0), Span(9, 30, 10, 30)});
  // Format 3 writes a bare minute count. The 30 overlapping minutes count once only when noOverlap
  // is set.
  EXPECT_EQ(Totals(r, true, 3, false), J("佐藤,2,120\r\n"));
  EXPECT_EQ(Totals(r, true, 3, true), J("佐藤,2,90\r\n"));
}

TEST_F(ReportRows, TotalsRowWithoutADurationFormLeavesTheLastCellEmpty) {
  const MemberResult r = Result(Member("田中"), {Schedule(kRed, 60)});
  // With format -1 the count is still written, but the duration cell is empty in both CSV and
  // HTML.
  EXPECT_EQ(Totals(r, true, -1), J("田中,1,\r\n"));
  EXPECT_EQ(Totals(r, false, -1), J("<tr><td>田中</td><td>1件</td><td></td></tr>\n"));
}

TEST_F(ReportRows, TotalsRowEscapesTheMemberName) {
  const MemberResult r = Result(Member("A,\"B\" <C&D>"), {Schedule(kRed, 60)});
  // The CSV quotes a field holding a comma or quote and doubles the quotes, but leaves '<' and
  // '&'. The HTML escapes those and leaves the comma.
  EXPECT_EQ(Totals(r, true, 3), "\"A,\"\"B\"\" <C&D>\",1,60\r\n");
  EXPECT_EQ(Totals(r, false, 3),
            J("<tr><td>A,&quot;B&quot; &lt;C&amp;D&gt;</td><td>1件</td><td>60</td></tr>\n"));
}

// ----- modes 2 and 3 ----------------------------------------------------------

TEST_F(ReportRows, ColorModeSingleKeyWritesABareCount) {
  const MemberResult r = Result(Member("田中"), {Schedule(kSky, 30)});
  // With a single colour key the CSV count is bare ("1"), the colour is quoted as "#rrggbb", and
  // format 0 writes "0時間30分".
  EXPECT_EQ(Colors(r, true, nullptr), J("田中,\"#0080ff\",1,0時間30分\r\n"));
  EXPECT_EQ(Colors(r, false, nullptr),
            J("<tr><td>田中</td><td bgcolor=\"#0080ff\">&nbsp;&nbsp;&nbsp;</td><td>1件</td>"
              "<td>0時間30分</td></tr>\n"));
}

TEST_F(ReportRows, ColorModeGroupAscendsByColourValueWithCountsInKen) {
  // 0x00ff8000 (sky) sorts after 0x000000ff (red) although it came first.
  const MemberResult r =
      Result(Member("田中"), {Schedule(kSky, 30), Schedule(kRed, 90), Schedule(kSky, 15)});
  // Once there are several keys, the CSV counts gain "件" and each later row opens with an empty
  // name cell. The HTML spans the name over rowspan=2.
  EXPECT_EQ(Colors(r, true, nullptr), J("田中,\"#ff0000\",1件,1時間30分\r\n"
                                        ",\"#0080ff\",2件,0時間45分\r\n"));
  EXPECT_EQ(Colors(r, false, nullptr),
            J("<tr><td rowspan=2>田中</td><td bgcolor=\"#ff0000\">&nbsp;&nbsp;&nbsp;</td>"
              "<td>1件</td><td>1時間30分</td></tr>\n"
              "<tr><td bgcolor=\"#0080ff\">&nbsp;&nbsp;&nbsp;</td><td>2件</td><td>0時間45分</td>"
              "</tr>\n"));
}

TEST_F(ReportRows, ColorModeThreeKeysOpenARowBetweenEachPair) {
  const MemberResult r =
      Result(Member("田中"), {Schedule(kWhite, 1), Schedule(kSky, 2), Schedule(kRed, 3)});
  // The input order is white, sky, red, but the rows ascend by value: red 0x0000ff, sky
  // 0x00ff8000, white 0x00ffffff. The rowspan equals the number of keys.
  EXPECT_EQ(Colors(r, false, nullptr, 3),
            J("<tr><td rowspan=3>田中</td><td bgcolor=\"#ff0000\">&nbsp;&nbsp;&nbsp;</td>"
              "<td>1件</td><td>3</td></tr>\n"
              "<tr><td bgcolor=\"#0080ff\">&nbsp;&nbsp;&nbsp;</td><td>1件</td><td>2</td></tr>\n"
              "<tr><td bgcolor=\"#ffffff\">&nbsp;&nbsp;&nbsp;</td><td>1件</td><td>1</td></tr>\n"));
  EXPECT_EQ(Colors(r, true, nullptr, 3),
            J("田中,\"#ff0000\",1件,3\r\n,\"#0080ff\",1件,2\r\n,\"#ffffff\",1件,1\r\n"));
}

TEST_F(ReportRows, TypeModeSingleNamedKey) {
  const CTypeColors types = Types({{"会議", kRed}});
  const MemberResult r = Result(Member("田中"), {Schedule(kRed, 60), Schedule(kRed, 30)});
  // Type mode puts the type name between the colour and the count. As a single key the count stays
  // bare.
  EXPECT_EQ(Colors(r, true, &types), J("田中,\"#ff0000\",会議,2,1時間30分\r\n"));
  EXPECT_EQ(Colors(r, false, &types),
            J("<tr><td>田中</td><td bgcolor=\"#ff0000\"><font color=white>会議</font></td>"
              "<td>2件</td><td>1時間30分</td></tr>\n"));
}

TEST_F(ReportRows, NamedKeyOnALightColourTakesBlackText) {
  const CTypeColors types = Types({{"外出", kWhite}, {"黒", 0}});
  const MemberResult r = Result(Member("田中"), {Schedule(kWhite, 60), Schedule(0, 60)});
  // White gets black text and black gets white text. Rows follow the type table order here (white
  // before 0), not colour value as in colour mode.
  EXPECT_EQ(Colors(r, false, &types, 3),
            J("<tr><td rowspan=2>田中</td><td bgcolor=\"#ffffff\"><font color=black>外出</font>"
              "</td><td>1件</td><td>60</td></tr>\n"
              "<tr><td bgcolor=\"#000000\"><font color=white>黒</font></td><td>1件</td>"
              "<td>60</td></tr>\n"));
}

TEST_F(ReportRows, MemberWithoutKeysGetsOneZeroRow) {
  const MemberResult suzuki = Result(Member("鈴木"));
  const CTypeColors empty;
  // Both a null table (colour mode) and an empty table (type mode) give the same single zero row.
  for (const CTypeColors* types : {static_cast<const CTypeColors*>(nullptr), &empty}) {
    // The CSV leaves the colour and duration cells empty, while the HTML shows "&nbsp;" and
    // "0時間00分" for format 0.
    EXPECT_EQ(Colors(suzuki, true, types), J("鈴木,,0,\r\n"));
    EXPECT_EQ(Colors(suzuki, false, types),
              J("<tr><td>鈴木</td><td>&nbsp;</td><td>0件</td><td>0時間00分</td></tr>\n"));
  }
}

TEST_F(ReportRows, TypeTableGivesAMemberWithoutSchedulesOneZeroRowPerColour) {
  const CTypeColors types =
      Types({{"会議", kRed}, {"外出", kSky}, {"", kWhite}, {"休暇", Rgb(1, 2, 3)}});
  const MemberResult suzuki = Result(Member("鈴木"));
  // The entry without a name gets the colour-only cell although it is in the table.
  EXPECT_EQ(Colors(suzuki, true, &types), J("鈴木,\"#ff0000\",会議,0,0時間00分\r\n"
                                            ",\"#0080ff\",外出,0,0時間00分\r\n"
                                            ",\"#ffffff\",0件,0時間00分\r\n"
                                            ",\"#010203\",休暇,0,0時間00分\r\n"));
  // Rows follow the table order, not colour value, since Rgb(1, 2, 3) is 0x030201 yet comes last.
  // Format 1 writes zero as "0:00".
  EXPECT_EQ(Colors(suzuki, false, &types, 1),
            J("<tr><td rowspan=4>鈴木</td><td bgcolor=\"#ff0000\"><font color=white>会議</font>"
              "</td><td>0件</td><td>0:00</td></tr>\n"
              "<tr><td bgcolor=\"#0080ff\"><font color=white>外出</font></td><td>0件</td>"
              "<td>0:00</td></tr>\n"
              "<tr><td bgcolor=\"#ffffff\">&nbsp;&nbsp;&nbsp;</td><td>0件</td><td>0:00</td>"
              "</tr>\n"
              "<tr><td bgcolor=\"#010203\"><font color=white>休暇</font></td><td>0件</td>"
              "<td>0:00</td></tr>\n"));
}

TEST_F(ReportRows, ColorRowsWithoutADurationFormHaveEmptyDurations) {
  const MemberResult r = Result(Member("田中"), {Schedule(kRed, 60), Schedule(kSky, 60)});
  // Format 9, like -1, leaves every duration cell empty while counts are still written.
  EXPECT_EQ(Colors(r, true, nullptr, 9), J("田中,\"#ff0000\",1件,\r\n,\"#0080ff\",1件,\r\n"));
  EXPECT_EQ(Colors(Result(Member("鈴木")), false, nullptr, 9),
            J("<tr><td>鈴木</td><td>&nbsp;</td><td>0件</td><td></td></tr>\n"));
}

TEST_F(ReportRows, ColorRowsEscapeMemberAndTypeNames) {
  const CTypeColors types = Types({{"<会議>,\"A\"&", kRed}});
  const MemberResult r = Result(Member("x,y"), {Schedule(kRed, 60)});
  // The type name is quoted for its comma and its quotes are doubled, with '<' and '&' left as
  // they are. The member name "x,y" is quoted too.
  EXPECT_EQ(Colors(r, true, &types, 3), J("\"x,y\",\"#ff0000\",\"<会議>,\"\"A\"\"&\",1,60\r\n"));
  EXPECT_EQ(Colors(r, false, &types, 3),
            J("<tr><td>x,y</td><td bgcolor=\"#ff0000\"><font color=white>&lt;会議&gt;,&quot;A"
              "&quot;&amp;</font></td><td>1件</td><td>60</td></tr>\n"));
}

// Texts a spreadsheet would run as formulas: every text field of the CSV gets
// the prefix, counts, durations and colours never do, and HTML shows the text.
TEST_F(ReportRows, CsvTextFieldsThatLookLikeFormulasArePrefixed) {
  const CTypeColors types = Types({{"=SUM(1,2)", kRed}});
  const MemberResult r =
      Result(Member("=1+1"), {Schedule(kRed, 60, "-a,b"), Schedule(kSky, 30, "@x")});
  // The name gains the "'" prefix but no quotes, since it has no comma or quote.
  EXPECT_EQ(Totals(r, true, 3), "'=1+1,2,90\r\n");
  EXPECT_EQ(Colors(r, true, &types, 3),
            "'=1+1,\"#ff0000\",\"'=SUM(1,2)\",1,60\r\n,\"#0080ff\"," + J("1件") + ",30\r\n");
  // "-a,b" is prefixed and then quoted. "@x" is prefixed but left bare.
  EXPECT_EQ(Contents(r, true, 3), "'=1+1,\"'-a,b\",1,60\r\n,'@x,1,30\r\n");
  EXPECT_EQ(Contents(r, false, 3), "<tr><td rowspan=2>=1+1</td><td>-a,b&nbsp;</td><td>" + J("1件") +
                                       "</td><td>60</td></tr>\n<tr><td>@x&nbsp;</td><td>" +
                                       J("1件") + "</td><td>30</td></tr>\n");
  // No "'" appears anywhere in the HTML rows.
  EXPECT_EQ(Colors(r, false, &types, 3).find("'"), std::string::npos);
}

// ----- mode 4 ---------------------------------------------------------------

TEST_F(ReportRows, ContentGroupInOrderOfFirstOccurrence) {
  const MemberResult r =
      Result(Member("田中"), {Schedule(kRed, 60, J("会議")), Schedule(kRed, 30, J("外出")),
                              Schedule(kSky, 30, J("会議"))});
  // Content alone is the key, so the red and sky 会議 schedules merge: 2 items and 60 + 30 = 90
  // minutes. 会議 leads because it occurred first.
  EXPECT_EQ(Contents(r, true), J("田中,会議,2,1時間30分\r\n,外出,1,0時間30分\r\n"));
  EXPECT_EQ(Contents(r, false),
            J("<tr><td rowspan=2>田中</td><td>会議&nbsp;</td><td>2件</td><td>1時間30分</td>"
              "</tr>\n"
              "<tr><td>外出&nbsp;</td><td>1件</td><td>0時間30分</td></tr>\n"));
}

TEST_F(ReportRows, ContentSingleKey) {
  const MemberResult r =
      Result(Member("田中"), {Schedule(kRed, 60, J("会議")), Schedule(kSky, 30, J("会議"))});
  // With one content key the CSV count is bare ("2"), as in colour mode.
  EXPECT_EQ(Contents(r, true), J("田中,会議,2,1時間30分\r\n"));
  EXPECT_EQ(Contents(r, false),
            J("<tr><td>田中</td><td>会議&nbsp;</td><td>2件</td><td>1時間30分</td></tr>\n"));
}

TEST_F(ReportRows, ContentRowOfAMemberWithoutSchedulesFillsTheDuration) {
  const MemberResult suzuki = Result(Member("鈴木"));
  EXPECT_EQ(Contents(suzuki, true), J("鈴木,,0,0時間00分\r\n"));
  EXPECT_EQ(Contents(suzuki, false),
            J("<tr><td>鈴木</td><td>&nbsp;</td><td>0件</td><td>0時間00分</td></tr>\n"));
  // Format 5 empties the duration even for this zero row.
  EXPECT_EQ(Contents(suzuki, true, 5), J("鈴木,,0,\r\n"));
}

TEST_F(ReportRows, EmptyContentStillGetsAVisibleCell) {
  const MemberResult r = Result(Member("田中"), {Schedule(kRed, 60)});
  // Format 2 writes "60分". An empty content leaves the HTML cell with "&nbsp;" alone.
  EXPECT_EQ(Contents(r, false, 2),
            J("<tr><td>田中</td><td>&nbsp;</td><td>1件</td><td>60分</td></tr>\n"));
  EXPECT_EQ(Contents(r, true, 2), J("田中,,1,60分\r\n"));
}

TEST_F(ReportRows, ContentTextsAreEscaped) {
  const MemberResult r =
      Result(Member("田中"), {Schedule(kRed, 60, J("打合せ,A社")), Schedule(kRed, 60, "<b>\"x\"&"),
                              Schedule(kRed, 60, "a\r\nb")});
  // The CSV quotes a content holding CR LF and keeps the line break inside the quotes. The HTML
  // copies it raw.
  EXPECT_EQ(Contents(r, true, 3),
            J("田中,\"打合せ,A社\",1,60\r\n,\"<b>\"\"x\"\"&\",1,60\r\n,\"a\r\nb\",1,60\r\n"));
  EXPECT_EQ(Contents(r, false, 3),
            J("<tr><td rowspan=3>田中</td><td>打合せ,A社&nbsp;</td><td>1件</td><td>60</td></tr>\n"
              "<tr><td>&lt;b&gt;&quot;x&quot;&amp;&nbsp;</td><td>1件</td><td>60</td></tr>\n"
              "<tr><td>a\r\nb&nbsp;</td><td>1件</td><td>60</td></tr>\n"));
}

TEST_F(ReportRows, ContentsEndingInALeadByteAreStillEscapedAndBucketedApart) {
  // The byte after a lone lead byte is no second byte: a quote or '<' there is
  // escaped like any other, and each content keeps its own bucket.
  const MemberResult r =
      Result(Member("田中"), {Schedule(kRed, 60, "\x82"), Schedule(kRed, 60, "\x82\""),
                              Schedule(kRed, 60, "\x82<"), Schedule(kRed, 60, "\x82,"),
                              Schedule(kRed, 60, "\x82"), Schedule(kRed, 60, "a\x82")});
  // The first and fifth contents are equal, so they merge into one row of 2 and 120. A content
  // holding neither comma nor quote stays unquoted.
  EXPECT_EQ(Contents(r, true, 3), J("田中") +
                                      ",\x82,2,120\r\n,\"\x82\"\"\",1,60\r\n,\x82<,1,60\r\n"
                                      ",\"\x82,\",1,60\r\n,a\x82,1,60\r\n");
  const std::string tail = "&nbsp;</td><td>" + J("1件") + "</td><td>60</td></tr>\n";
  EXPECT_EQ(Contents(r, false, 3),
            "<tr><td rowspan=5>" + J("田中") + "</td><td>\x82&nbsp;</td><td>" + J("2件") +
                "</td><td>120</td></tr>\n<tr><td>\x82&quot;" + tail + "<tr><td>\x82&lt;" + tail +
                "<tr><td>\x82," + tail + "<tr><td>a\x82" + tail);
}

// A document far larger than the pieces it is written in holds every
// member's rows once, in order, as each member's document alone does.
TEST_F(ReportRows, LargeDocumentsAreEveryMembersRowsInOrder) {
  std::vector<MemberResult> results;
  std::string csvRows, htmlRows;
  // 2000 members with 5 schedules each give 10,000 schedules of 15 to 25 minutes. Numbering them m
  // * 5 + k makes every content distinct, so each member has five rows.
  for (int m = 0; m < 2000; ++m) {
    std::vector<const CSchedule*> list;
    for (int k = 0; k < 5; ++k) {
      std::string content = J("会議：第");  // not J(...) + ...: GCC 12 warns falsely about that
      content += std::to_string(m * 5 + k);
      list.push_back(Schedule(kRed, 15 + m % 7 + k, std::move(content)));
    }
    std::string name = "m";
    name += std::to_string(m);
    results.push_back(Result(Member(name.c_str()), std::move(list)));
    // Each member's rows are taken from a document of that member alone, and they form the
    // expected body of the combined document.
    csvRows += Contents(results.back(), true, 0);
    htmlRows += Contents(results.back(), false, 0);
  }
  TallySettings s;
  s.mode = kModeContent;
  s.firstDate = DateTime::FromParts(2005, 6, 1);
  s.lastDate = DateTime::FromParts(2005, 6, 30);
  const TallyResult result = testing::ResultOf(results, s);
  // The expected CSV rows must exceed 3 << 16 = 196,608 bytes for the test to mean anything.
  ASSERT_GT(csvRows.size(), std::size_t{3} << 16);

  const std::string csv = ClassicCsvDocument(result);
  // The head is skipped as in Rows: the body starts after the second CRLF.
  const std::size_t head = csv.find("\r\n", csv.find("\r\n") + 2) + 2;
  EXPECT_TRUE(csv.compare(head, std::string::npos, csvRows) == 0);

  const std::string html = ClassicHtmlDocument(result);
  const std::size_t from = html.find("<table>\n") + 8;
  EXPECT_TRUE(html.compare(from, html.rfind("</table>") - from, htmlRows) == 0);
}

}  // namespace
}  // namespace tallyer
