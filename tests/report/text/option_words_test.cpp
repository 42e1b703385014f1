/*
 * Checks the Japanese lines that describe a run. OptionsInWords lists the mode, the members, each
 * filter that is on and the duration form. LeftOutLine tells what each filtering step removed, and
 * FilterSummary gives the window's one-line summary of the filters. Results are built by hand, and
 * the CP932 output is converted to UTF-8 before comparing.
 */
#include "report/text/option_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/cp932.h"
#include "report/text/left_out_words.h"

namespace tallyer {
namespace {

struct WordsCase {
  const char* name;
  // Changes the settings of a result that starts with two listed members and everyone on.
  void (*apply)(TallyResult&);
  std::vector<std::string> lines;  // UTF-8
};

TallyResult Listed(std::vector<const char*> names) {
  TallyResult r;
  // Only names matter here, so keys stay empty.
  for (const char* n : names) r.members.push_back(MemberTally{"", Utf8ToCp932(n)});
  return r;
}

class OptionsInWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(OptionsInWordsTest, SaysEachOptionThatIsOn) {
  TallyResult result = Listed({"田中 一郎", "鈴木 花子"});
  // Everyone is on by default, so 対象メンバー：全員 appears unless a case turns it off.
  result.settings.everyone = true;
  GetParam().apply(result);
  std::vector<std::string> lines;
  for (const std::string& line : OptionsInWords(result)) lines.push_back(Cp932ToUtf8(line));
  EXPECT_EQ(lines, GetParam().lines);
}

// The defaults give mode 1, all members and form 0. Only switches that are on add lines, and the
// duration form comes last when there is one.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionsInWordsTest,
    ::testing::Values(
        WordsCase{"Defaults",
                  [](TallyResult&) {},
                  {"集計モード：1. 合計時間", "対象メンバー：全員", "表示形式：hh時間mm分"}},
        WordsCase{"ChosenMembersBandAndContent",
                  [](TallyResult& r) {
                    // With everyone off, the members are listed by name, joined with 、.
                    r.settings.everyone = false;
                    r.settings.mode = kModeType;
                    r.settings.bandOnly = true;
                    // Only the band's times are written, with unpadded hours: 9:00 ～ 18:05.
                    r.settings.bandStart = DateTime::FromParts(2000, 1, 1, 9, 0);
                    r.settings.bandEnd = DateTime::FromParts(2000, 1, 1, 18, 5);
                    r.settings.contentOnly = true;
                    r.settings.contentText = Utf8ToCp932("会議");
                    r.settings.durationFormat = 1;
                  },
                  {"集計モード：3. タイプ別合計時間", "対象メンバー：田中 一郎、鈴木 花子",
                   "時間帯：9:00 ～ 18:05", "内容：「会議」を含む", "表示形式：hh:mm"}},
        WordsCase{"ExactIgnoringCaseAndWidthWithoutTentative",
                  [](TallyResult& r) {
                    r.settings.mode = kModeContent;
                    r.settings.contentOnly = true;
                    // The content appears as given, half-width, and the exact-match and
                    // case-and-width notes follow it.
                    r.settings.contentText = Utf8ToCp932("ｶｲｷﾞ");
                    r.settings.exactMatch = true;
                    r.settings.ignoreCaseWidth = true;
                    // noTentative adds a 仮登録 line before the form.
                    r.settings.noTentative = true;
                    r.settings.durationFormat = 3;
                  },
                  {"集計モード：4. 内容別合計時間", "対象メンバー：全員",
                   "内容：「ｶｲｷﾞ」と完全一致（大文字・小文字・全角・半角を区別しない）",
                   "仮登録：集計しない", "表示形式：mm"}},
        WordsCase{"NoOverlapIsSaidInModeOneOnly",
                  [](TallyResult& r) {
                    // The no-overlap line appears in mode 1; the next case shows it left out in
                    // colour mode.
                    r.settings.noOverlap = true;
                    r.settings.durationFormat = 2;
                  },
                  {"集計モード：1. 合計時間", "対象メンバー：全員", "重複：重複して集計しない",
                   "表示形式：mm分"}},
        WordsCase{"NoOverlapOutsideModeOneAndOffSwitchesSayNothing",
                  [](TallyResult& r) {
                    r.settings.mode = kModeColor;
                    r.settings.noOverlap = true;
                    r.settings.ignoreCaseWidth = true;  // the content filter is off
                    // exactMatch without the content filter adds nothing either.
                    r.settings.exactMatch = true;
                  },
                  {"集計モード：2. 色別合計時間", "対象メンバー：全員", "表示形式：hh時間mm分"}},
        WordsCase{"UnknownModeAndFormGiveNoLine",
                  [](TallyResult& r) {
                    // An unknown mode or form gives no line at all. An empty member list still
                    // leaves 対象メンバー： with nothing after it.
                    r.settings.mode = -1;
                    r.settings.durationFormat = -1;
                    r.settings.everyone = false;
                    r.members.clear();
                  },
                  {"対象メンバー："}},
        WordsCase{"EveryFilterList",
                  [](TallyResult& r) {
                    r.settings.contentOnly = true;
                    r.settings.contentText = Utf8ToCp932("会議");
                    // With more than one content text, the line says any of them. An empty exclude
                    // text is still written, as 「」.
                    r.settings.moreContentTexts = {Utf8ToCp932("打合せ")};
                    r.settings.excludeContentTexts = {Utf8ToCp932("定例"), ""};
                    r.settings.exactMatch = true;
                    // Colours print red first from the low byte: 0x8080FF reads #ff8080 and
                    // 0x123456 reads #563412.
                    r.settings.onlyColours = {0x8080FF};
                    r.settings.excludeColours = {0x123456, 0x00FF00};
                    r.settings.onlyTypes = {Utf8ToCp932("訪問")};
                    r.settings.excludeTypes = {Utf8ToCp932("休暇")};
                  },
                  {"集計モード：1. 合計時間", "対象メンバー：全員",
                   "内容：「会議」、「打合せ」のいずれかと完全一致",
                   "除く内容：「定例」、「」と完全一致するものを除く", "色：#ff8080",
                   "除く色：#563412、#00ff00", "タイプ：「訪問」", "除くタイプ：「休暇」",
                   "表示形式：hh時間mm分"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeftOutCase {
  const char* name;
  LeftOut leftOut;
  int durationFormat;
  const char* line;  // UTF-8
};

class LeftOutLineTest : public ::testing::TestWithParam<LeftOutCase> {};

// Only the steps that are on, in a fixed order, in the run's duration form;
// negative minutes stay negative.
TEST_P(LeftOutLineTest, NamesTheStepsThatAreOn) {
  // Only the duration form and the left-out figures are set, and the duration form decides how
  // times read.
  TallyResult result;
  result.settings.durationFormat = GetParam().durationFormat;
  result.leftOut = GetParam().leftOut;
  // An empty optional compares as an empty line here.
  EXPECT_EQ(Cp932ToUtf8(LeftOutLine(result).value_or("")), GetParam().line);
}

// A step given a value, even zero, is named, and unset steps are not. With form 1, 120 minutes
// reads 2:00 and a 45-minute trim reads 0:45. EveryStep's positional list fills content,
// colour/type, band, tentative, the trimmed minutes and the overlap in that order. The line names
// the trimmed minutes before the tentative ones.
INSTANTIATE_TEST_SUITE_P(
    Steps, LeftOutLineTest,
    ::testing::Values(
        LeftOutCase{
            "Example",
            {.band = TallyFigures{3, 120}, .tentative = TallyFigures{12, 510}, .bandTrimmed = 45},
            1,
            "集計しなかった予定：時間帯外 3件 2:00、時間帯で切った時間 0:45、仮登録 12件 8:30"},
        LeftOutCase{"EveryStep",
                    {TallyFigures{1, 60}, TallyFigures{2, 90}, TallyFigures{0, 0},
                     TallyFigures{4, 5}, 0, -30},
                    2,
                    "集計しなかった予定：内容 1件 60分、色・タイプ 2件 90分、時間帯外 0件 0分、"
                    "時間帯で切った時間 0分、仮登録 4件 5分、重なり -30分"},
        LeftOutCase{"OverlapAlone", {.overlap = 210}, 0, "集計しなかった予定：重なり 3時間30分"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LeftOutLineTest, NothingWithoutAFilter) {
  // A default result has no filter, so there is no line at all, not an empty one.
  EXPECT_FALSE(LeftOutLine(TallyResult{}).has_value());
}

// The window's one-line summary of the filters.
TEST(FilterSummaryTest, CountsColoursAndTypesTogether) {
  TallySettings s;
  // Default settings have no filter.
  EXPECT_EQ(Cp932ToUtf8(FilterSummary(s)), "絞り込みなし");
  s.contentOnly = true;
  s.contentText = Utf8ToCp932("会議");
  s.excludeContentTexts = {Utf8ToCp932("休暇")};
  s.onlyColours = {0x123456};
  s.excludeTypes = {Utf8ToCp932("移動"), Utf8ToCp932("外出")};
  // Colours and types are counted together: one colour to include and two types to exclude. The
  // parts are separated by full-width spaces.
  EXPECT_EQ(Cp932ToUtf8(FilterSummary(s)),
            "含む：「会議」　除く：「休暇」　色・タイプ：含める 1、除く 2");
}

}  // namespace
}  // namespace tallyer
