#pragma once

#include <string>
#include <string_view>

#include "data/company_calendar.h"
#include "run/output_name_fields.h"

namespace tallyer::cli {

// What tallyer-cli itself tells the user, in UTF-8, Japanese with an English
// gloss. The run's own messages come from the core (run_messages.h).

// A usage error and the hint to --help, each line ending in LF.
std::string UsageMessage(std::string_view message);

std::string BadDateMessage(std::string_view option, std::string_view text);
std::string BadDayMessage(std::string_view option, std::string_view text);
std::string BadBandMessage(std::string_view text);
std::string PeriodWithDatesMessage();
// `names`: the valid names, joined.
std::string BadPeriodMessage(std::string_view text, std::string_view names);
std::string PeriodOutOfRangeMessage(std::string_view text);
// --from or --to alone against the named period of the settings file `file`.
std::string EndAgainstPresetMessage(std::string_view file);
// `path`: the option's value as given.
std::string NameFieldMessage(std::string_view option, std::string_view path,
                             const NameFieldError& error);
std::string EmptyPathMessage(std::string_view option);
std::string NotToStdoutMessage(std::string_view option);
// `options`: "--csv - と --html -".
std::string OneStdoutMessage(std::string_view options);
// `japanese`/`english`: the options that hold a breakdown, joined.
std::string BreakdownNeedsMessage(std::string_view japanese, std::string_view english);
// `japanese`/`english`: the options that hold the grid by category, joined.
std::string CategoriesNeedMessage(std::string_view japanese, std::string_view english);
std::string CategoriesInTotalModeMessage();
// --entries without an output that lists them.
std::string EntriesNeedMessage(std::string_view japanese, std::string_view english);
std::string EmptyExcludeMessage();
std::string BadColourMessage(std::string_view option, std::string_view text);
std::string EmptyTypeMessage(std::string_view option);
std::string TypeNeedsFileMessage();
std::string BadHolidaysYearMessage(std::string_view text);
std::string CompareWithDatesMessage();
std::string CompareDatesPairMessage();
std::string CompareBackwardsMessage();
std::string CompareOutOfRangeMessage();
std::string HolidaysAloneMessage();
std::string BadCapacityMessage(std::string_view text);
std::string CalendarNeedsCapacityMessage();

// After "tallyer-cli: ", each ending in LF.
std::string StdoutFailedMessage();
std::string UnknownMemberMessage(std::string_view key, std::string_view validKeys);
std::string TypeFileUnreadableMessage(std::string_view path);
// `message`: the run's own words (UTF-8); `validNames`: the file's type
// names, one a line, for an unknown name (else empty).
std::string TypeNameMessage(std::string_view message, std::string_view validNames);
// An unreadable company calendar, or its first bad line.
std::string CalendarErrorMessage(std::string_view path, const CompanyCalendarError& error);

}  // namespace tallyer::cli
