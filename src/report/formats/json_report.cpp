#include "report/formats/json_report.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <unordered_set>

#include "data/cp932.h"
#include "data/path_text.h"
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
      r["colour"] = ColourText(row.color);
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

}  // namespace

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
  // "categories" and "leftOut" come between.
  if (result.capacity) doc["capacity"] = CapacitySection(result);
  out << doc.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

}  // namespace tallyer
