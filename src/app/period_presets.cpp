/*
 * Gives each entry of the period list its shown label, its stored name and the unit ◀ ▶ step it
 * by, all from one table indexed by the enum's value. Presets become date periods around a given
 * day through the core's named periods. StepPeriod and PresetMatching build on those, so that a
 * moved or typed period can find its preset again.
 */
#include "app/period_presets.h"

#include <array>

#include "tally/named_periods.h"

namespace tallyer {
namespace {

struct PresetText {
  const char16_t* label;
  const char* name;
};

// Read by casting a PeriodPreset to an index, so the rows must keep the enum's order; a row out of
// place gives its neighbour's label and stored name.
constexpr std::array<PresetText, kPeriodPresetCount> kTexts{{
    {u"今日", "today"},
    {u"昨日", "yesterday"},
    {u"今週", "thisWeek"},
    {u"先週", "lastWeek"},
    {u"今月", "thisMonth"},
    {u"先月", "lastMonth"},
    {u"今年", "thisYear"},
    {u"昨年", "lastYear"},
    {u"今年度", "thisFiscalYear"},
    {u"前年度", "lastFiscalYear"},
    {u"期間を指定", "custom"},
}};

QDate ToQDate(const DateTime& day) {
  const CalendarParts p = day.Parts();
  return QDate(p.year, p.month, p.day);
}

// The unit that starts on `first`.
DatePeriod UnitFrom(const QDate& first, PeriodUnit unit) {
  // Every branch keeps `first` and sets the last day one unit on, less a day; for example, a
  // fiscal year from 1 April 2024 ends on 31 March 2025.
  switch (unit) {
    case PeriodUnit::kWeek:
      return {first, first.addDays(6)};
    case PeriodUnit::kMonth:
      return {first, first.addMonths(1).addDays(-1)};
    case PeriodUnit::kYear:
    case PeriodUnit::kFiscalYear:
      return {first, first.addYears(1).addDays(-1)};
    case PeriodUnit::kDay:
      break;
  }
  return {first, first};
}

}  // namespace

QString PresetLabel(PeriodPreset preset) {
  return QString::fromUtf16(kTexts[static_cast<std::size_t>(preset)].label);
}

QString PresetName(PeriodPreset preset) {
  return QString::fromLatin1(kTexts[static_cast<std::size_t>(preset)].name);
}

// Compared case-sensitively against every stored name in list order; an empty or unknown name
// gives nullopt.
std::optional<PeriodPreset> PresetNamed(const QString& name) {
  for (int i = 0; i < kPeriodPresetCount; ++i) {
    if (name == QLatin1String(kTexts[static_cast<std::size_t>(i)].name))
      return static_cast<PeriodPreset>(i);
  }
  return std::nullopt;
}

std::optional<PeriodUnit> UnitOf(PeriodPreset preset) {
  switch (preset) {
    case PeriodPreset::kToday:
    case PeriodPreset::kYesterday:
      return PeriodUnit::kDay;
    case PeriodPreset::kThisWeek:
    case PeriodPreset::kLastWeek:
      return PeriodUnit::kWeek;
    case PeriodPreset::kThisMonth:
    case PeriodPreset::kLastMonth:
      return PeriodUnit::kMonth;
    case PeriodPreset::kThisYear:
    case PeriodPreset::kLastYear:
      return PeriodUnit::kYear;
    case PeriodPreset::kThisFiscalYear:
    case PeriodPreset::kLastFiscalYear:
      return PeriodUnit::kFiscalYear;
    case PeriodPreset::kCustom:
      break;
  }
  return std::nullopt;
}

std::optional<DatePeriod> PresetPeriod(PeriodPreset preset, const QDate& today) {
  // The list holds the named periods in their order, then 期間を指定.
  static_assert(static_cast<int>(NamedPeriod::kLastFiscalYear) + 1 ==
                static_cast<int>(PeriodPreset::kCustom));
  if (preset == PeriodPreset::kCustom) return std::nullopt;
  // The cast is sound only because of the static_assert above: every entry before kCustom has the
  // same value as its NamedPeriod.
  const auto days = DaysOf(static_cast<NamedPeriod>(preset),
                           DateTime::FromParts(today.year(), today.month(), today.day()));
  // A period the core cannot work out for this day is passed on as nullopt.
  if (!days) return std::nullopt;
  return DatePeriod{ToQDate(days->first), ToQDate(days->last)};
}

DatePeriod StepPeriod(const DatePeriod& period, std::optional<PeriodUnit> unit, int steps) {
  if (unit) {
    switch (*unit) {
      case PeriodUnit::kDay:
        // Moves by whole days and shrinks the result to the single day `steps` days after the
        // first.
        return UnitFrom(period.first.addDays(steps), *unit);
      case PeriodUnit::kWeek:
        // Multiplied in 64 bits, so that a large `steps` cannot overflow int.
        return UnitFrom(period.first.addDays(7LL * steps), *unit);
      case PeriodUnit::kMonth:
        // Counted from the first day; for example, 1 March 2024 one step back gives 1 to 29
        // February.
        return UnitFrom(period.first.addMonths(steps), *unit);
      case PeriodUnit::kYear:
      case PeriodUnit::kFiscalYear:
        return UnitFrom(period.first.addYears(steps), *unit);
    }
  }
  // The length counts both ends, and qAbs keeps it positive for reversed dates; for example, 10 to
  // 16 June is 6 + 1 = 7 days, so one step gives 17 to 23 June.
  const qint64 days = (qAbs(period.first.daysTo(period.last)) + 1) * steps;
  return {period.first.addDays(days), period.last.addDays(days)};
}

PeriodPreset PresetMatching(const DatePeriod& period, const QDate& today) {
  for (int i = 0; i < kPeriodPresetCount; ++i) {
    const auto preset = static_cast<PeriodPreset>(i);
    // The custom entry's period is always nullopt and never equals `period`, so a period no named
    // preset gives falls through to kCustom.
    if (PresetPeriod(preset, today) == period) return preset;
  }
  return PeriodPreset::kCustom;
}

}  // namespace tallyer
