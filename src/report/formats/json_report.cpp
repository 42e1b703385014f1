/*
 * Writes the JSON report in UTF-8. Small sections are built as ordered_json values and dumped
 * whole. The member list, breakdown, category grid, comparison and entries are written piece by
 * piece through NestedWriter, so the result is laid out as one dump with indent 2 would lay it
 * out. Write fixes the order of the top-level keys. The counter `keys` tracks how many have been
 * written, because the comma before each key and the final Close depend on it. Optional sections
 * appear only when the result holds them.
 */
#include "report/formats/json_report.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_set>

#include "data/cp932.h"
#include "data/path_text.h"
#include "report/formats/content_options_json.h"
#include "report/formats/entry_fields.h"
#include "report/text/color_text.h"
#include "report/text/percent_text.h"
#include "report/text/time_of_day_text.h"
#include "report/text/unread_month_words.h"
#include "tally/period_unit_names.h"
#include "tally/utilisation.h"

namespace tallyer {
namespace {

using Json = nlohmann::ordered_json;

// Every CP932 text passes through here before it is put into a JSON value.
std::string Utf8(const std::string& cp932) { return Cp932ToUtf8(cp932); }

// "2025-01-01T00:00:00"; null for a value that names no date.
Json DateTimeText(const DateTime& t) {
  const CalendarParts p = t.Parts();
  // A negative year means no date, which is written as null and not as text.
  if (p.year < 0) return nullptr;
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                p.minute, p.second);
  return text;
}

// In the order given, each once.
Json TextsOnce(const std::vector<std::string>& texts) {
  Json list = Json::array();
  std::unordered_set<std::string> seen;
  for (const std::string& text : texts) {
    // insert returns false for a text already seen, so ["a","b","a"] gives ["a","b"], the first
    // position kept.
    if (seen.insert(text).second) list.push_back(Utf8(text));
  }
  return list;
}

Json ColourList(const std::vector<std::uint32_t>& colours) {
  Json list = Json::array();
  for (const std::uint32_t colour : colours) list.push_back(HashColourText(colour));
  return list;
}

Json OptionalFigures(const std::optional<TallyFigures>& f) {
  // An absent figure becomes null, so the key is still written.
  return f ? Json{{"count", f->count}, {"minutes", f->minutes}} : Json(nullptr);
}

Json OptionalMinutes(const std::optional<long long>& minutes) {
  return minutes ? Json(*minutes) : Json(nullptr);
}

Json LeftOutSection(const LeftOut& out) {
  // Every key is always present, with null for each figure the run did not measure.
  return Json{{"content", OptionalFigures(out.content)},
              {"colour", OptionalFigures(out.colour)},
              {"band", OptionalFigures(out.band)},
              {"tentative", OptionalFigures(out.tentative)},
              {"bandTrimmed", OptionalMinutes(out.bandTrimmed)},
              {"overlap", OptionalMinutes(out.overlap)}};
}

Json CompareOption(const CompareRequest& compare) {
  switch (compare.kind) {
    case CompareKind::kPrevious:
      return "previous";
    case CompareKind::kYear:
      return "year";
    case CompareKind::kDates:
      // kDates leaves the switch and is written as a {"from","to"} object; the other two kinds are
      // bare strings.
      break;
  }
  return Json{{"from", DateTimeText(compare.from)}, {"to", DateTimeText(compare.to)}};
}

Json Options(const TallyResult& result) {
  const TallySettings& s = result.settings;
  Json options = Json::object();
  if (s.everyone) {
    // null stands for everyone; otherwise the selected keys follow, with duplicates dropped and
    // the first occurrence kept.
    options["members"] = nullptr;
  } else {
    // In the order given, each key once.
    Json keys = Json::array();
    std::unordered_set<std::string> seen;
    for (const std::string& key : s.selectedKeys) {
      if (seen.insert(key).second) keys.push_back(Utf8(key));
    }
    options["members"] = std::move(keys);
  }
  // Padded time texts when the band is on, else null.
  options["band"] = s.bandOnly ? Json{{"from", TimeOfDayText(s.bandStart, TimeOfDayForm::kPadded)},
                                      {"to", TimeOfDayText(s.bandEnd, TimeOfDayForm::kPadded)}}
                               : Json(nullptr);
  options["content"] = ContentOptionsJson(s);
  // Colour lists come from result.colours and not from the settings, and the key is left out
  // entirely without colour options.
  if (HasColourOptions(s))
    options["colours"] = Json{{"only", ColourList(result.colours.only)},
                              {"exclude", ColourList(result.colours.exclude)}};
  if (HasTypeOptions(s))
    options["types"] =
        Json{{"only", TextsOnce(s.onlyTypes)}, {"exclude", TextsOnce(s.excludeTypes)}};
  options["noOverlap"] = s.noOverlap;
  options["noTentative"] = s.noTentative;
  // The type file is named in mode 3 or when type filters are set; otherwise the key is null.
  options["typeFile"] = s.mode == kModeType || HasTypeOptions(s)
                            ? Json(PathText(result.typeFileShown))
                            : Json(nullptr);
  options["durationFormat"] = s.durationFormat;
  // Capacity and calendar are written only when the run figured capacity, and the calendar only
  // when a path was set.
  if (result.capacity) {
    options["capacity"] = CapacityText(result.capacity->minutesPerDay);
    if (!s.calendarPath.empty()) options["calendar"] = PathText(s.calendarPath);
  }
  if (s.compare) options["compare"] = CompareOption(*s.compare);
  return options;
}

Json Figures(const TallyFigures& f) { return Json{{"count", f.count}, {"minutes", f.minutes}}; }

// The share, unrounded; null without available time.
Json UtilisationValue(long long minutes, long long available) {
  const std::optional<double> share = Utilisation(minutes, available);
  return share ? Json(*share) : Json(nullptr);
}

// Figures followed by their utilisation when the run figures it.
Json Figures(const TallyResult& result, const TallyFigures& f, long long available) {
  Json figures = Figures(f);
  // The utilisation key is added only when the run has capacity, so figures look the same with and
  // without it apart from that key.
  if (result.capacity) figures["utilisation"] = UtilisationValue(f.minutes, available);
  return figures;
}

// "2025-01-01".
std::string DayText(std::int64_t day) {
  // The day number is turned into a DateTime to take its calendar parts.
  const CalendarParts p = DateTime{static_cast<double>(day)}.Parts();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", p.year, p.month, p.day);
  return text;
}

Json CapacitySection(const TallyResult& result) {
  const Capacity& c = *result.capacity;
  Json closed = Json::array();
  for (const ClosedDay& day : c.closedDays)
    closed.push_back(Json{{"date", DayText(day.day)}, {"name", day.name}});
  // availableMinutes is derived by Capacity and written next to the two figures it comes from.
  return Json{{"minutesPerDay", c.minutesPerDay},
              {"workingDays", c.workingDays},
              {"availableMinutes", c.AvailableMinutes()},
              {"closedDays", std::move(closed)}};
}

// A row's key: its colour (and type in mode 3), or its content.
Json RowKey(const TallyRow& row, int mode) {
  Json r = Json::object();
  // Mode 4 keys rows by content. The other modes key them by colour, and mode 3 adds the type,
  // null when the row has none.
  if (mode == kModeContent) {
    r["content"] = Utf8(row.content);
  } else {
    r["colour"] = HashColourText(row.color);
    if (mode == kModeType)
      r["type"] = row.typeName.empty() ? Json(nullptr) : Json(Utf8(row.typeName));
  }
  return r;
}

// `teamMinutes`: give each row its share of them.
Json Rows(const std::vector<TallyRow>& rows, int mode,
          std::optional<long long> teamMinutes = std::nullopt) {
  Json out = Json::array();
  for (const TallyRow& row : rows) {
    Json r = RowKey(row, mode);
    r["count"] = row.figures.count;
    r["minutes"] = row.figures.minutes;
    // A share is written only when team minutes are given; a null ShareOf result gives a null
    // share.
    if (teamMinutes) {
      const std::optional<double> share = ShareOf(row.figures.minutes, *teamMinutes);
      r["share"] = share ? Json(*share) : Json(nullptr);
    }
    out.push_back(std::move(r));
  }
  return out;
}

// "2026-01".
std::string MonthText(const YearMonth& m) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d", m.year, m.month);
  return text;
}

