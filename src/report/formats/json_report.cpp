#include "report/formats/json_report.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <unordered_set>

#include "data/cp932.h"
#include "data/path_text.h"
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

std::string Utf8(const std::string& cp932) { return Cp932ToUtf8(cp932); }

// "2025-01-01T00:00:00"; null for a value that names no date.
Json DateTimeText(const DateTime& t) {
  const CalendarParts p = t.Parts();
  if (p.year < 0) return nullptr;
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                p.minute, p.second);
  return text;
}

Json Texts(const std::vector<std::string>& texts) {
  Json list = Json::array();
  for (const std::string& text : texts) list.push_back(Utf8(text));
  return list;
}

// In the order given, each once.
Json TextsOnce(const std::vector<std::string>& texts) {
  Json list = Json::array();
  std::unordered_set<std::string> seen;
  for (const std::string& text : texts) {
    if (seen.insert(text).second) list.push_back(Utf8(text));
  }
  return list;
}

Json ColourList(const std::vector<std::uint32_t>& colours) {
  Json list = Json::array();
  for (const std::uint32_t colour : colours) list.push_back(HashColourText(colour));
  return list;
}

Json ContentOptions(const TallySettings& s) {
  if (!HasContentLists(s)) return nullptr;
  Json content = Json::object();
  content["text"] = s.contentOnly ? Json(Utf8(s.contentText)) : Json(nullptr);
  const std::vector<std::string> keep = ContentTextsToKeep(s);
  if (keep.size() > 1) content["texts"] = Texts(keep);
  if (!s.excludeContentTexts.empty()) content["exclude"] = Texts(s.excludeContentTexts);
  content["exact"] = s.exactMatch;
  content["ignoreCaseWidth"] = s.ignoreCaseWidth;
  return content;
}

Json OptionalFigures(const std::optional<TallyFigures>& f) {
  return f ? Json{{"count", f->count}, {"minutes", f->minutes}} : Json(nullptr);
}

Json OptionalMinutes(const std::optional<long long>& minutes) {
  return minutes ? Json(*minutes) : Json(nullptr);
}

Json LeftOutSection(const LeftOut& out) {
  return Json{{"content", OptionalFigures(out.content)},
              {"colour", OptionalFigures(out.colour)},
              {"band", OptionalFigures(out.band)},
              {"tentative", OptionalFigures(out.tentative)},
              {"bandTrimmed", OptionalMinutes(out.bandTrimmed)},
              {"overlap", OptionalMinutes(out.overlap)}};
}

