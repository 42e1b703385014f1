/*
 * Checks that FillNameFields replaces brace fields in an output path pattern with values from a
 * NameFieldValues, or refuses the pattern with an error kind and the offending field name. A
 * parameterized table covers plain text, each field, doubled braces as literal braces, lone braces
 * and unknown names. A separate test checks how the group field comes from the group path. On
 * refusal the returned path must be empty.
 */
#include "run/output_name_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "data/path_text.h"

namespace tallyer {
namespace {

namespace fs = std::filesystem;

// A group, a period across New Year and a today of its own, so that every
// field shows which value it took.
NameFieldValues Values() {
  // Group path, period from 2024-12-30 to 2025-01-05 23:59, and today 2025-02-28: the table
  // expects {from} as 20241230, {to} as 20250105 with the time dropped, {period} as both joined by
  // '-', and {today} as 20250228.
  return {fs::u8path("/data/営業部.group"), DateTime::FromParts(2024, 12, 30),
          DateTime::FromParts(2025, 1, 5, 23, 59), DateTime::FromParts(2025, 2, 28)};
}

struct FieldCase {
  const char* pattern;
  // Checked only when filled is null, as is field.
  const char* filled;  // nullptr: refused with `error`
  // The defaults let lone-brace cases leave field out, so those errors must carry an empty field
  // name.
  NameFieldError::Kind error = NameFieldError::kUnknownField;
  const char* field = "";
};

class NameFieldsTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(NameFieldsTest, FillsInOrRefuses) {
  const FieldCase& c = GetParam();
  // Each case fills the pattern against the same fixed values.
  const FilledName name = FillNameFields(fs::u8path(c.pattern), Values());
  if (c.filled) {
    ASSERT_FALSE(name.error) << c.pattern;
    EXPECT_EQ(PathText(name.path), c.filled) << c.pattern;
    return;
  }
  ASSERT_TRUE(name.error) << c.pattern;
  EXPECT_EQ(name.error->kind, c.error) << c.pattern;
  EXPECT_EQ(name.error->field, c.field) << c.pattern;
  // A refused pattern leaves no partial result behind.
  EXPECT_TRUE(name.path.empty());
}

constexpr auto kLoneOpen = NameFieldError::kLoneOpenBrace;
constexpr auto kLoneClose = NameFieldError::kLoneCloseBrace;
constexpr auto kUnknown = NameFieldError::kUnknownField;

// "{{{from}}}" gives "{20241230}": the leading pair is a literal brace, then the field, then a
// closing pair. "{{{" and "{fr{om}" leave a '{' with no field closed after it. "{}", "{Group}" and
// "{ from }" show that names are matched exactly, with case and spaces, and that an empty name is
// unknown.
INSTANTIATE_TEST_SUITE_P(
    Table, NameFieldsTest,
    ::testing::Values(
        FieldCase{"out/report.csv", "out/report.csv"}, FieldCase{"{group}.csv", "営業部.csv"},
        FieldCase{"{from}-{to}", "20241230-20250105"},
        FieldCase{"{group}_{period}.xlsx", "営業部_20241230-20250105.xlsx"},
        FieldCase{"{today}", "20250228"},
        FieldCase{"/共有/{group}/{today}/{group}.json", "/共有/営業部/20250228/営業部.json"},
        FieldCase{"{{group}}.csv", "{group}.csv"}, FieldCase{"a{{b", "a{b"},
        FieldCase{"a}}b", "a}b"}, FieldCase{"{{{from}}}", "{20241230}"}, FieldCase{"{{{{", "{{"},
        FieldCase{"", ""}, FieldCase{"{", nullptr, kLoneOpen},
        FieldCase{"a{from", nullptr, kLoneOpen}, FieldCase{"{fr{om}", nullptr, kLoneOpen},
        FieldCase{"{{{", nullptr, kLoneOpen}, FieldCase{"}", nullptr, kLoneClose},
        FieldCase{"{from}}", nullptr, kLoneClose}, FieldCase{"a}b{to}", nullptr, kLoneClose},
        FieldCase{"{}", nullptr, kUnknown, ""}, FieldCase{"{Group}", nullptr, kUnknown, "Group"},
        FieldCase{"{ from }", nullptr, kUnknown, " from "},
        FieldCase{"{年度}.csv", nullptr, kUnknown, "年度"},
        FieldCase{"{from}{date}", nullptr, kUnknown, "date"}));

// "/data/g.old.group" drops only ".group", a name without extension stays whole, and braces in the
// group's own name are copied, not filled again.
TEST(NameFields, GroupIsTheFileNameWithoutItsLastExtension) {
  NameFieldValues values = Values();
  for (const auto& [group, name] : {std::pair{"/data/g.old.group", "g.old"},
                                    std::pair{"team", "team"}, std::pair{"../{x}.group", "{x}"}}) {
    values.groupPath = fs::u8path(group);
    const FilledName filled = FillNameFields(fs::u8path("{group}"), values);
    ASSERT_FALSE(filled.error) << group;
    // The group's own braces are its name, not fields.
    EXPECT_EQ(PathText(filled.path), name);
  }
}

}  // namespace
}  // namespace tallyer
