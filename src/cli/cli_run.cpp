// tallyer-cli: the tally run from the command line, for scripts and
// schedulers. It drives the same run as the desktop program, so its report
// files are byte for byte what the desktop program writes. The inputs are
// read once; every output is a formatter of the one result.
#include "cli/cli_run.h"

#include <algorithm>
#include <new>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "cli/cli_messages.h"
#include "cli/cli_options.h"
#include "cli/holiday_listing.h"
#include "cli/member_check.h"
#include "cli/terminal_host.h"
#include "data/clock.h"
#include "data/cp932.h"
#include "data/path_text.h"
#include "data/type_colors.h"
#include "report/formats/output_kinds.h"
#include "report/text/unread_month_words.h"
#include "run/diagnostic_log.h"
#include "run/group_loading.h"
#include "run/input_checks.h"
#include "run/protected_files.h"
#include "run/run.h"
#include "run/run_messages.h"
#include "run/settings_store.h"
#include "run/size_checks.h"
#include "tally/tally_context.h"
#include "tally/type_choice.h"
#include "tally/working_calendar.h"

namespace tallyer::cli {
namespace {

// The first report file that would replace a file of the scheduler or of the
// run, in the order the reports are written; the folder of month files is
// listed once for all of them.
const ReportTarget* FirstProtectedTarget(const CliRequest& request) {
  const TallySettings& s = request.settings;
  ProtectedFiles protectedFiles(s.groupPath, s.typeFilePath, s.calendarPath);
  if (!request.settingsPath.empty()) protectedFiles.AlsoProtect(request.settingsPath);
  for (const ReportTarget& target : request.outputs) {
    if (!target.toStdout && protectedFiles.Protects(target.path)) return &target;
  }
  return nullptr;
}

bool WriteToStream(const Formatter& formatter, const TallyResult& result, std::ostream& out,
                   std::ostream& err) {
  if (WriteReport(formatter, result, out)) return true;
  err << StdoutFailedMessage();
  return false;
}

// Writes one output; a failure is told and leaves the other outputs to be
// written. The format's own refusal comes first.
int WriteOutput(const ReportTarget& target, const TallyResult& result, TerminalHost& host,
                const CliStreams& streams) {
  const OutputKind& kind = *target.kind;
  if (const auto message = kind.formatter.Refusal(result, target.toStdout ? "-" : target.path)) {
    host.ShowMessage(*message, MessageKind::kExclamation);
    return kExitFileError;
  }
  if (target.toStdout) {
    return WriteToStream(kind.formatter, result, streams.report, streams.err) ? kExitDone
                                                                              : kExitFileError;
  }
  if (const auto problem = WriteReport(kind.formatter, result, target.path)) {
    host.ShowMessage(problem->message, problem->kind);
    return kExitFileError;
  }
  // As the desktop program's CSV does.
  if (kind.announced) host.ShowMessage(kReportWrittenMessage, MessageKind::kInformation);
  return kExitDone;
}

// The company calendar, or nothing after telling why it cannot be used: a
// file that cannot be read is a file error, a bad line a usage error.
std::optional<CompanyCalendar> ReadCalendar(const TallySettings& settings, std::ostream& err,
                                            int& status) {
  if (settings.calendarPath.empty()) return CompanyCalendar{};
  CompanyCalendarRead read = ReadCompanyCalendar(settings.calendarPath);
  if (!read.error) return std::move(read.calendar);
  err << CalendarErrorMessage(PathText(settings.calendarPath), *read.error);
  status = read.error->kind == CompanyCalendarError::kUnreadable ? kExitFileError : kExitUsage;
  return std::nullopt;
}

int ListHolidays(const CliRequest& request, const CliStreams& streams) {
  int status = kExitDone;
  std::optional<CompanyCalendar> company = ReadCalendar(request.settings, streams.err, status);
  if (!company) return status;
  const WorkingCalendar calendar(std::move(*company));
  streams.out << HolidayListing(calendar.ClosedDays(*request.holidaysYear)) << std::flush;
  if (streams.out) return kExitDone;
  streams.err << StdoutFailedMessage();
  return kExitFileError;
}

int RunUnguarded(int argc, const char* const* argv, const CliStreams& streams) {
  CliRequest request;
  switch (ParseCommandLine(argc, argv, LocalNow(), request, streams.out, streams.err)) {
    case ParseResult::kHelpShown:
      return kExitDone;
    case ParseResult::kUsageError:
      return kExitUsage;
    case ParseResult::kFileError:
      return kExitFileError;
    case ParseResult::kProceed:
      break;
  }
  if (request.holidaysYear) return ListHolidays(request, streams);

  // The order of the checks: usage, report targets, the group file, the
  // members, the type colour file, the company calendar, then the run's own checks. The user's
  // stored desktop options are never touched: the store lives in memory.
  const TallySettings& settings = request.settings;
  TerminalHost host(streams.err);
  if (const ReportTarget* target = FirstProtectedTarget(request)) {
    host.ShowMessage(ProtectedTargetMessage(target->path), MessageKind::kExclamation);
    return kExitUsage;
  }
  TallyContext context;
  CGroup& group = context.group;
  group.SetPath(settings.groupPath);
  if (!ReadGroupFile(group, settings.groupPath, host, ProcessLog())) return kExitFileError;

  if (const auto unknown = FirstUnknownKey(group, settings.selectedKeys)) {
    streams.err << UnknownMemberMessage(Cp932ToUtf8(*unknown), VisibleMemberList(group));
    return kExitUsage;
  }
  if (const auto refusal = CellRefusal(settings, context)) {
    host.ShowMessage(*refusal, MessageKind::kExclamation);
    return kExitUsage;
  }

  if (!TypeFileReadable(settings)) {
    streams.err << TypeFileUnreadableMessage(PathText(settings.typeFilePath));
    return kExitFileError;
  }
  if (HasTypeOptions(settings)) {
    CTypeColors types;
    types.Load(settings.typeFilePath);
    if (const auto problem = CheckTypeNames(types, settings)) {
      std::string names;
      if (problem->kind == TypeNameProblem::kUnknown) {
        // Each name once, in file order; an empty name cannot be asked for.
        for (std::size_t i = 0; i < types.names.size(); ++i) {
          const auto before = types.names.begin() + static_cast<std::ptrdiff_t>(i);
          if (!types.names[i].empty() &&
              std::find(types.names.begin(), before, types.names[i]) == before)
            names += "  " + Cp932ToUtf8(types.names[i]) + "\n";
        }
      }
      streams.err << TypeNameMessage(Cp932ToUtf8(TypeNameProblemMessage(*problem)), names);
      return kExitUsage;
    }
  }
  // Checked here, in the order of the checks; the run reads it again.
  int calendarStatus = kExitDone;
  if (!ReadCalendar(settings, streams.err, calendarStatus)) return calendarStatus;

  MemorySettingsStore store;
  AppValues app;
  TallyResult result;
  switch (TallyRun(settings, context, app, store, host, result)) {
    case RunOutcome::kDone:
      break;
    case RunOutcome::kRefused:
      return kExitUsage;
    default:
      return kExitFileError;
  }
  // Said before any output, which may fail: the figures lack these months.
  for (const std::string& line : UnreadMonthLines(result.unreadMonths))
    host.ShowMessage(line, MessageKind::kExclamation);
  // Outputs name the type colour file as the user typed it.
  result.typeFileShown = request.typeFileArgument;

  if (request.outputs.empty()) {
    return WriteToStream(TerminalTableKind().formatter, result, streams.out, streams.err)
               ? kExitDone
               : kExitFileError;
  }
  int status = kExitDone;
  for (const ReportTarget& target : request.outputs) {
    if (WriteOutput(target, result, host, streams) != kExitDone) status = kExitFileError;
  }
  return status;
}

}  // namespace

// A failed allocation, in the run or in an output, ends the program with a
// message; the outputs finished before it are kept, and the one being written
// leaves no partial file.
int RunCommandLine(int argc, const char* const* argv, const CliStreams& streams) {
  try {
    return RunUnguarded(argc, argv, streams);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  streams.err << "tallyer-cli: " << Cp932ToUtf8(kOutOfMemoryMessage) << "\n" << std::flush;
  return kExitFileError;
}

}  // namespace tallyer::cli
