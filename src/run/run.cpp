#include "run/run.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "data/clock.h"
#include "data/company_calendar.h"
#include "data/cp932.h"
#include "data/path_text.h"
#include "data/type_colors.h"
#include "report/formats/output_kinds.h"
#include "report/text/unread_month_words.h"
#include "run/input_checks.h"
#include "run/notices.h"
#include "run/protected_files.h"
#include "run/run_messages.h"
#include "run/size_checks.h"
#include "run/stored_options.h"
#include "tally/compared_period.h"
#include "tally/month_filter.h"
#include "tally/period_comparison.h"
#include "tally/period_loader.h"
#include "tally/tally_accumulator.h"
#include "tally/tally_context.h"
#include "tally/team_rows.h"
#include "tally/type_choice.h"
#include "tally/working_calendar.h"

namespace tallyer {
namespace {

// The message of the first check the options fail, or nullptr.
const std::string* RefusalOf(const TallySettings& s) {
  // A band that is switched off cannot be wrong.
  if (s.bandOnly && s.bandStart.IsLaterThan(s.bandEnd)) return &kBadRangeMessage;
  // A reversed period holds no day: its report of zeros would read as real.
  if (s.firstDate.IsLaterThan(s.lastDate)) return &kBadRangeMessage;
  if (s.compare) {
    const auto second = ComparedPeriodOf(*s.compare, s.firstDate, s.lastDate);
    if (!second || second->first.IsLaterThan(second->last)) return &kBadRangeMessage;
  }
  if (s.selectedKeys.empty() && !s.everyone) return &kNoMemberMessage;
  // Every content contains the empty text: only an exact match can drop by it.
  if (!s.exactMatch && std::find(s.excludeContentTexts.begin(), s.excludeContentTexts.end(),
                                 std::string()) != s.excludeContentTexts.end())
    return &kEmptyExcludeMessage;
  if (TypeFileUsed(s) && HasNoDirectorySeparator(s.typeFilePath)) return &kNoTypeFileMessage;
  // No writer exists for another mode: refusing beats announcing a report
  // that was never written.
  if (s.mode < kModeTotal || s.mode > kModeContent) return &kNoModeMessage;
  return nullptr;
}

// Adds a month's counted schedules to the entries, member by member.
void AddEntries(const std::vector<MemberResult>& results, const DateTime& month,
                const TypeNames& types, EntrySpool& entries) {
  const CalendarParts parts = month.Parts();
  for (std::size_t i = 0; i < results.size(); ++i) {
    for (const CSchedule* s : results[i].schedules) {
      CountedEntry entry;
      entry.member = static_cast<std::uint32_t>(i);
      entry.start = s->start;
      entry.end = s->end;
      entry.minutes = ScheduleMinutes(*s);
      entry.color = s->color;
      entry.typeName = types.Of(s->color);
      entry.content = std::string(s->content.View());
      entry.tentative = s->IsTentative();
      entry.month = {parts.year, parts.month};
      entries.Add(std::move(entry));
    }
  }
}

// Reads the period month by month with the busy cursor shown while each file
// is read and while its chains are resolved, telling of the first faulty
// link, and adds each month into the sums as it comes, noting the months
// whose files could not be read whole, and its counted schedules to
// `entries` when given; the bar advances between 10 and 30 as the months go by
// when `advances`.
void TallyPeriod(const TallySettings& settings, const ColourChoice& colours, TallyContext& context,
                 TallyAccumulator& sums, RunHost& host, FaultyLinkNotice& notice,
                 std::vector<UnreadMonths>& unread, EntrySpool* entries, const TypeNames& types,
                 bool advances = true) {
  const MonthFilter filter{&settings, sums.Members(), &sums, colours};
  PeriodLoader loader(context, settings.firstDate, settings.lastDate, filter);
  const std::size_t months = loader.MonthCount();
  int shown = 10;
  for (std::size_t done = 1; !loader.Done(); ++done) {
    {
      BusyCursor busy(host);
      loader.ReadMonth();
    }
    const CalendarParts month = loader.Month().Parts();
    AddMonthState(unread, {month.year, month.month}, loader.State());
    {
      BusyCursor busy(host);
      if (const auto problem = loader.ResolveMonth()) notice.Tell(*problem, host);
    }
    sums.AddMonth(loader.Sums(), loader.Month());
    if (entries) AddEntries(loader.Results(), loader.Month(), types, *entries);
    loader.TakeMonth();
    const int position = 10 + static_cast<int>(20 * done / months);
    if (advances && position > shown && position < 30) host.SetProgress(shown = position);
  }
  // Months that a later file held records of are read once more, quietly:
  // their faulty links were told the first time, their entries taken.
  for (const DateTime& month : sums.MonthsToRevisit()) {
    BusyCursor busy(host);
    PeriodLoader again(context, month, month, filter);
    again.ReadMonth();
    again.ResolveMonth();
    sums.Revisit(again.Sums(), month);
    again.TakeMonth();
  }
}

// The working calendar of a run that figures utilisation, read from the
// company calendar when one is given; nothing after telling why it cannot be
// used (`outcome`: an unreadable file, or a bad line refused).
std::optional<WorkingCalendar> CalendarOfRun(const TallySettings& settings, RunHost& host,
                                             RunOutcome& outcome) {
  if (settings.calendarPath.empty()) return WorkingCalendar{};
  CompanyCalendarRead read = ReadCompanyCalendar(settings.calendarPath);
  if (!read.error) return WorkingCalendar{std::move(read.calendar)};
  host.ShowMessage(Utf8ToCp932(CalendarErrorWords(PathText(settings.calendarPath), *read.error)),
                   MessageKind::kExclamation);
  outcome = read.error->kind == CompanyCalendarError::kUnreadable ? RunOutcome::kUnreadableInput
                                                                  : RunOutcome::kRefused;
  return std::nullopt;
}

// The checks, the save and the tally; no progress 0 (the callers set it first).
RunOutcome Tally(const TallySettings& settings, TallyContext& context, AppValues& app,
                 SettingsStore& store, RunHost& host, TallyResult& result) {
  if (!TypeFileReadable(settings)) {
    host.ShowMessage(UnreadableTypeFileMessage(settings.typeFilePath), MessageKind::kExclamation);
    return RunOutcome::kUnreadableInput;
  }
  std::optional<WorkingCalendar> calendar;
  if (CapacityOn(settings)) {
    RunOutcome refused = RunOutcome::kRefused;
    calendar = CalendarOfRun(settings, host, refused);
    if (!calendar) return refused;
  }
  if (const std::string* refusal = RefusalOf(settings)) {
    host.ShowMessage(*refusal, MessageKind::kExclamation);
    return RunOutcome::kRefused;
  }
  // No output could take the breakdown: refused before any month is read.
  if (auto refusal = UnitRefusal(settings); refusal || (refusal = CellRefusal(settings, context))) {
    host.ShowMessage(*refusal, MessageKind::kExclamation);
    return RunOutcome::kRefused;
  }

  // The type colour file is read once per run, whatever the outputs.
  CTypeColors types;
  const bool typesWanted = TypeFileUsed(settings) ||
                           (settings.entries && !HasNoDirectorySeparator(settings.typeFilePath));
  if (typesWanted) types.Load(settings.typeFilePath);
  if (const auto problem = CheckTypeNames(types, settings)) {
    host.ShowMessage(TypeNameProblemMessage(*problem), MessageKind::kExclamation);
    return RunOutcome::kRefused;
  }

  app.bandStart = settings.bandStart;
  app.bandEnd = settings.bandEnd;
  // Saved before any file is read, so a run that fails later keeps its options.
  SaveRunOptions(store, settings);
  host.SetProgress(10);

  static const std::vector<std::string> kNoKeys;
  TallyAccumulator sums(settings, &types,
                        context.ListedMembers(settings.everyone ? kNoKeys : settings.selectedKeys,
                                              settings.everyone));
  std::vector<UnreadMonths> unread;
  std::shared_ptr<EntrySpool> entries;
  if (settings.entries) entries = std::make_shared<EntrySpool>();
  const ColourChoice colours = ResolveColourChoice(settings, &types);
  TallyPeriod(settings, colours, context, sums, host, app.faultyLinkNotice, unread, entries.get(),
              TypeNames(typesWanted ? &types : nullptr));
  // The steps the bar showed when the period was filtered as a whole.
  for (const int position : {30, 40, 45, 50, 55}) host.SetProgress(position);
  result = sums.Finish(context.group.name, GenerationTime());
  // The grid's keys are known only now; none of its outputs is written.
  if (const auto refusal = GridRefusal(result)) {
    result = TallyResult();
    host.ShowMessage(*refusal, MessageKind::kExclamation);
    return RunOutcome::kRefused;
  }
  result.colours = {colours.only, colours.exclude};
  // A second period out of range or backwards (the front ends refuse it) is left out.
  const std::optional<ComparedPeriod> compared =
      settings.compare ? ComparedPeriodOf(*settings.compare, settings.firstDate, settings.lastDate)
                       : std::nullopt;
  if (compared && !compared->first.IsLaterThan(compared->last)) {
    // The same tally over the second period, streamed as the first: it keeps
    // only its sums, and shows no breakdown, no leftOut and no entries.
    const ComparedPeriod& period = *compared;
    TallySettings again = settings;
    again.firstDate = period.first;
    again.lastDate = period.last;
    again.breakdownUnit.reset();
    again.compare.reset();
    again.entries = false;
    TallyAccumulator secondSums(again, &types, sums.Members());
    std::vector<UnreadMonths> secondUnread;
    TallyPeriod(again, colours, context, secondSums, host, app.faultyLinkNotice, secondUnread,
                nullptr, TypeNames(typesWanted ? &types : nullptr), false);
    const TallyResult second = secondSums.Finish(context.group.name, result.generatedAt);
    result.comparison = CompareWith(result, second);
    if (calendar) result.comparison->workingDays = CapacityOf(again, *calendar).workingDays;
    unread = MergedUnreadMonths(unread, secondUnread);
  }
  result.unreadMonths = std::move(unread);
  if (entries) {
    entries->Finish();
    result.entries = std::move(entries);
  }
  if (calendar) result.capacity = CapacityOf(settings, *calendar);
  host.SetProgress(65);
  return RunOutcome::kDone;
}

// The classic run: its one report, written, then announced or opened.
RunOutcome WriteRun(const TallySettings& settings, TallyContext& context, AppValues& app,
                    SettingsStore& store, RunHost& host, std::vector<UnreadMonths>* unread) {
  const bool csv = !settings.outputPath.empty();
  const OutputKind& kind = csv ? ClassicCsvKind() : ClassicPageKind();
  host.SetProgress(0);
  // Checked before the options, as every program checks its targets first.
  const std::filesystem::path& target = csv ? settings.outputPath : app.htmlReportPath;
  if (ProtectedFiles(settings.groupPath, settings.typeFilePath, settings.calendarPath)
          .Protects(target)) {
    host.ShowMessage(ProtectedTargetMessage(target), MessageKind::kExclamation);
    return RunOutcome::kRefused;
  }
  TallyResult result;
  const RunOutcome tallied = Tally(settings, context, app, store, host, result);
  if (tallied != RunOutcome::kDone) return tallied;
  if (unread) *unread = result.unreadMonths;

  const std::optional<Problem> problem = WriteReport(kind.formatter, result, target);
  if (problem) host.ShowMessage(problem->message, problem->kind);
  const bool written = !problem;
  host.SetProgress(90);
  if (written) {
    if (kind.announced) {
      host.ShowMessage(ReportWrittenMessage(UnreadMonthLines(result.unreadMonths)),
                       MessageKind::kInformation);
    } else if (!host.OpenDocument(target)) {
      // The page is there all the same; the user must learn where.
      host.ShowMessage(PageNotOpenedMessage(target), MessageKind::kInformation);
    }
  }
  host.SetProgress(0);
  return written ? RunOutcome::kDone : RunOutcome::kWriteFailed;
}

// Ends the run with a message when an allocation fails, on this thread or a
// worker's: what was built is let go of on the way out.
template <typename Step>
RunOutcome Guarded(RunHost& host, Step step) {
  try {
    return step();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  host.SetProgress(0);
  host.ShowMessage(kOutOfMemoryMessage, MessageKind::kExclamation);
  return RunOutcome::kOutOfMemory;
}

}  // namespace

RunOutcome TallyRun(const TallySettings& settings, TallyContext& context, AppValues& app,
                    SettingsStore& store, RunHost& host, TallyResult& result) {
  host.SetProgress(0);
  return Guarded(host, [&] { return Tally(settings, context, app, store, host, result); });
}

RunOutcome Run(const TallySettings& settings, TallyContext& context, AppValues& app,
               SettingsStore& store, RunHost& host, std::vector<UnreadMonths>* unread) {
  return Guarded(host, [&] { return WriteRun(settings, context, app, store, host, unread); });
}

}  // namespace tallyer
