/*
 * Checks the period, content, filter and time band lines that head the classic CSV and HTML
 * reports. Each test builds TallySettings and compares the output of ClassicCsvOptionLines or
 * ClassicHtmlOptionLines with the expected text, converted by Utf8ToCp932 or given as raw CP932
 * bytes. The period line always comes first, and the other lines appear only when their settings
 * ask for them. Both kinds hold the same lines in the same order and differ only in line ends and
 * escaping.
 */
#include "report/formats/classic_option_lines.h"

#include <gtest/gtest.h>

#include "data/cp932.h"

namespace tallyer {
namespace {

// Chooses the CSV lines when csv is true and the HTML lines otherwise, so one test can check both
// kinds.
std::string OptionLines(const TallySettings& settings, bool csv) {
  return csv ? ClassicCsvOptionLines(settings) : ClassicHtmlOptionLines(settings);
}

// The period April 1 to 30, 2005. The last date carries a time of day, but the period line shows
// dates and weekdays only.
TallySettings April2005() {
  TallySettings s;
  s.firstDate = DateTime::FromParts(2005, 4, 1);
  s.lastDate = DateTime::FromParts(2005, 4, 30, 18, 12);
  return s;
}

// With nothing else set, only the period line is written. CSV ends it with CR LF, and HTML ends it
// with "<br>" and LF.
TEST(ClassicOptionLines, PeriodLineOnlyByDefault) {
  EXPECT_EQ(OptionLines(April2005(), true),
            Utf8ToCp932("期間：2005年4月1日(金) ～ 2005年4月30日(土)\r\n"));
  EXPECT_EQ(OptionLines(April2005(), false),
            Utf8ToCp932("期間：2005年4月1日(金) ～ 2005年4月30日(土)<br>\n"));
}

// The comparison is on raw bytes, so the full-width colon at the start and the tilde between the
// dates must be their CP932 forms and not UTF-8.
TEST(ClassicOptionLines, FullWidthColonAndTildeAreTheirCp932Bytes) {
  const std::string lines = OptionLines(April2005(), true);
  EXPECT_EQ(lines.substr(0, 6), "\x8a\xfa\x8a\xd4\x81\x46");
  EXPECT_NE(lines.find(") \x81\x60 2005"), std::string::npos);
}

// With content and band both on, the content line goes between the period and the band. The band
// shows hours without a leading zero and minutes with two digits, so 9:05 stays 9:05.
TEST(ClassicOptionLines, PeriodContentBandInThisOrder) {
  TallySettings s = April2005();
  s.bandOnly = true;
  s.bandStart = DateTime::FromParts(2000, 1, 1, 9, 5);
  s.bandEnd = DateTime::FromParts(2000, 1, 1, 18, 0);
  s.contentOnly = true;
  s.contentText = Utf8ToCp932("会議");
  EXPECT_EQ(OptionLines(s, true), Utf8ToCp932("期間：2005年4月1日(金) ～ 2005年4月30日(土)\r\n"
                                              "次の文字列を含む：会議\r\n"
                                              "次の時間帯のみ：9:05 ～ 18:00\r\n"));
  EXPECT_EQ(OptionLines(s, false), Utf8ToCp932("期間：2005年4月1日(金) ～ 2005年4月30日(土)<br>\n"
                                               "次の文字列を含む：会議<br>\n"
                                               "次の時間帯のみ：9:05 ～ 18:00<br>\n"));
}

// contentText alone does not produce a line, because contentOnly is off. The band start and end
// are left at their defaults, which the output shows as 17:30 to 23:59.
TEST(ClassicOptionLines, BandWithoutContent) {
  TallySettings s = April2005();
  s.bandOnly = true;
  s.contentText = "ignored";
  EXPECT_EQ(OptionLines(s, true), Utf8ToCp932("期間：2005年4月1日(金) ～ 2005年4月30日(土)\r\n"
                                              "次の時間帯のみ：17:30 ～ 23:59\r\n"));
}

// Full-width and mixed-case text is written exactly as the user typed it, with no folding of width
// or case.
TEST(ClassicOptionLines, ContentTextIsTheUsersTextUnfolded) {
  TallySettings s = April2005();
  s.contentOnly = true;
  s.contentText = Utf8ToCp932("ＡＢｃ");
  EXPECT_EQ(OptionLines(s, false),
            Utf8ToCp932(
                "期間：2005年4月1日(金) ～ 2005年4月30日(土)<br>\n次の文字列を含む：ＡＢｃ<br>\n"));
}

// In HTML, <, >, " and & become entities while the comma stays. In CSV the line contains a quote
// and a comma, so the whole line is wrapped in quotes and each inner quote is doubled.
TEST(ClassicOptionLines, ContentTextIsEscapedForItsKind) {
  TallySettings s = April2005();
  s.contentOnly = true;
  s.contentText = "<b>\"A\",&";
  EXPECT_EQ(OptionLines(s, false),
            Utf8ToCp932("期間：2005年4月1日(金) ～ 2005年4月30日(土)<br>\n"
                        "次の文字列を含む：&lt;b&gt;&quot;A&quot;,&amp;<br>\n"));
  // In CSV the whole line is one field.
  EXPECT_EQ(OptionLines(s, true), Utf8ToCp932("期間：2005年4月1日(金) ～ 2005年4月30日(土)\r\n"
                                              "\"次の文字列を含む：<b>\"\"A\"\",&\"\r\n"));
}

// The filter lines follow the content line, before the band, in a fixed
// order; each is escaped as the content line is. Colours are the values
// given, types the names.
TEST(ClassicOptionLines, FilterListsInTheirOrder) {
  // Every list is filled and both flags are set, so every line appears.
  TallySettings s = April2005();
  s.bandOnly = true;
  s.contentOnly = true;
  s.contentText = Utf8ToCp932("会議");
  // contentText and moreContentTexts together make the "any of" line, joined with 、. In CSV that
  // line is quoted because 外,出 contains a comma, while HTML escapes <打合せ> and leaves the comma
  // alone.
  s.moreContentTexts = {Utf8ToCp932("<打合せ>"), Utf8ToCp932("外,出")};
  s.excludeContentTexts = {Utf8ToCp932("定例")};
  s.onlyColours = {0x8080FF, 0x00FF00};
  // Colours are read as 0x00BBGGRR and written as #rrggbb. For example, 0x123456 gives red 0x56,
  // green 0x34 and blue 0x12, which is #563412, and 0x8080FF gives #ff8080.
  s.excludeColours = {0x123456};  // stored 0x00BBGGRR
  s.onlyTypes = {Utf8ToCp932("訪問")};
  s.excludeTypes = {Utf8ToCp932("休暇"), Utf8ToCp932("移動")};
  EXPECT_EQ(OptionLines(s, true),
            Utf8ToCp932("期間：2005年4月1日(金) ～ 2005年4月30日(土)\r\n"
                        "\"次の文字列のいずれかを含む：会議、<打合せ>、外,出\"\r\n"
                        "次の文字列を含むものを除く：定例\r\n"
                        "次の色のみ：#ff8080、#00ff00\r\n"
                        "次の色を除く：#563412\r\n"
                        "次のタイプのみ：訪問\r\n"
                        "次のタイプを除く：休暇、移動\r\n"
                        "次の時間帯のみ：17:30 ～ 23:59\r\n"));
  EXPECT_EQ(OptionLines(s, false),
            Utf8ToCp932("期間：2005年4月1日(金) ～ 2005年4月30日(土)<br>\n"
                        "次の文字列のいずれかを含む：会議、&lt;打合せ&gt;、外,出<br>\n"
                        "次の文字列を含むものを除く：定例<br>\n"
                        "次の色のみ：#ff8080、#00ff00<br>\n"
                        "次の色を除く：#563412<br>\n"
                        "次のタイプのみ：訪問<br>\n"
                        "次のタイプを除く：休暇、移動<br>\n"
                        "次の時間帯のみ：17:30 ～ 23:59<br>\n"));
}

// Texts to drop alone leave the content line out.
TEST(ClassicOptionLines, TextsToDropWithoutTextsToKeep) {
  // contentOnly is off, so contentText is ignored. The exclude list alone still produces its line,
  // which here has nothing after the colon because its only text is empty.
  TallySettings s = April2005();
  s.contentText = "ignored";
  s.excludeContentTexts = {""};
  EXPECT_EQ(OptionLines(s, true), Utf8ToCp932("期間：2005年4月1日(金) ～ 2005年4月30日(土)\r\n"
                                              "次の文字列を含むものを除く：\r\n"));
}

}  // namespace
}  // namespace tallyer
