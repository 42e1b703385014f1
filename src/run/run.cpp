#include "run/run.h"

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
#include "run/stored_options.h"
#include "tally/month_filter.h"
#include "tally/period_loader.h"
#include "tally/tally_accumulator.h"
#include "tally/tally_context.h"
#include "tally/working_calendar.h"

namespace tallyer {
namespace {

// The message of the first check the options fail, or nullptr.
const std::string* RefusalOf(const TallySettings& s) {
  // A band that is switched off cannot be wrong.
  if (s.bandOnly && s.bandStart.IsLaterThan(s.bandEnd)) return &kBadRangeMessage;
  // A reversed period holds no day: its report of zeros would read as real.
  if (s.firstDate.IsLaterThan(s.lastDate)) return &kBadRangeMessage;
  if (s.selectedKeys.empty() && !s.everyone) return &kNoMemberMessage;
  if (s.mode == kModeType && HasNoDirectorySeparator(s.typeFilePath)) return &kNoTypeFileMessage;
  // No writer exists for another mode: refusing beats announcing a report
  // that was never written.
  if (s.mode < kModeTotal || s.mode > kModeContent) return &kNoModeMessage;
  return nullptr;
}

// Reads the period month by month with the busy cursor shown while each file
// is read and while its chains are resolved, telling of the first faulty
// link, and adds each month into the sums as it comes, noting the months
// whose files could not be read whole; the bar advances between 10 and 30 as
// the months go by.
void TallyPeriod(const TallySettings& settings, TallyContext& context, TallyAccumulator& sums,
                 RunHost& host, FaultyLinkNotice& notice, std::vector<UnreadMonths>& unread) {
  const MonthFilter filter{&settings, sums.Members(), &sums};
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
    if (loader.TextsRenewed()) sums.ForgetTexts();
    sums.AddMonth(loader.Sums(), loader.Month());
    loader.TakeMonth();
    const int position = 10 + static_cast<int>(20 * done / months);
    if (position > shown && position < 30) host.SetProgress(shown = position);
  }
  // Months that a later file held records of are read once more, quietly:
  // their faulty links were told the first time.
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

  app.bandStart = settings.bandStart;
  app.bandEnd = settings.bandEnd;
  // Saved before any file is read, so a run that fails later keeps its options.
  SaveRunOptions(store, settings);
  host.SetProgress(10);

  // The type colour file is read once per run, whatever the outputs.
  CTypeColors types;
  if (settings.mode == kModeType) types.Load(settings.typeFilePath);
  static const std::vector<std::string> kNoKeys;
  TallyAccumulator sums(settings, &types,
                        context.ListedMembers(settings.everyone ? kNoKeys : settings.selectedKeys,
                                              settings.everyone));
  std::vector<UnreadMonths> unread;
  TallyPeriod(settings, context, sums, host, app.faultyLinkNotice, unread);
  // The steps the bar showed when the period was filtered as a whole.
  for (const int position : {30, 40, 45, 50, 55}) host.SetProgress(position);
  result = sums.Finish(context.group.name, GenerationTime());
  result.unreadMonths = std::move(unread);
  if (calendar) result.capacity = CapacityOf(settings, *calendar);
  host.SetProgress(65);
  return RunOutcome::kDone;
}

}  // namespace

RunOutcome TallyRun(const TallySettings& settings, TallyContext& context, AppValues& app,
                    SettingsStore& store, RunHost& host, TallyResult& result) {
  host.SetProgress(0);
  return Tally(settings, context, app, store, host, result);
}

RunOutcome Run(const TallySettings& settings, TallyContext& context, AppValues& app,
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

}  // namespace tallyer
