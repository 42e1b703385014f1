// Finding a record's member by its key: the last member first, then the
// table, whose prints of a key's ends must never take one key for another.
#include "tally/member_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/text_numbers.h"

namespace tallyer {
namespace {

constexpr std::uint32_t kNobody = MemberKeys::kNobody;

struct KeysCase {
  const char* name;
  std::vector<std::string> listed;
  std::vector<std::string> records;
  std::vector<std::uint32_t> expected;  // per record: the place of its member
};

const std::string k17a = "abcdefgh-1-ijklmn", k17b = "abcdefgh-2-ijklmn";  // same ends

const KeysCase kCases[] = {
    {"each key its member", {"a", "b", "c"}, {"a", "a", "c", "b", "a"}, {0, 0, 2, 1, 0}},
    {"keys not listed",
     {"a", "b"},
     {"z", "a", "z", "z", "", "b", "ab"},
     {kNobody, 0, kNobody, kNobody, kNobody, 1, kNobody}},
    {"a key listed twice names its first member",
     {"x", "dup", "y", "dup"},
     {"dup", "y", "dup", "dup"},
     {1, 2, 1, 1}},
    {"the empty key when listed", {"", "a"}, {"", "a", "", ""}, {0, 1, 0, 0}},
    {"keys of every length around the prints' edges",
     {"abc", "abcd", "abcdefg", "abcdefgh", "abcdefghijklmnop", "abcdefghijklmnopq"},
     {"abcdefghijklmnopq", "abcdefghijklmnop", "abcdefgh", "abcdefg", "abcd", "abc", "ab",
      "abcdefghijklmnopqr", "abce", "abcdefgi"},
     {5, 4, 3, 2, 1, 0, kNobody, kNobody, kNobody, kNobody}},
    {"long keys differing only in the middle",
     {k17a},
     {k17a, k17b, k17a, k17b},
     {0, kNobody, 0, kNobody}},
    {"short keys differing in one middle byte",
     {"a1c", "a2c"},
     {"a1c", "a2c", "a3c", "a2c"},
     {0, 1, kNobody, 1}},
    {"nothing listed", {}, {"a", ""}, {kNobody, kNobody}},
};

class MemberKeysTest : public ::testing::TestWithParam<KeysCase> {};

TEST_P(MemberKeysTest, EachRecordFindsTheFirstMemberWithItsKey) {
  const KeysCase& c = GetParam();
  std::vector<CMember> members(c.listed.size());
  std::vector<const CMember*> listed;
  for (std::size_t i = 0; i < members.size(); ++i) {
    members[i].key = c.listed[i];
    listed.push_back(&members[i]);
  }
  MemberKeys keys(listed);
  for (std::size_t k = 0; k < c.records.size(); ++k) {
    // A copy of its own, as a record's key lies in its month's bytes.
    const std::string key = c.records[k];
    EXPECT_EQ(keys.Of(key), c.expected[k]) << "record " << k << " \"" << key << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MemberKeysTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
});

// Many keys that share their beginnings and ends, as "tanaka001" ..
// "tanaka999" do, each found as itself and none taken for another.
TEST(TextNumbersTest, KeysSharingTheirEndsKeepTheirOwnNumbers) {
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i) {
    const std::string n = std::to_string(i);
    texts.push_back("tanaka" + n);
    texts.push_back("prefix shared by many keys " + n + " and a shared end");
    texts.push_back(std::string(static_cast<std::size_t>(i % 20), 'x') + n);
  }
  TextNumbers table;
  for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(table.Add(texts[i]), i) << texts[i];
  EXPECT_EQ(table.Size(), texts.size());
  for (std::size_t i = texts.size(); i-- > 0;) {
    const std::string copy = texts[i];
    ASSERT_EQ(table.Find(copy), i) << copy;
    ASSERT_EQ(table.Add(copy), i) << copy;
  }
  EXPECT_EQ(table.Find("tanaka3000"), TextNumbers::kAbsent);
  table.Clear();
  EXPECT_EQ(table.Find(texts[0]), TextNumbers::kAbsent);
  EXPECT_EQ(table.Add(texts[5]), 0u);
}

// A text is read in four words, whole up to 32 bytes, then compared: texts
// of every length around those edges differing in any one byte stay apart.
TEST(TextNumbersTest, TextsDifferingInAnyOneByteKeepTheirOwnNumbers) {
  TextNumbers table;
  std::vector<std::string> texts;
  for (std::size_t length = 1; length <= 48; ++length) {
    std::string base;
    for (std::size_t i = 0; i < length; ++i) base += static_cast<char>('a' + i % 26);
    texts.push_back(base);
    for (std::size_t at = 0; at < length; ++at) {
      std::string changed = base;
      changed[at] = '#';
      texts.push_back(changed);
    }
  }
  for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(table.Add(texts[i]), i) << texts[i];
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string copy = texts[i];
    ASSERT_EQ(table.Find(copy), i) << copy;
  }
}

}  // namespace
}  // namespace tallyer