Json UnreadMonthList(const std::vector<UnreadMonths>& ranges) {
  Json list = Json::array();
  for (const UnreadMonths& range : ranges) {
    list.push_back(Json{{"from", MonthText(range.from)},
                        {"to", MonthText(range.to)},
                        {"reason", UnreadReasonName(range.reason)}});
  }
  return list;
}

Json Entry(const TallyResult& result, const CountedEntry& e) {
  const bool listed = e.member < result.members.size();
  const std::string key = listed ? Utf8(result.members[e.member].key) : std::string();
  const std::string name = listed ? Utf8(result.members[e.member].name) : std::string();
  const std::string start = EntryTimeText(e.start, 'T');
  const std::string end = EntryTimeText(e.end, 'T');
  // Empty time texts become null, matching DateTimeText above.
  return Json{{"member", key},
              {"name", name},
              {"start", start.empty() ? Json(nullptr) : Json(start)},
              {"end", end.empty() ? Json(nullptr) : Json(end)},
              {"minutes", e.minutes},
              {"colour", HashColourText(e.color)},
              {"type", e.typeName.empty() ? Json(nullptr) : Json(Utf8(e.typeName))},
              {"content", Utf8(e.content)},
              {"tentative", e.tentative},
              {"month", EntryMonthText(e.month)}};
}