Json Options(const TallyResult& result) {
  const TallySettings& s = result.settings;
  Json options = Json::object();
  if (s.everyone) {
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
  options["band"] = s.bandOnly ? Json{{"from", TimeOfDayText(s.bandStart, TimeOfDayForm::kPadded)},
                                      {"to", TimeOfDayText(s.bandEnd, TimeOfDayForm::kPadded)}}
                               : Json(nullptr);
  options["content"] = ContentOptions(s);
  if (HasColourOptions(s))
    options["colours"] = Json{{"only", ColourList(result.colours.only)},
                              {"exclude", ColourList(result.colours.exclude)}};
  if (HasTypeOptions(s))
    options["types"] =
        Json{{"only", TextsOnce(s.onlyTypes)}, {"exclude", TextsOnce(s.excludeTypes)}};
  options["noOverlap"] = s.noOverlap;
  options["noTentative"] = s.noTentative;
  options["typeFile"] = s.mode == kModeType || HasTypeOptions(s)
                            ? Json(PathText(result.typeFileShown))
                            : Json(nullptr);
  options["durationFormat"] = s.durationFormat;
  if (result.capacity) {
    options["capacity"] = CapacityText(result.capacity->minutesPerDay);
    if (!s.calendarPath.empty()) options["calendar"] = PathText(s.calendarPath);
  }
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
  if (result.capacity) figures["utilisation"] = UtilisationValue(f.minutes, available);
  return figures;
}

// "2025-01-01".
std::string DayText(std::int64_t day) {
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
  return Json{{"minutesPerDay", c.minutesPerDay},
              {"workingDays", c.workingDays},
              {"availableMinutes", c.AvailableMinutes()},
              {"closedDays", std::move(closed)}};
}

Json Rows(const std::vector<TallyRow>& rows, int mode) {
  Json out = Json::array();
  for (const TallyRow& row : rows) {
    Json r = Json::object();
    if (mode == kModeContent) {
      r["content"] = Utf8(row.content);
    } else {
      r["colour"] = HashColourText(row.color);
      if (mode == kModeType)
        r["type"] = row.typeName.empty() ? Json(nullptr) : Json(Utf8(row.typeName));
    }
    r["count"] = row.figures.count;
    r["minutes"] = row.figures.minutes;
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

Json Breakdown(const TallyResult& result) {
  const PeriodBreakdown& b = *result.breakdown;
  Json periods = Json::array();
  for (std::size_t u = 0; u < b.periods.size(); ++u) {
    const BreakdownPeriod& p = b.periods[u];
    Json period{{"label", p.label}, {"from", DateTimeText(p.from)}, {"to", DateTimeText(p.to)}};
    if (result.capacity && u < result.capacity->unitWorkingDays.size())
      period["workingDays"] = result.capacity->unitWorkingDays[u];
    periods.push_back(std::move(period));
  }
  Json members = Json::array();
  for (std::size_t i = 0; i < b.memberCells.size(); ++i) {
    Json cells = Json::array();
    for (std::size_t u = 0; u < b.memberCells[i].size(); ++u)
      cells.push_back(Figures(result, b.memberCells[i][u], MemberUnitAvailableMinutes(result, u)));
    const std::string key = i < result.members.size() ? Utf8(result.members[i].key) : std::string();
    members.push_back(Json{{"key", key}, {"cells", std::move(cells)}});
  }
  Json totals = Json::array();
  for (std::size_t u = 0; u < b.totals.size(); ++u)
    totals.push_back(Figures(result, b.totals[u], TeamUnitAvailableMinutes(result, u)));
  return Json{{"unit", NamesOf(b.unit).name},
              {"periods", std::move(periods)},
              {"members", std::move(members)},
              {"totals", std::move(totals)}};
}

Json Entry(const TallyResult& result, const CountedEntry& e) {
  const bool listed = e.member < result.members.size();
  const std::string key = listed ? Utf8(result.members[e.member].key) : std::string();
  const std::string name = listed ? Utf8(result.members[e.member].name) : std::string();
  const std::string start = EntryTimeText(e.start, 'T');
  const std::string end = EntryTimeText(e.end, 'T');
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

// `"entries": [...]` as the last key of the document whose text, up to its
// closing brace, is `head`: entry by entry, indented as a dump of the whole.
bool WriteWithEntries(const TallyResult& result, std::string head, std::ostream& out) {
  // A dump of an object with keys ends in "\n}".
  if (head.ends_with("\n}")) head.resize(head.size() - 2);
  out << head << ",\n  \"entries\": [";
  bool first = true;
  std::string text;
  const bool read = result.entries->ForEach([&](const CountedEntry& e) {
    text = Entry(result, e).dump(2, ' ', false, Json::error_handler_t::replace);
    out << (first ? "\n    " : ",\n    ");
    first = false;
    for (const char c : text) {
      out << c;
      if (c == '\n') out << "    ";
    }
  });
  out << (first ? "]\n}\n" : "\n  ]\n}\n");
  return read;
}

}  // namespace

std::optional<Problem> JsonFormatter::WriteTo(const TallyResult& result,
                                              const std::filesystem::path& target) const {
  if (result.entries) return WriteReportStreamed(*this, result, target);
  return Formatter::WriteTo(result, target);
}

std::optional<std::string> JsonFormatter::Refusal(const TallyResult& result,
                                                  const std::filesystem::path& target) const {
  return EntriesRefusal(result, target);
}

void JsonFormatter::Write(const TallyResult& result, std::ostream& out) const {
  const TallySettings& s = result.settings;
  const int mode = s.mode;
  Json doc = Json::object();
  doc["group"] = Utf8(result.groupName);
  doc["period"] = Json{{"from", DateTimeText(s.firstDate)}, {"to", DateTimeText(s.lastDate)}};
  doc["mode"] = mode + 1;  // as on the command line
  doc["options"] = Options(result);
  Json members = Json::array();
  for (const MemberTally& m : result.members) {
    Json member{{"key", Utf8(m.key)},
                {"name", Utf8(m.name)},
                {"count", m.figures.count},
                {"minutes", m.figures.minutes}};
    if (result.capacity)
      member["utilisation"] = UtilisationValue(m.figures.minutes, MemberAvailableMinutes(result));
    member["rows"] = Rows(m.rows, mode);
    members.push_back(std::move(member));
  }
  doc["members"] = std::move(members);
  doc["totals"] = Figures(result, result.totals, TeamAvailableMinutes(result));
  doc["teamRows"] = Rows(result.teamRows, mode);
  if (!result.unreadMonths.empty()) doc["unreadMonths"] = UnreadMonthList(result.unreadMonths);
  if (result.breakdown) doc["breakdown"] = Breakdown(result);
  if (result.leftOut) doc["leftOut"] = LeftOutSection(*result.leftOut);
  if (result.capacity) doc["capacity"] = CapacitySection(result);
  std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace);
  if (!result.entries) {
    out << text << '\n';
    return;
  }
  if (!WriteWithEntries(result, std::move(text), out)) out.setstate(std::ios::failbit);
}

}  // namespace tallyer
