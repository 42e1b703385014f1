// The JSON output against the classic CSV of the same run, for every mode:
// the same members, counts and minutes. The CSV is parsed as a spreadsheet
// would read it (RFC 4180 quoting, the "'" before formula-like texts), with
// the classic rows' quirks: "n件" counts and empty durations.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_process.h"
#include "data/cp932.h"
#include "scheduler_files/archive_writer.h"
#include "scheduler_files/temp_dir.h"
#include "support/schedule_builders.h"

namespace tallyer::testing {
namespace {

namespace fs = std::filesystem;
using Record = std::vector<std::string>;

// RFC 4180: fields split at commas, records at CR LF; a quoted field may hold
// commas, line breaks and doubled quotes.
std::vector<Record> ParseCsv(const std::string& text) {
  // Every finished record, in the order the file holds them.
  std::vector<Record> records;
  Record record;
  std::string field;
  // True between an opening quote and its closing quote. Commas and line breaks inside are kept as
  // text.
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes, a doubled quote stands for one quote character. The check on i + 1 keeps a
      // quote at the very end from reading past the text.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        // The closing quote only ends the quoting. Characters after it are still added to the same
        // field.
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      // A quote outside quoting starts it even in mid-field, and the quote itself is not kept.
      quoted = true;
    } else if (c == ',') {
      record.push_back(std::move(field));
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      record.push_back(std::move(field));
      field.clear();
      records.push_back(std::move(record));
      record.clear();
      ++i;
    } else {
      field += c;
    }
  }
  // After the loop nothing may be pending, so the last record must end with CR LF.
  EXPECT_TRUE(field.empty() && record.empty()) << "the CSV ends inside a record";
  return records;
}

// A text field as the data holds it: without the "'" put before texts that
// start like a formula.
std::string Text(const std::string& field) {
  // The apostrophe is removed only before =, +, -, @, tab or CR: "'=1+1" becomes "=1+1", while
  // "'abc" is kept whole. The bytes are then converted from CP932 to UTF-8.
  if (field.size() >= 2 && field[0] == '\'' &&
      std::string("=+-@\t\r").find(field[1]) != std::string::npos)
    return Cp932ToUtf8(field.substr(1));
  return Cp932ToUtf8(field);
}

// A count, bare or with "件".
long long Count(std::string field) {
  // The unit is compared in the same encoding the file uses. "12件" gives 12. A field that is only
  // the unit is not cut, and std::stoll throws on it.
  const std::string unit = J("件");
  if (field.size() > unit.size() &&
      field.compare(field.size() - unit.size(), unit.size(), unit) == 0)
    field.resize(field.size() - unit.size());
  return std::stoll(field);
}

// Minutes in the "mm" form; the classic rows leave some empty.
long long Minutes(const std::string& field) { return field.empty() ? 0 : std::stoll(field); }

// One breakdown row. `key` is a colour in modes 2 and 3 and a content text in mode 4.
struct Row {
  std::string key;   // colour, or content
  std::string type;  // mode 3, "" when none
  long long count = 0, minutes = 0;
  bool operator==(const Row&) const = default;
};
// The defaulted == compares rows in order, so the JSON and the CSV must list each member's rows in
// the same order.
struct Member {
  std::string name;
  long long count = 0, minutes = 0;
  std::vector<Row> rows;
  bool operator==(const Member&) const = default;
};

// Lets gtest print a readable member when EXPECT_EQ on the vectors fails.
std::ostream& operator<<(std::ostream& out, const Member& m) {
  out << m.name << " " << m.count << "/" << m.minutes;
  for (const Row& r : m.rows)
    out << " [" << r.key << "|" << r.type << " " << r.count << "/" << r.minutes << "]";
  return out;
}

// Skips the head lines. A row with a non-empty first field starts a new member, and each following
// row with an empty first field adds to the last member.
std::vector<Member> MembersOfCsv(const std::vector<Record>& records, std::size_t headLines,
                                 int mode) {
  std::vector<Member> members;
  for (std::size_t i = headLines; i < records.size(); ++i) {
    const Record& f = records[i];
    if (!f[0].empty()) members.push_back(Member{Text(f[0])});
    Member& m = members.back();
    // Mode 1 has one row per member, with the count in field 1 and the minutes in field 2, and no
    // breakdown rows.
    if (mode == 1) {
      m.count = Count(f.at(1));
      m.minutes = Minutes(f.at(2));
      continue;
    }
    // The one row of a member without keys: no colour, or (mode 4) a count of 0.
    if ((mode != 4 && f.at(1).empty()) || (mode == 4 && Count(f.at(2)) == 0)) continue;
    // Content texts may carry the formula apostrophe and are encoded, so they go through Text.
    // Colours are kept as the field holds them.
    Row row{mode == 4 ? Text(f[1]) : f[1]};  // the colour field is quoted: "#rrggbb"
    // Five fields mean a type column (mode 3): key, type, count, minutes. Otherwise the fields are
    // key, count, minutes.
    const bool typed = f.size() == 5;
    if (typed) row.type = Text(f[2]);
    row.count = Count(f.at(typed ? 3 : 2));
    row.minutes = Minutes(f.at(typed ? 4 : 3));
    // In modes 2 to 4 a member's count and minutes are the sums of its rows, so they are compared
    // against the JSON's own member totals.
    m.count += row.count;
    m.minutes += row.minutes;
    m.rows.push_back(row);
  }
  return members;
}