// The document is written piece by piece, each piece dumped on its own and
// indented as a dump of the whole would indent it, so that no output holds
// more than one member's figures at a time however large the result.
class NestedWriter {
 public:
  // Writes straight to `out`; it holds only the reused dump buffer.
  explicit NestedWriter(std::ostream& out) : out_(out) {}

  // `value`, dumped as if it lay `depth` levels deep.
  void Value(const Json& value, int depth) {
    // error_handler_t::replace makes invalid UTF-8 turn into replacement characters instead of
    // throwing mid-document.
    text_ = value.dump(2, ' ', false, Json::error_handler_t::replace);
    Indented(text_, depth);
  }
  // The `index`th key of an object `depth` levels deep, up to its value.
  void Key(std::string_view key, std::size_t index, int depth) {
    // A newline starts the first member; every later one is preceded by ",\n", so no comma is ever
    // left hanging.
    out_ << (index == 0 ? "\n" : ",\n");
    Pad(depth + 1);
    // Dumping the key as a JSON string escapes it as nlohmann would.
    out_ << Json(key).dump() << ": ";
  }
  // The `index`th item of an array `depth` levels deep, up to its value.
  void Item(std::size_t index, int depth) {
    out_ << (index == 0 ? "\n" : ",\n");
    Pad(depth + 1);
  }
  // The end of an object or array `depth` levels deep that has `count` members.
  void Close(char bracket, std::size_t count, int depth) {
    // An empty container closes right after its opener, so it reads "[]" or "{}" as a whole dump
    // would write it.
    if (count > 0) {
      out_ << '\n';
      Pad(depth);
    }
    out_ << bracket;
  }
  std::ostream& Out() { return out_; }

 private:
  void Pad(int depth) {
    for (int i = 0; i < depth; ++i) out_ << "  ";
  }
  // Pads after each newline, not before the first line, which follows a key or item already
  // padded. Example at depth 1: "{\n  \"a\": 1\n}" becomes "{\n    \"a\": 1\n  }".
  void Indented(const std::string& text, int depth) {
    for (const char c : text) {
      out_ << c;
      if (c == '\n') Pad(depth);
    }
  }

  std::ostream& out_;
  std::string text_;
};

