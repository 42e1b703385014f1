/*
 * Tests the CP932-aware text search and folding. FindText must report only matches that begin on a
 * character boundary, and it returns the byte offset or -1. FoldText maps full-width characters to
 * one-byte forms, maps voiced kana to a base plus a mark, and lower-cases ASCII, Greek and
 * Cyrillic. The folding expectations come from character tables that are built here independently
 * of the code's own tables. A randomized test checks that the single pass matches a slow
 * table-by-table reference, and the last test runs inputs that end in a lone lead byte.
 */
#include "tally/text_folding.h"
#include "support/schedule_builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "data/cp932.h"

namespace tallyer {
namespace {

using testing::J;

// FoldText changes its argument in place, so this takes a copy by value and returns it, which lets
// an expectation hold both the input and its folded form.
std::string Folded(std::string text) {
  FoldText(text);
  return text;
}

// The name becomes the test-name suffix through the generator lambda, and expected is a byte
// offset, with -1 meaning no match.
struct FindCase {
  const char* name;
  std::string text;
  std::string pattern;
  long expected;
};

class FindTextTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTextTest, FindsOnlyAtCharacterBoundaries) {
  EXPECT_EQ(FindText(GetParam().text, GetParam().pattern), GetParam().expected);
}

// The offsets count bytes, not characters: in "backslashAfterKanji" two two-byte characters come
// first, so the backslash sits at offset 4. An empty pattern matches at 0 in "abc", but empty text
// gives -1 even for an empty pattern.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindTextTest,
    ::testing::Values(FindCase{"contains", J("定例会議"), J("会議"), 4},
                      FindCase{"atStart", J("会議室予約"), J("会議"), 0},
                      FindCase{"splitBySpace", J("会 議"), J("会議"), -1},
                      FindCase{"backslashInsideKanji", J("表"), "\\", -1},
                      FindCase{"backslashAfterKanji", J("表表") + "\\", "\\", 4},
                      FindCase{"secondByteThenRealMatch", J("陰") + "A", "A", 2},
                      FindCase{"patternStraddlingCharacters", J("陰陰"), "\x41\x89", -1},
                      FindCase{"emptyPatternMatchesFirst", "abc", "", 0},
                      FindCase{"emptyTextNeverMatches", "", "", -1},
                      FindCase{"emptyTextWithPattern", "", "a", -1},
                      FindCase{"patternLongerThanText", "ab", "abc", -1},
                      FindCase{"wholeText", "abc", "abc", 0},
                      FindCase{"loneLeadByteAtEnd", std::string("ab\x88"), std::string("\x88"), 2},
                      FindCase{"halfWidthKanaAreSingleBytes", "\xB6\xDE\xB6", "\xDE\xB6", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The sequences below are written as characters; the folding tables in the
// code are written as code numbers, so agreement checks both.
const char* const kFullWidth =
    "　！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ"
    "ＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿｀"
    "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝￣。「」、・ヲァィゥェォャュョッーア"
    "イウエオカキクケコサシスセソ"
    "タチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
const char* const kVoiced = "ガギグゲゴザジズゼゾダヂヅデドバビブベボヴパピプペポ";
// Row k pairs with the k-th two-byte character of kVoiced, so the row count must stay equal to
// that character count (26).
const unsigned char kVoicedHalf[][2] = {
    {0xB6, 0xDE}, {0xB7, 0xDE}, {0xB8, 0xDE}, {0xB9, 0xDE}, {0xBA, 0xDE}, {0xBB, 0xDE},
    {0xBC, 0xDE}, {0xBD, 0xDE}, {0xBE, 0xDE}, {0xBF, 0xDE}, {0xC0, 0xDE}, {0xC1, 0xDE},
    {0xC2, 0xDE}, {0xC3, 0xDE}, {0xC4, 0xDE}, {0xCA, 0xDE}, {0xCB, 0xDE}, {0xCC, 0xDE},
    {0xCD, 0xDE}, {0xCE, 0xDE}, {0xB3, 0xDE}, {0xCA, 0xDF}, {0xCB, 0xDF}, {0xCC, 0xDF},
    {0xCD, 0xDF}, {0xCE, 0xDF}};

// Walks the full-width text two bytes at a time, which assumes every character there is two bytes.
// Each one is paired with the next one-byte code, from 0x20 to 0x7E and then from 0xA1 onward.
// That gives 95 + 63 = 158 pairs, ending at 0xDF.
std::vector<std::pair<std::string, std::string>> SingleTable() {
  const std::string full = J(kFullWidth);
  std::vector<std::pair<std::string, std::string>> pairs;
  unsigned next = 0x20;
  for (std::size_t i = 0; i < full.size(); i += 2) {
    pairs.emplace_back(full.substr(i, 2), std::string(1, static_cast<char>(next)));
    // The codes skip from 0x7E straight to 0xA1, so nothing in 0x7F..0xA0 appears in the table.
    next = next == 0x7E ? 0xA1 : next + 1;
  }
  return pairs;
}

std::vector<std::pair<std::string, std::string>> VoicedTable() {
  const std::string full = J(kVoiced);
  std::vector<std::pair<std::string, std::string>> pairs;
  // i / 2 turns the byte index of a two-byte character into its row in kVoicedHalf.
  for (std::size_t i = 0; i < full.size(); i += 2)
    pairs.emplace_back(full.substr(i, 2),
                       std::string(reinterpret_cast<const char*>(kVoicedHalf[i / 2]), 2));
  return pairs;
}

// Guards the table builders themselves: a one-byte character slipped into kFullWidth would shift
// every later pair and change these counts.
TEST(FoldTextTest, TablesHaveTheirFullSize) {
  EXPECT_EQ(SingleTable().size(), 158u);
  EXPECT_EQ(SingleTable().back().second, "\xDF");
  EXPECT_EQ(VoicedTable().size(), 26u);
}

TEST(FoldTextTest, FullWidthCharactersBecomeTheirOneByteFormsThenLowerCase) {
  std::string expected;
  for (const auto& [full, half] : SingleTable()) {
    const char c = half[0];
    // Lower-casing applies only after the one-byte mapping, so full-width A..Z end as a..z.
    expected += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c;
  }
  EXPECT_EQ(Folded(J(kFullWidth)), expected);
}

TEST(FoldTextTest, VoicedKanaBecomeBaseAndMark) {
  std::string expected;
  for (const auto& [full, half] : VoicedTable()) expected += half;
  EXPECT_EQ(Folded(J(kVoiced)), expected);
  // A base kana followed by a separate mark must fold to the same bytes as the precomposed
  // character.
  EXPECT_EQ(Folded(J("カ゛")), Folded(J("ガ")));
  EXPECT_EQ(Folded(J("ハ゜")), Folded(J("パ")));
  EXPECT_EQ(Folded(J("ガ")), "\xB6\xDE");
}

TEST(FoldTextTest, LowerCasesAsciiGreekAndCyrillicOnly) {
  EXPECT_EQ(Folded("ABC xyz [Z]"), "abc xyz [z]");
  EXPECT_EQ(Folded(J("ＡＢＣ")), "abc");
  EXPECT_EQ(Folded(J("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ")), J("αβγδεζηθικλμνξοπρστυφχψω"));
  EXPECT_EQ(Folded(J("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ")), J("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"));
  // Text that is already lower case passes through unchanged.
  EXPECT_EQ(Folded(J("αё")), J("αё"));
}

TEST(FoldTextTest, LeavesEverythingElseAlone) {
  // Second bytes that look like letters ('A' in 陰) stay; so do kanji, hiragana,
  // the kana outside the tables, half-width kana and a lone lead byte.
  const std::string untouched = J("陰表がヵヶヮヰヱ～") + "\xB6\xDE\xA1\x89";
  EXPECT_EQ(Folded(untouched), untouched);
  EXPECT_EQ(Folded(""), "");
}

// Folding as defined: each table pair in order, every occurrence found with
// FindText and replaced, then lower case character by character.
std::string FoldStepByStep(std::string t) {
  // Single-character pairs are applied before voiced ones, in table order, matching the definition
  // above.
  auto tables = SingleTable();
  for (auto& p : VoicedTable()) tables.push_back(p);
  for (const auto& [from, to] : tables) {
    std::size_t start = 0;
    for (;;) {
      // The search runs only from start onward, so replaced output is never searched again by the
      // same pair.
      const long hit = FindText(std::string_view(t).substr(start), from);
      if (hit < 0) break;
      t.replace(start + static_cast<std::size_t>(hit), from.size(), to);
      start += static_cast<std::size_t>(hit) + to.size();
    }
  }
  for (std::size_t i = 0; i < t.size(); ++i) {
    const auto c = static_cast<unsigned char>(t[i]);
    // After a lead byte its partner is skipped, so a trail byte that falls in 'A'..'Z' is never
    // lower-cased.
    if (IsLeadByte(c))
      ++i;
    else if (c >= 'A' && c <= 'Z')
      t[i] = static_cast<char>(c + 0x20);
  }
  return t;
}

TEST(FoldTextTest, OnePassGivesTheSameBytesAsTableByTableReplacement) {
  std::vector<std::string> alphabet;
  for (const auto& [full, half] : SingleTable()) alphabet.push_back(full);
  for (const auto& [full, half] : VoicedTable()) alphabet.push_back(full);
  // Loose single bytes are mixed in so that random concatenation creates split characters and
  // bytes that can be read as either lead or trail.
  for (const char* s : {"A", "z", "\\", "\xB6", "\xDE", "\x81", "\x83", "\x82", "\x4B", "\x40"})
    alphabet.emplace_back(s);
  for (const char* s : {"陰", "表", "が", "ヵ", "会議"}) alphabet.push_back(J(s));
  // A fixed seed makes any failing round reproducible, and the round number is printed with the
  // failure.
  std::mt19937 rng(11);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int length = static_cast<int>(rng() % 12);
    for (int i = 0; i < length; ++i) text += alphabet[rng() % alphabet.size()];
    ASSERT_EQ(Folded(text), FoldStepByStep(text)) << "round " << round;
  }
}

TEST(FoldTextTest, FoldTextIntoReplacesTheBuffer) {
  std::string out = "left over";
  // FoldTextInto replaces the previous contents of out instead of appending to them.
  FoldTextInto(J("１２：００"), out);
  EXPECT_EQ(out, "12:00");
}

TEST(LoneLeadBytesTest, TextsEndingInALeadByteAreNeverReadPast) {
  // Each text sits in a buffer of exactly its size, so that a read past its
  // end is caught by the address checker rather than finding a terminating NUL.
  const std::string texts[] = {"\x82",  "a\x82", "\x81\x81\x81", "\xFC", std::string("\x82\0", 2),
                               "\x82\""};
  const std::string patterns[] = {"", "\x82", "\x81", "\x81\x81", "a\x82", "\x82\""};
  for (const std::string& text : texts) {
    const auto buffer = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), buffer.get());
    const std::string_view exact(buffer.get(), text.size());
    std::string folded;
    FoldTextInto(exact, folded);
    // Every text here is non-empty, so back() is defined, and the lone final byte must come
    // through unchanged.
    EXPECT_EQ(folded.back(), text.back()) << text;  // the lone last byte stays itself
    for (const std::string& pattern : patterns) {
      const long at = FindText(exact, pattern);
      // Any reported hit must be a real byte match at that offset, even when the text ends
      // mid-character.
      EXPECT_TRUE(at == -1 || exact.substr(static_cast<std::size_t>(at)).starts_with(pattern));
    }
  }
  EXPECT_EQ(FindText("a\x82", "\x82"), 1);
  EXPECT_EQ(FindText("\x81\x81\x81", "\x81"), 0);
  EXPECT_EQ(FindText("\x81\x81\x81", "\x81\x81"), 0);
  EXPECT_EQ(FindText(J("陰") + "\x81", "A"), -1);  // 'A' is the second byte of 陰
  EXPECT_EQ(Folded("A\x82"), "a\x82");
  EXPECT_EQ(Folded("\x81\x81\x81"), "=\x81");  // a full-width '=' and the lone lead byte
}

}  // namespace
}  // namespace tallyer
