// The in-memory record parser against a value-by-value read of the same
// bytes, cut at every length: texts of every form, and records whose texts
// end at the end of the bytes or would run past it.
#include "data/month_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <string>
#include <vector>

#include "data/archive_reader.h"
#include "data/file_error.h"
#include "scheduler_files/archive_writer.h"

namespace tallyer {
namespace {

using testing::ArchiveWriter;
using testing::At;
using testing::MonthFileBuilder;
using testing::ScheduleRecord;

// The fields a parsed record keeps, compared all at once with the defaulted ==.
struct Fields {
  std::uint16_t kindFlags;
  DateTime start, end;
  std::uint32_t color, link;
  std::string content, memberKey;
  bool operator==(const Fields&) const = default;
};

// Copies the texts out of their views, so the comparison does not depend on where the parser
// stores them.
Fields FieldsOf(const CSchedule& s) {
  return {s.kindFlags,
          s.start,
          s.end,
          s.color,
          s.link,
          std::string(s.content.View()),
          std::string(s.memberKey.View())};
}

// The records as a read of one value after another finds them; `whole` false
// when the bytes end inside a record.
std::vector<Fields> ReadValueByValue(std::string_view bytes, bool& whole) {
  std::vector<Fields> records;
  ArchiveReader reader;
  reader.OpenBytes(bytes);
  whole = true;
  try {
    // Reads records until no bytes remain; a record cut short makes the reader throw.
    while (reader.BytesLeft() > 0) {
      Fields f;
      // The lead word is read and dropped.
      reader.ReadU32();
      // The low half is the word count and the high half the string count.
      const std::uint32_t layout = reader.ReadU32();
      f.kindFlags = static_cast<std::uint16_t>(reader.ReadU32());
      f.start = reader.ReadDateTime();
      f.end = reader.ReadDateTime();
      reader.ReadDateTime();
      f.color = reader.ReadColor();
      f.link = reader.ReadU32();
      // Color and link are the first two words; only words past them are skipped.
      if ((layout & 0xFFFF) > 2) reader.SkipU32((layout & 0xFFFF) - 2);
      f.content = reader.ReadString();
      f.memberKey = reader.ReadString();
      // At least three strings are taken: content and key read, the rest skipped, so a count below
      // three still skips one.
      reader.SkipStrings(std::max<std::uint32_t>(layout >> 16, 3) - 2);
      records.push_back(f);
    }
  } catch (const ArchiveError&) {
    // The records before the cut stay in the list; only the whole flag turns false.
    whole = false;
  }
  return records;
}

// A record written field by field, its content and key by `texts`.
template <typename Texts>
void Record(ArchiveWriter& w, std::uint32_t words, std::uint32_t strings, Texts texts) {
  // Lead word 7, the layout word, then kind flags 0x1001.
  w.U32(7).U32(words | strings << 16).U32(0x1001);
  w.Date(At("2005-06-01 09:00")).Date(At("2005-06-01 10:30")).Date(DateTime::kNull, 0);
  w.Color(0x123456).U32(0);
  // Writes words - 2 extra words, since color and link count as the first two.
  for (std::uint32_t i = 2; i < words; ++i) w.U32(i);
  // texts writes content, key and any further strings; how many it writes sets whether the string
  // count holds.
  texts(w);
}

struct FileCase {
  const char* name;
  std::string (*bytes)();
};

const FileCase kFiles[] = {
    {"short texts and counts below the least",
     [] {
       return MonthFileBuilder()
           .Add(ScheduleRecord{.content = "meeting", .memberKey = "a", .text3 = "x"})
           .Add(ScheduleRecord{.memberKey = "bb", .wordCount = 0, .stringCount = 0})
           .Add(ScheduleRecord{.content = "c",
                               .memberKey = "a",
                               .extraWords = {1, 2, 3},
                               .extraStrings = {"e1", "e2"}})
           .Build();
     }},
    {"texts of 254, 255 and 65534 bytes",
     [] {
       return MonthFileBuilder()
           .Add(ScheduleRecord{.content = std::string(254, 'a'), .memberKey = "k"})
           .Add(
               ScheduleRecord{.content = std::string(255, 'b'), .memberKey = std::string(300, 'k')})
           .Add(ScheduleRecord{.content = std::string(65534, 'c'),
                               .memberKey = "k",
                               .text4 = std::string(256, 'd')})
           .Build();
     }},
    {"wide texts",
     [] {
       ArchiveWriter w;
       Record(w, 2, 3, [](ArchiveWriter& a) { a.WideUtf8("会議").WideUtf8("tanaka").String(""); });
       Record(w, 3, 5, [](ArchiveWriter& a) {
         a.String("plain").WideUtf8("").WideUtf8("三").String("").WideUtf8("五");
       });
       return std::string(w.Bytes());
     }},
    {"a wide text announced twice",
     [] {
       ArchiveWriter w;
       Record(w, 2, 3, [](ArchiveWriter& a) { a.String("a").String("k").String(""); });
       Record(w, 2, 3, [](ArchiveWriter& a) {
         // The second record's content repeats the wide-text announcement; both readers must agree
         // on what that gives at every cut.
         a.U8(0xFF).U16(0xFFFE).U8(0xFF).U16(0xFFFE).U8(1).Raw("x\0").String("k").String("");
       });
       return std::string(w.Bytes());
     }},
    {"a length that names more bytes than follow",
     [] {
       ArchiveWriter w;
       Record(w, 2, 3, [](ArchiveWriter& a) { a.String("a").String("k").String(""); });
       // A 32-bit length far beyond the two bytes that follow must end the parse, not read on.
       Record(w, 2, 3, [](ArchiveWriter& a) { a.U8(0xFF).U16(0xFFFF).U32(0xFFFFFFF0u).Raw("ab"); });
       return std::string(w.Bytes());
     }},
    {"more words than follow",
     [] {
       ArchiveWriter w;
       Record(w, 2, 3, [](ArchiveWriter& a) { a.String("a").String("k").String(""); });
       // A word count of 0xFFFF with only 40 bytes after color and link, so skipping the words
       // runs out.
       w.U32(0).U32(0xFFFF | 3u << 16).U32(0);
       w.Date(At("2005-06-01")).Date(At("2005-06-01")).Date(At("2005-06-01")).U32(0).U32(0);
       w.Raw(std::string(40, '\x01'));
       return std::string(w.Bytes());
     }},
};

class MonthRecordsTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(MonthRecordsTest, EveryCutGivesTheRecordsOfAValueByValueRead) {
  const std::string file = GetParam().bytes();
  // Every prefix of the file, from empty to whole.
  for (std::size_t cut = 0; cut <= file.size(); ++cut) {
    // Exactly the bytes read, in storage of their own: nothing may be read past them.
    const std::vector<char> held(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
    const std::string_view bytes(held.data(), held.size());
    bool expectedWhole = true;
    const std::vector<Fields> expected = ReadValueByValue(bytes, expectedWhole);
    std::vector<CSchedule> records;
    std::deque<std::string> converted;
    // converted receives the texts that needed conversion, such as wide ones.
    const bool whole = ParseMonthRecords(bytes, records, converted);
    // The parser must end as the reference does, whole or not, and keep the same records before
    // the cut.
    ASSERT_EQ(whole, expectedWhole) << "cut at " << cut;
    ASSERT_EQ(records.size(), expected.size()) << "cut at " << cut;
    for (std::size_t i = 0; i < records.size(); ++i) {
      ASSERT_EQ(FieldsOf(records[i]), expected[i]) << "cut at " << cut << ", record " << i;
      // Positions number the records from 0 in file order.
      EXPECT_EQ(records[i].position, static_cast<std::int32_t>(i));
      EXPECT_FALSE(records[i].superseded);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, MonthRecordsTest, ::testing::ValuesIn(kFiles),
                         [](const auto& info) {
                           std::string name;
                           // Test parameter names may hold only letters, digits and underscores,
                           // so anything else becomes an underscore; the cast keeps isalnum
                           // defined for bytes above 127.
                           for (const char* c = info.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

// A narrow text is a view into the bytes themselves, within its own record.
TEST(MonthRecordsViewTest, NarrowTextsLieInTheirRecordsBytes) {
  MonthFileBuilder builder;
  builder.Add(ScheduleRecord{.content = "first", .memberKey = "a"})
      .Add(ScheduleRecord{.content = std::string(300, 'x'), .memberKey = "b"});
  const std::string file = builder.Build();
  std::vector<CSchedule> records;
  std::deque<std::string> converted;
  ASSERT_TRUE(ParseMonthRecords(file, records, converted));
  ASSERT_EQ(records.size(), 2u);
  // No wide texts, so nothing is converted.
  EXPECT_TRUE(converted.empty());
  // True when the text lies wholly within bytes from to to of the file.
  const auto within = [&](PooledText text, std::size_t from, std::size_t to) {
    return text.Pointer() >= file.data() + from &&
           text.Pointer() + text.View().size() <= file.data() + to;
  };
  // EndOf(0) closes the first record, where the second one begins.
  EXPECT_TRUE(within(records[0].content, 0, builder.EndOf(0)));
  EXPECT_TRUE(within(records[0].memberKey, 0, builder.EndOf(0)));
  EXPECT_TRUE(within(records[1].content, builder.EndOf(0), builder.EndOf(1)));
  EXPECT_TRUE(within(records[1].memberKey, builder.EndOf(0), builder.EndOf(1)));
}

}  // namespace
}  // namespace tallyer