// An array `depth` levels deep of `count` items, the `i`th given by `item(i)`.
template <typename ItemOf>
void WriteArray(NestedWriter& w, std::size_t count, int depth, ItemOf item) {
  // Each item is built only when it is written, so one item's JSON is in memory at a time.
  w.Out() << '[';
  for (std::size_t i = 0; i < count; ++i) {
    w.Item(i, depth);
    w.Value(item(i), depth + 1);
  }
  w.Close(']', count, depth);
}

// The breakdown, one level deep, a member's cells at a time.
void WriteBreakdown(NestedWriter& w, const TallyResult& result) {
  const PeriodBreakdown& b = *result.breakdown;
  w.Out() << '{';
  // The index passed to Key must count the keys already written in this object, and Close must get
  // the total, 4 here; a wrong number puts commas or line breaks in the wrong place.
  w.Key("unit", 0, 1);
  w.Value(Json(std::string(NamesOf(b.unit).name)), 2);
  w.Key("periods", 1, 1);
  WriteArray(w, b.periods.size(), 2, [&](std::size_t i) {
    const BreakdownPeriod& p = b.periods[i];
    Json period{{"label", p.label}, {"from", DateTimeText(p.from)}, {"to", DateTimeText(p.to)}};
    // Working days are added only with capacity, and only for periods that unitWorkingDays covers.
    if (result.capacity && i < result.capacity->unitWorkingDays.size())
      period["workingDays"] = result.capacity->unitWorkingDays[i];
    return period;
  });
  w.Key("members", 2, 1);
  WriteArray(w, b.memberCells.size(), 2, [&](std::size_t i) {
    Json cells = Json::array();
    for (std::size_t u = 0; u < b.memberCells[i].size(); ++u)
      cells.push_back(Figures(result, b.memberCells[i][u], MemberUnitAvailableMinutes(result, u)));
    // A cell line past the member list gets an empty key.
    const std::string key = i < result.members.size() ? Utf8(result.members[i].key) : std::string();
    return Json{{"key", key}, {"cells", std::move(cells)}};
  });
  w.Key("totals", 3, 1);
  WriteArray(w, b.totals.size(), 2, [&](std::size_t u) {
    return Figures(result, b.totals[u], TeamUnitAvailableMinutes(result, u));
  });
  // Four keys were written: unit, periods, members, totals.
  w.Close('}', 4, 1);
}

// The grid by category, one level deep, a member's line of cells at a time.
void WriteCategories(NestedWriter& w, const TallyResult& result) {
  const CategoryGrid& grid = *result.categories;
  w.Out() << '{';
  w.Key("keys", 0, 1);
  // The category keys are the team rows in their order, so cell k of every member line belongs to
  // key k.
  WriteArray(w, result.teamRows.size(), 2,
             [&](std::size_t k) { return RowKey(result.teamRows[k], result.settings.mode); });
  w.Key("members", 1, 1);
  WriteArray(w, grid.MemberCount(), 2, [&](std::size_t i) {
    Json cells = Json::array();
    for (const TallyFigures& cell : grid.MemberCells(i)) cells.push_back(Figures(cell));
    const std::string key = i < result.members.size() ? Utf8(result.members[i].key) : std::string();
    return Json{{"key", key}, {"cells", std::move(cells)}};
  });
  w.Key("totals", 2, 1);
  WriteArray(w, grid.Totals().size(), 2, [&](std::size_t k) { return Figures(grid.Totals()[k]); });
  // Three keys were written: keys, members, totals.
  w.Close('}', 3, 1);
}

