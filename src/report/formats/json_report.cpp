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
#include "report/text/time_of_day_text.h"
#include "report/text/unread_month_words.h"
#include "tally/period_unit_names.h"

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

// "#rrggbb", without the quotes of the classic reports.
std::string ColourText(std::uint32_t color) {
  const std::string quoted = ColorText(color);
  return quoted.substr(1, quoted.size() - 2);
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
  options["content"] = s.contentOnly ? Json{{"text", Utf8(s.contentText)},
                                            {"exact", s.exactMatch},
                                            {"ignoreCaseWidth", s.ignoreCaseWidth}}
                                     : Json(nullptr);
  options["noOverlap"] = s.noOverlap;
  options["noTentative"] = s.noTentative;
  options["typeFile"] = s.mode == kModeType ? Json(PathText(result.typeFileShown)) : Json(nullptr);
  options["durationFormat"] = s.durationFormat;
  return options;
}

Json Figures(const TallyFigures& f) { return Json{{"count", f.count}, {"minutes", f.minutes}}; }

// A row's key: its colour (and type in mode 3), or its content.
Json RowKey(const TallyRow& row, int mode) {
  Json r = Json::object();
  if (mode == kModeContent) {
    r["content"] = Utf8(row.content);
  } else {
    r["colour"] = ColourText(row.color);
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
    if (teamMinutes) {
      const std::optional<double> share = ShareOf(row.figures.minutes, *teamMinutes);
      r["share"] = share ? Json(*share) : Json(nullptr);
    }
    out.push_back(std::move(r));
  }
  return out;
}

Json Categories(const TallyResult& result) {
  const CategoryGrid& grid = *result.categories;
  Json keys = Json::array();
  for (const TallyRow& row : result.teamRows) keys.push_back(RowKey(row, result.settings.mode));
  Json members = Json::array();
  for (std::size_t i = 0; i < grid.MemberCount(); ++i) {
    Json cells = Json::array();
    for (const TallyFigures& cell : grid.MemberCells(i)) cells.push_back(Figures(cell));
    const std::string key = i < result.members.size() ? Utf8(result.members[i].key) : std::string();
    members.push_back(Json{{"key", key}, {"cells", std::move(cells)}});
  }
  Json totals = Json::array();
  for (const TallyFigures& cell : grid.Totals()) totals.push_back(Figures(cell));
  return Json{
      {"keys", std::move(keys)}, {"members", std::move(members)}, {"totals", std::move(totals)}};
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
  for (const BreakdownPeriod& p : b.periods) {
    periods.push_back(
        Json{{"label", p.label}, {"from", DateTimeText(p.from)}, {"to", DateTimeText(p.to)}});
  }
  Json members = Json::array();
  for (std::size_t i = 0; i < b.memberCells.size(); ++i) {
    Json cells = Json::array();
    for (const TallyFigures& cell : b.memberCells[i]) cells.push_back(Figures(cell));
    const std::string key = i < result.members.size() ? Utf8(result.members[i].key) : std::string();
    members.push_back(Json{{"key", key}, {"cells", std::move(cells)}});
  }
  Json totals = Json::array();
  for (const TallyFigures& cell : b.totals) totals.push_back(Figures(cell));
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
              {"colour", ColourText(e.color)},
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
    members.push_back(Json{{"key", Utf8(m.key)},
                           {"name", Utf8(m.name)},
                           {"count", m.figures.count},
                           {"minutes", m.figures.minutes},
                           {"rows", Rows(m.rows, mode)}});
  }
  doc["members"] = std::move(members);
  doc["totals"] = Figures(result.totals);
  doc["teamRows"] = Rows(result.teamRows, mode,
                         result.categories ? std::optional(result.totals.minutes) : std::nullopt);
  if (!result.unreadMonths.empty()) doc["unreadMonths"] = UnreadMonthList(result.unreadMonths);
  if (result.breakdown) doc["breakdown"] = Breakdown(result);
  if (result.categories) doc["categories"] = Categories(result);
  std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace);
  if (!result.entries) {
    out << text << '\n';
    return;
  }
  if (!WriteWithEntries(result, std::move(text), out)) out.setstate(std::ios::failbit);
}

}  // namespace tallyer
