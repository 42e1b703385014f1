/*
 * Writes a small team's scheduler files into a folder so that window tests can load them: a CP932
 * group file, three month files and a type colour file beside it. Month file paths are derived
 * from the group file's path with MonthFilePath, and the function returns that group path, not the
 * folder.
 */
#pragma once

#include <cstdint>
#include <filesystem>

#include "data/cp932.h"
#include "data/month_file.h"
#include "scheduler_files/archive_writer.h"
#include "support/schedule_builders.h"

// Scheduler files for the window's tests.
namespace tallyer::testing {

// The named colours keep red in the low byte and blue in the high byte, matching the type file's
// 255,0,0 and 0,0,255 below.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;

// A group of three visible members and one hidden, with schedules in May,
// June and July 2005 and a type colour file beside it.
inline std::filesystem::path WriteTeam(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  // u8path makes the Japanese name be read as UTF-8 whatever the locale.
  const auto group = folder / std::filesystem::u8path("営業部.group");
  // The hidden member takes kHidden, and 山本's key is its own CP932 name, so one key is not ASCII.
  WriteBytes(group, GroupFileBuilder()
                        .Name(Utf8ToCp932("営業部"))
                        .Add(Utf8ToCp932("田中"), "tanaka")
                        .Add(Utf8ToCp932("鈴木"), "suzuki")
                        .Add(Utf8ToCp932("隠れ"), "hidden", GroupFileBuilder::kHidden)
                        .Add(Utf8ToCp932("山本"), Utf8ToCp932("山本"))
                        .Build());
  // May's only entry ends on May 31, just before June.
  WriteBytes(MonthFilePath(group, 2005, 5),
             MonthFileBuilder()
                 .Add(Entry("tanaka", "2005-05-31 09:00", "2005-05-31 10:00", kRed, "会議"))
                 .Build());
  // June holds two overlapping entries for tanaka (09:00–12:00 and 11:00–13:00), a tentative one,
  // half-width katakana content, content with a comma and quotes, a colour outside the named three
  // and an entry of the hidden member.
  WriteBytes(
      MonthFilePath(group, 2005, 6),
      MonthFileBuilder()
          .Add(Entry("tanaka", "2005-06-01 09:00", "2005-06-01 12:00", kRed, "会議"))
          .Add(Entry("tanaka", "2005-06-01 11:00", "2005-06-01 13:00", kBlue, "打合せ"))
          .Add(Entry("tanaka", "2005-06-02 13:00", "2005-06-02 17:30", kRed, "会議 週次",
                     ScheduleRecord::kTentative))
          .Add(Entry("tanaka", "2005-06-30 17:00", "2005-06-30 19:00", kGreen, "ｶｲｷﾞ"))
          .Add(Entry("suzuki", "2005-06-10 08:00", "2005-06-10 10:30", kRed, "会議"))
          .Add(Entry("suzuki", "2005-06-15 22:00", "2005-06-15 23:30", 0x00FFFF, "残業, \"作業\""))
          .Add(Entry("hidden", "2005-06-15 09:00", "2005-06-15 10:00", kRed, "会議"))
          .Add(Entry("山本", "2005-06-20 09:00", "2005-06-20 09:45", kBlue, "打合せ"))
          .Build());
  WriteBytes(MonthFilePath(group, 2005, 7),
             MonthFileBuilder()
                 .Add(Entry("suzuki", "2005-07-01 09:00", "2005-07-01 10:00", kRed, "会議"))
                 .Build());
  // Lines are tab separated and end in CRLF; the last line has no tab and no colour.
  WriteBytes(folder / std::filesystem::u8path("営業部.type"),
             Utf8ToCp932("会議\t255,0,0\r\n打合せ\t0,0,255\r\nnopalette\r\n"));
  return group;
}

}  // namespace tallyer::testing