// The comparison, one level deep, a member's figures at a time.
void WriteComparison(NestedWriter& w, const TallyResult& result) {
  const TallyComparison& c = *result.comparison;
  const int mode = result.settings.mode;
  w.Out() << '{';
  w.Key("period", 0, 1);
  w.Value(Json{{"from", DateTimeText(c.from)}, {"to", DateTimeText(c.to)}}, 2);
  w.Key("members", 1, 1);
  WriteArray(w, c.members.size(), 2, [&](std::size_t i) {
    const MemberComparison& m = c.members[i];
    const std::string key = i < result.members.size() ? Utf8(result.members[i].key) : std::string();
    Json member{{"key", key}, {"count", m.figures.count}, {"minutes", m.figures.minutes}};
    if (result.capacity)
      member["utilisation"] =
          UtilisationValue(m.figures.minutes, ComparedMemberAvailableMinutes(result));
    member["rows"] = Rows(m.rows, mode);
    return member;
  });
  w.Key("totals", 2, 1);
  w.Value(Figures(result, c.totals, ComparedTeamAvailableMinutes(result)), 2);
  w.Key("teamRows", 3, 1);
  w.Value(Rows(c.teamRows, mode), 2);
  // Four keys were written: period, members, totals, teamRows.
  w.Close('}', 4, 1);
}

}  // namespace

// Streamed to the file: the document is never held whole.
std::optional<std::string> JsonFormatter::Refusal(const TallyResult& result,
                                                  const std::filesystem::path& target) const {
  return EntriesRefusal(result, target);
}

void JsonFormatter::Write(const TallyResult& result, std::ostream& out) const {
  const TallySettings& s = result.settings;
  const int mode = s.mode;
  NestedWriter w(out);
  std::size_t keys = 0;
  // Every top-level key goes through this lambda, so `keys` always equals the number written.
  const auto key = [&](std::string_view name) { w.Key(name, keys++, 0); };
  out << '{';
  key("group");
  w.Value(Json(Utf8(result.groupName)), 1);
  key("period");
  w.Value(Json{{"from", DateTimeText(s.firstDate)}, {"to", DateTimeText(s.lastDate)}}, 1);
  key("mode");
  // The stored mode is one less than the number written here.
  w.Value(Json(mode + 1), 1);  // as on the command line
  key("options");
  w.Value(Options(result), 1);
  key("members");
  WriteArray(w, result.members.size(), 1, [&](std::size_t i) {
    const MemberTally& m = result.members[i];
    Json member{{"key", Utf8(m.key)},
                {"name", Utf8(m.name)},
                {"count", m.figures.count},
                {"minutes", m.figures.minutes}};
    if (result.capacity)
      member["utilisation"] = UtilisationValue(m.figures.minutes, MemberAvailableMinutes(result));
    member["rows"] = Rows(m.rows, mode);
    return member;
  });
  key("totals");
  w.Value(Figures(result, result.totals, TeamAvailableMinutes(result)), 1);
  key("teamRows");
  // Team rows carry a share of the total minutes only when the run has categories.
  w.Value(Rows(result.teamRows, mode,
               result.categories ? std::optional(result.totals.minutes) : std::nullopt),
          1);
  if (!result.unreadMonths.empty()) {
    key("unreadMonths");
    w.Value(UnreadMonthList(result.unreadMonths), 1);
  }
  if (result.breakdown) {
    key("breakdown");
    WriteBreakdown(w, result);
  }
  if (result.categories) {
    key("categories");
    WriteCategories(w, result);
  }
  if (result.leftOut) {
    key("leftOut");
    w.Value(LeftOutSection(*result.leftOut), 1);
  }
  if (result.capacity) {
    key("capacity");
    w.Value(CapacitySection(result), 1);
  }
  if (result.comparison) {
    key("comparison");
    WriteComparison(w, result);
  }
  // Entries come from the spool one at a time, each dumped two levels deep.
  if (result.entries) {
    // Entry by entry, from the spool.
    key("entries");
    out << '[';
    std::size_t count = 0;
    const bool read = result.entries->ForEach([&](const CountedEntry& e) {
      w.Item(count++, 1);
      w.Value(Entry(result, e), 2);
    });
    w.Close(']', count, 1);
    // On a failed spool read the array and document are still closed, but the stream is failed so
    // the caller treats the output as failed.
    if (!read) out.setstate(std::ios::failbit);
  }
  // `keys` tells Close whether anything was written and so where the closing brace goes.
  w.Close('}', keys, 0);
  out << '\n';
}

}  // namespace tallyer