// Reads the name, count and minutes of each member directly from the JSON, and its rows in file
// order, keyed the same way as the CSV.
std::vector<Member> MembersOfJson(const nlohmann::json& json, int mode) {
  std::vector<Member> members;
  for (const auto& m : json.at("members")) {
    Member member{m.at("name").get<std::string>(), m.at("count").get<long long>(),
                  m.at("minutes").get<long long>()};
    for (const auto& r : m.at("rows")) {
      Row row{r.at(mode == 4 ? "content" : "colour").get<std::string>()};
      // A null type leaves the type empty, matching an empty type field in the CSV.
      if (mode == 3 && !r.at("type").is_null()) row.type = r.at("type").get<std::string>();
      row.count = r.at("count").get<long long>();
      row.minutes = r.at("minutes").get<long long>();
      member.rows.push_back(row);
    }
    members.push_back(member);
  }
  return members;
}

struct Case {
  const char* name;
  int mode;
  std::vector<std::string> options;
  std::size_t headLines;  // group line, period line, content line, band line
};

class JsonMatchesCsv : public ::testing::TestWithParam<Case> {};

TEST_P(JsonMatchesCsv, SameMembersCountsAndMinutes) {
  const Case& c = GetParam();
  TempDir dir;
  for (const char* d : {"tmp", "capture"}) fs::create_directory(dir / d);
  // The group name and the member names carry commas, quotes and leading - and @, so the CSV
  // quoting and the apostrophe are both exercised.
  const std::string group = GroupFileBuilder()
                                .Name(J("開発,\"部\""))
                                .Add(J("-田中"), "a")
                                .Add(J("鈴木, \"花子\""), "b")
                                .Add(J("@佐藤"), "c")
                                .Add(J("伊藤"), "d")
                                .Build();
  // Builds a record for member `key` from two local times, a 0xBBGGRR-style colour word, a content
  // and optional flags.
  auto entry = [](const char* key, const char* from, const char* to, std::uint32_t color,
                  const char* content, std::uint32_t flags = 0) {
    return ScheduleRecord{.flags = flags,
                          .start = At(from),
                          .end = At(to),
                          .color = color,
                          .content = J(content),
                          .memberKey = key};
  };
  MonthFileBuilder june;
  // Member a has two entries that overlap from 09:30 to 10:00 for --no-overlap, and a tentative
  // one for --no-tentative. b has a content with quotes and CR LF and an entry across midnight. c
  // has one minute with a formula-like content.
  june.Add(entry("a", "2005-06-01 08:30", "2005-06-01 10:00", 0x0000FF, "会議"))
      .Add(entry("a", "2005-06-01 09:30", "2005-06-01 12:15", 0xFF8000, "=1+1"))
      .Add(entry("a", "2005-06-02 17:00", "2005-06-02 19:00", 0x0000FF, "会議",
                 ScheduleRecord::kTentative))
      .Add(entry("b", "2005-06-03 10:00", "2005-06-03 10:20", 0x00FF00, "a,\"b\"\r\nc"))
      .Add(entry("b", "2005-06-03 23:00", "2005-06-04 02:00", 0x0000FF, "会議"))
      .Add(entry("c", "2005-06-05 09:00", "2005-06-05 09:01", 0x123456, "+x"));
  WriteBytes(dir / "g.group", group);
  WriteBytes(dir / "g200506.sch", june.Build());
  // The type file gives 255,0,0 two names, starts one name with -, and has a line with a colour
  // but no name.
  WriteBytes(dir / "g.type",
             J("会議\t255,0,0\r\n-外出\t0,128,255\r\n\t0,255,0\r\n会議2\t255,0,0\r\n"));

  std::vector<std::string> args{"--from",      "2005-06-01", "--to",   "2005-06-30",
                                "--format",    "3",          "--mode", std::to_string(c.mode),
                                "--type-file", "g.type",     "--csv",  "out.csv",
                                "--json",      "out.json"};
  // The case's own options go after the fixed ones and before the group file, which must come
  // last.
  args.insert(args.end(), c.options.begin(), c.options.end());
  args.push_back("g.group");
  const auto r = RunCliProgram(args, dir.Path(), dir / "tmp", dir / "capture");
  ASSERT_EQ(r.exitStatus, 0) << r.err;

  const auto json = nlohmann::json::parse(ReadBytes(dir / "out.json"));
  const std::vector<Member> fromJson = MembersOfJson(json, c.mode);
  const std::vector<Member> fromCsv =
      MembersOfCsv(ParseCsv(ReadBytes(dir / "out.csv")), c.headLines, c.mode);
  // Member names, counts, minutes and rows must agree, in order.
  EXPECT_EQ(fromJson, fromCsv);
  long long count = 0, minutes = 0;
  for (const Member& m : fromCsv) {
    count += m.count;
    minutes += m.minutes;
  }
  // The JSON's overall totals must equal the sums of the members read from the CSV.
  EXPECT_EQ(json.at("totals").at("count").get<long long>(), count);
  EXPECT_EQ(json.at("totals").at("minutes").get<long long>(), minutes);
}

// Two head lines by default, one more for --band or --content, and four when both are given.
INSTANTIATE_TEST_SUITE_P(
    Modes, JsonMatchesCsv,
    ::testing::Values(
        Case{"Totals", 1, {}, 2},
        Case{"TotalsNoOverlapOfSomeMembers",
             1,
             {"--no-overlap", "--member", "c", "--member", "a"},
             2},
        Case{"Colours", 2, {}, 2},
        Case{"ColoursInABandWithoutTentative", 2, {"--band", "09:00-18:00", "--no-tentative"}, 3},
        Case{"Types", 3, {}, 2}, Case{"TypesOfAContent", 3, {"--content", "会議"}, 3},
        Case{"Contents", 4, {}, 2},
        Case{"ContentsFilteredAndBanded", 4, {"--content", "=", "--band", "09:00-11:00"}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallyer::testing
