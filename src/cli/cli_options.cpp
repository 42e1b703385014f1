/*
 * Turns tallyer-cli's arguments into a CliRequest, using CLI11 to declare and parse the options
 * and then checking and combining the values by hand. ParseCommandLine first registers every
 * option, most paired through AddNegation with a "--no-…" twin that CLI11 refuses alongside it. It
 * then answers help and version, handles --holidays on its own, and checks the command line's own
 * values before any settings file is read. Next the settings file's TallySettings are copied into
 * the request and the command line's choices are laid over them field by field. Last come the
 * outputs and the checks that need the combined settings. Each refusal writes one message to `err`
 * and returns at once, so the request may be left partly filled.
 */
#include "cli/cli_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <ostream>
#include <tuple>
#include <vector>

#include "cli/cli_messages.h"
#include "data/cp932.h"
#include "data/path_text.h"
#include "report/text/color_text.h"
#include "report/workbook/workbook_sheets.h"
#include "run/date_args.h"
#include "run/default_period.h"
#include "run/output_name_fields.h"
#include "run/report_settings.h"
#include "run/size_checks.h"
#include "tally/capacity.h"
#include "tally/compared_period.h"
#include "tally/japanese_holidays.h"
#include "tally/named_periods.h"
#include "tally/period_unit_names.h"
#include "version.h"

namespace tallyer::cli {
namespace {

// Both the app name shown in help and the first word of the --version text.
constexpr const char* kProgram = "tallyer-cli";

// Printed at the top of the help, before the option list.
constexpr const char* kDescription =
    "Planwell 集計ツール (コマンドライン版)\n"
    "グループファイルのメンバーの予定時間を期間で集計し、表・CSV・HTML で出力します。\n"
    "Tallies the scheduled time of a group's members over a period and prints a\n"
    "table, or writes the same CSV/HTML reports as the desktop program.\n";

// Appended by Footer after the generated line about the output options, so only this part is fixed
// text.
constexpr const char* kFooterRest =
    "月ごとの予定ファイル (例: 営業部.group なら 営業部202501.sch) はグループファイルと\n"
    "同じフォルダから読みます。 Month files are read from beside the group file.\n"
    "\n"
    "終了コード / exit status: 0 完了 done, 1 ファイルのエラー file error,\n"
    "  2 指定の誤り usage error, refused options or report target.\n"
    "グループ・月・タイプのファイル (*.group, *.sch, *.type) には書き出しません。\n"
    "Reports never replace the scheduler's files or the files the run reads.\n"
    "\n"
    "例 / examples:\n"
    "  tallyer-cli --from 2025-01-01 --to 2025-12-31 data/営業部.group\n"
    "  tallyer-cli --mode 3 --type-file data/営業部.type --csv out.csv data/営業部.group\n"
    "  tallyer-cli --member tanaka --band 09:00-18:00 --html report.html data/営業部.group\n";

// Joins the options of the kinds that `wanted` takes: "--csv、--html".
template <typename Wanted>
std::string JoinedOptions(Wanted wanted, std::string_view comma, std::string_view lastComma) {
  // Collects the option names in OutputKinds() order, so every list built here follows that order.
  // Example: with three kinds wanted, comma ", " and lastComma " and " give "--a, --b and --c". A
  // single name gets no separator, and no wanted kind gives an empty string.
  std::vector<std::string> names;
  for (const OutputKind& kind : OutputKinds()) {
    if (wanted(kind)) names.push_back("--" + std::string(kind.option));
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The last name takes lastComma. With two names, i = 1 makes i + 1 == 2, so they are joined by
    // lastComma alone.
    if (i > 0) text += i + 1 == names.size() ? lastComma : comma;
    text += names[i];
  }
  return text;
}

// Built at run time because the option list comes from OutputKinds(). The Japanese and English
// sentences each list every output option, with different last separators.
std::string Footer() {
  const auto every = [](const OutputKind&) { return true; };
  return "\n" + JoinedOptions(every, ", ", ", ") +
         " のどれも指定しないと、結果を表にして端末に表示します。\n"
         "Without " +
         JoinedOptions(every, ", ", " and ") + " the result is printed as a table.\n" + kFooterRest;
}

// "today, yesterday, …"; `width` > 0 breaks the lines before that many characters.
std::string PeriodNames(std::size_t width = 0) {
  // Holds the character offset where the current output line starts, so the width test measures
  // only that line.
  std::string names;
  std::size_t lineStart = 0;
  for (const NamedPeriodName& entry : NamedPeriodNames()) {
    if (!names.empty()) {
      names += ",";
      // Tests whether the current line, plus a space and the next name, would reach `width`
      // (counted in bytes of the string). Example: width 10 with "today," already built (6 bytes)
      // and next name "yesterday" (9): 6 + 1 + 9 = 16 >= 10, so a newline is used instead of the
      // space.
      const bool full = width > 0 && names.size() - lineStart + 1 + entry.name.size() >= width;
      // The newline is about to sit at index names.size(), so the next line begins one past it.
      if (full) lineStart = names.size() + 1;
      names += full ? "\n" : " ";
    }
    names += entry.name;
  }
  return names;
}

// "YYYY-MM-DD" and nothing more, at 00:00.
std::optional<DateTime> ParseDayArgument(std::string_view text) {
  // Only the bare date is accepted here, so a date that carries a time, which ParseDateArgument
  // would otherwise take, is refused for --today.
  if (text.size() != 10) return std::nullopt;
  return ParseDateArgument(text);
}

// A year of four digits in the range of the holiday rules.
std::optional<int> ParseHolidaysYear(std::string_view text) {
  // Requiring exactly four ASCII digits first means std::stoi cannot throw and never sees a sign,
  // spaces or trailing text.
  if (text.size() != 4 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const int year = std::stoi(std::string(text));
  // Years outside kFirstHolidayYear..kLastHolidayYear are refused like malformed ones; the caller
  // turns nullopt into BadHolidaysYearMessage.
  if (year < kFirstHolidayYear || year > kLastHolidayYear) return std::nullopt;
  return year;
}

// The counterpart that turns an option of a settings file off; the two
// together are a usage error.
CLI::Option* AddNegation(CLI::App& app, CLI::Option* option, const std::string& name,
                         const std::string& help) {
  // The flag is only counted. Callers read negation->count() to reset the matching setting after
  // the settings file has been applied.
  CLI::Option* negation = app.add_flag(name, help);
  // CLI11 turns giving both into a ParseError, which ParseCommandLine reports as a usage error. So
  // at most one of each pair is counted later.
  negation->excludes(option);
  return negation;
}

// Reverse lookup of a period's display name, used only in the out-of-range message for a settings
// file's named period. Returns an empty string when the period has no entry.
std::string NamedPeriodText(NamedPeriod period) {
  for (const NamedPeriodName& entry : NamedPeriodNames()) {
    if (entry.period == period) return std::string(entry.name);
  }
  return {};
}

// Feeds the CLI::IsMember check on --by, so PeriodUnitNamed later only ever sees a listed name.
std::vector<std::string> UnitNames() {
  std::vector<std::string> names;
  for (const PeriodUnitName& unit : PeriodUnitNames()) names.emplace_back(unit.name);
  return names;
}

}  // namespace

// Linear search returning the first output whose kind uses `option`, or nullptr when none was
// requested.
const ReportTarget* CliRequest::Target(std::string_view option) const {
  for (const ReportTarget& target : outputs) {
    if (target.kind->option == option) return &target;
  }
  return nullptr;
}

// Returns kHelpShown after printing help or version to `out`, kUsageError after writing a message
// to `err`, and kFileError when the settings file cannot be read. It returns kProceed when
// `request` is ready, including the --holidays case, where only holidaysYear and possibly the
// calendar path are set.
ParseResult ParseCommandLine(int argc, const char* const* argv, const DateTime& now,
                             CliRequest& request, std::ostream& out, std::ostream& err) {
  CLI::App app(kDescription, kProgram);
  app.footer(Footer());
  // Sets the width of the column that holds the option names in the help layout.
  app.get_formatter()->column_width(26);
  app.set_help_flag("-h,--help", "この説明を表示して終了 / print this help and exit");
  app.set_version_flag("--version", std::string(kProgram) + " " + kProductVersion,
                       "版を表示して終了 / print the version and exit");

  std::string groupPath, fromText, toText, periodText, todayText, typeFile, bandText;
  std::string byText, holidaysText, calendarText, settingsText, capacityText;
  std::string compareText, compareFromText, compareToText;
  std::vector<std::string> contentTexts, excludeTexts, colourTexts, excludeColourTexts, typeNames,
      excludeTypeNames;
  // --mode is 1-based on the command line and stored 0-based in the settings below.
  int mode = 1;
  int format = 0;
  bool exact = false, ignoreCaseWidth = false, noOverlap = false, noTentative = false;
  bool entries = false, byCategory = false;

  // Not marked required in CLI11, because --settings may supply the group file. Its absence is
  // checked by hand after parsing. The empty type name hides the value label in the help.
  auto* groupOption = app.add_option("GROUP_FILE", groupPath,
                                     "グループファイル (*.group; --settings では省略可) /\n"
                                     "the group file (optional with --settings)")
                          ->type_name("");
  auto* settingsOption =
      app.add_option("--settings", settingsText,
                     "レポート設定ファイル (*.tallyer) を実行する; ほかの指定が優先 /\n"
                     "run a report settings file; options given here override it")
          ->type_name("FILE");
  auto* from = app.add_option("--from", fromText,
                              "期間の最初の日 / first day: YYYY-MM-DD[THH:MM[:SS]]\n"
                              "既定: 明日の1か月前の 00:00 / default: a month before tomorrow");
  from->type_name("DATE");
  auto* to = app.add_option("--to", toText,
                            "期間の最後の日 / last day (DATE の形は --from と同じ)\n"
                            "既定: 現在 / default: now");
  to->type_name("DATE");
  auto* period = app.add_option("--period", periodText,
                                "名前の期間 (--from/--to の代わり) / a named period instead\n"
                                "of --from/--to:\n" +
                                    PeriodNames(56) +
                                    "\n(週は月曜から、年度は4月から / weeks from Monday,\n"
                                    "fiscal years from April)");
  period->type_name("NAME");
  auto* today = app.add_option("--today", todayText,
                               "今日とみなす日 / the day --period, {today} and the\n"
                               "default period count from: YYYY-MM-DD");
  today->type_name("DATE");
  // Bound directly to request.memberArguments, so the keys stay in the request as typed (UTF-8)
  // for the caller.
  auto* member = app.add_option("--member", request.memberArguments,
                                "集計するメンバーのキー (繰り返し可、省略時は全員;\n"
                                "誤ったキーにはキーの一覧を表示) / member key to tally,\n"
                                "repeatable; default: everyone; a wrong key lists the keys")
                     ->type_name("KEY")
                     ->expected(1)
                     ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                     // One key each: the group file stays positional now that it may be left out.
                     ->allow_extra_args(false);
  auto* noMember = AddNegation(app, member, "--no-member", "全員を集計する / tally everyone");
  auto* modeOption = app.add_option("--mode", mode,
                                    "集計モード / tally mode (既定 default 1):\n"
                                    "1. 合計時間         total time per member\n"
                                    "2. 色別合計時間     per colour\n"
                                    "3. タイプ別合計時間 per type (--type-file が必要)\n"
                                    "4. 内容別合計時間   per content text")
                         ->type_name("N")
                         ->check(CLI::Range(1, 4).description(""));
  auto* typeFileOption = app.add_option("--type-file", typeFile,
                                        "タイプ別色情報ファイル (*.type) / type colour file\n"
                                        "(モード 3 と --type, --exclude-type / mode 3 and types)")
                             ->type_name("PATH");
  auto* noTypeFile = AddNegation(app, typeFileOption, "--no-type-file",
                                 "タイプ別色情報ファイルなし / no type file");
  auto* band = app.add_option("--band", bandText,
                              "この時間帯の部分だけを数える / count only this daily band,\n"
                              "例 e.g. 09:00-18:00")
                   ->type_name("HH:MM-HH:MM");
  auto* noBand = AddNegation(app, band, "--no-band", "時間帯で絞らない / no time band");
  // Each list option takes one value per use and may be repeated.
  const auto repeatable = [&](const std::string& name, std::vector<std::string>& values,
                              const std::string& help, const std::string& typeName) {
    return app.add_option(name, values, help)
        ->type_name(typeName)
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  };
  auto* content = repeatable("--content", contentTexts,
                             "内容にこの文字列を含む予定だけを数える (繰り返し可:\n"
                             "どれかを含む) / count only schedules whose content\n"
                             "contains TEXT (repeatable: any of them)",
                             "TEXT");
  auto* excludeOption = repeatable("--exclude-content", excludeTexts,
                                   "内容にこの文字列を含む予定を数えない (繰り返し可) /\n"
                                   "drop schedules whose content contains TEXT",
                                   "TEXT");
  auto* colourOption = repeatable("--colour", colourTexts,
                                  "この色の予定だけを数える (繰り返し可) / count only\n"
                                  "schedules of this colour, e.g. '#ff8080'",
                                  "COLOUR");
  auto* excludeColourOption = repeatable("--exclude-colour", excludeColourTexts,
                                         "この色の予定を数えない (繰り返し可) / drop schedules\n"
                                         "of this colour",
                                         "COLOUR");
  auto* typeOption = repeatable("--type", typeNames,
                                "このタイプの色の予定だけを数える (繰り返し可、\n"
                                "--type-file が必要) / count only schedules of this type",
                                "NAME");
  auto* excludeTypeOption = repeatable("--exclude-type", excludeTypeNames,
                                       "このタイプの色の予定を数えない (繰り返し可) /\n"
                                       "drop schedules of this type",
                                       "NAME");
  auto* noContent = AddNegation(app, content, "--no-content", "内容で絞らない / no content filter");
  auto* noExclude =
      AddNegation(app, excludeOption, "--no-exclude-content", "内容で除かない / drop no content");
  auto* noColour = AddNegation(app, colourOption, "--no-colour", "色で絞らない / every colour");
  auto* noExcludeColour =
      AddNegation(app, excludeColourOption, "--no-exclude-colour", "色で除かない / drop no colour");
  auto* noType = AddNegation(app, typeOption, "--no-type", "タイプで絞らない / every type");
  auto* noExcludeType =
      AddNegation(app, excludeTypeOption, "--no-exclude-type", "タイプで除かない / drop no type");
  auto* exactFlag =
      app.add_flag("--exact", exact, "内容が文字列と一致するかで比べる / content must equal TEXT");
  auto* noExact = AddNegation(app, exactFlag, "--no-exact", "含めば数える / content contains TEXT");
  auto* ignoreFlag = app.add_flag("--ignore-case-width", ignoreCaseWidth,
                                  "大文字/小文字・全角/半角を区別しない / ignore case and width");
  auto* noIgnore = AddNegation(app, ignoreFlag, "--no-ignore-case-width",
                               "大文字/小文字・全角/半角を区別する / match case and width");
  auto* noOverlapFlag = app.add_flag("--no-overlap", noOverlap,
                                     "重なった時間を二重に数えない (モード 1) /\n"
                                     "count overlapping time once (mode 1)");
  auto* overlap = AddNegation(app, noOverlapFlag, "--overlap",
                              "重なった時間もそれぞれ数える / count overlapping time each time");
  auto* noTentativeFlag = app.add_flag("--no-tentative", noTentative,
                                       "仮登録の予定を数えない / do not count tentative entries");
  auto* tentative =
      AddNegation(app, noTentativeFlag, "--tentative", "仮登録の予定も数える / count them");
  auto* formatOption = app.add_option("--format", format,
                                      "時間の表示形式 / duration form (既定 default 0):\n"
                                      "0 hh時間mm分, 1 hh:mm, 2 mm分, 3 mm")
                           ->type_name("N")
                           ->check(CLI::Range(0, 3).description(""));
  // The same predicates are reused after parsing, to name the options that can hold a breakdown
  // when one is asked for.
  const auto holdsBreakdown = [](const OutputKind& kind) { return kind.holdsBreakdown; };
  auto* by =
      app.add_option("--by", byText,
                     "期間を単位に分けても集計する (" + JoinedOptions(holdsBreakdown, "、", "、") +
                         " と表に) /\n"
                         "also split the figures by day, week (from Monday),\n"
                         "month, year or fiscal year (年度, April to March)")
          ->type_name("UNIT")
          ->check(CLI::IsMember(UnitNames()).description(""));
  auto* noBy = AddNegation(app, by, "--no-by", "期間で分けない / no breakdown");
  const auto holdsCategories = [](const OutputKind& kind) { return kind.holdsCategories; };
  auto* byCategoryFlag =
      app.add_flag("--by-category", byCategory,
                   "メンバー × 分類 (色・タイプ・内容) の表とチームの割合も出す\n"
                   "(モード 2～4; " +
                       JoinedOptions(holdsCategories, "、", "、") +
                       " と表に) /\n"
                       "also lay the figures out as members x categories, with\n"
                       "the team's shares (modes 2-4)");
  auto* noByCategory = AddNegation(app, byCategoryFlag, "--no-by-category",
                                   "分類別の表を出さない / no grid by category");
  const auto holdsEntries = [](const OutputKind& kind) { return kind.holdsEntries; };
  auto* entriesFlag =
      app.add_flag("--entries", entries,
                   "集計した予定の明細も書き出す (" + JoinedOptions(holdsEntries, "、", "、") +
                       " に) /\n"
                       "also list the counted schedules behind the figures");
  auto* noEntries =
      AddNegation(app, entriesFlag, "--no-entries", "明細を書き出さない / no entries");
  auto* compare = app.add_option("--compare", compareText,
                                 "別の期間とも比べる / also compare with another period:\n"
                                 "previous (前の期間), year (前年同期)");
  // The IsMember check means compareText can only be "previous" or "year" once parsing succeeds.
  compare->type_name("WHICH")->check(CLI::IsMember({"previous", "year"}).description(""));
  auto* compareFrom = app.add_option("--compare-from", compareFromText,
                                     "比べる期間の最初の日 / first day of the period to\n"
                                     "compare with (DATE の形は --from と同じ)");
  compareFrom->type_name("DATE");
  auto* compareTo =
      app.add_option("--compare-to", compareToText, "比べる期間の最後の日 / its last day");
  compareTo->type_name("DATE");
  auto* noCompare =
      AddNegation(app, compare, "--no-compare", "ほかの期間と比べない / no comparison");
  // --no-compare also refuses the explicit comparison dates, not just --compare.
  noCompare->excludes(compareFrom)->excludes(compareTo);
  auto* holidays = app.add_option("--holidays", holidaysText,
                                  "その年の休日を一覧にして終了 (グループファイル不要) /\n"
                                  "list the year's holidays (1948-2099) and exit");
  holidays->type_name("YEAR");
  auto* calendar = app.add_option("--calendar", calendarText,
                                  "会社カレンダー (休業日と +出勤日) / company calendar:\n"
                                  "closed days and +working days");
  calendar->type_name("PATH");
  auto* noCalendar =
      AddNegation(app, calendar, "--no-calendar", "会社カレンダーなし / no company calendar");
  auto* capacity = app.add_option("--capacity", capacityText,
                                  "1日の稼働時間 (稼働率を出す) / working time per working\n"
                                  "day, e.g. 8:00: adds utilisation (0:01-24:00)");
  capacity->type_name("H:MM");
  auto* noCapacity = AddNegation(app, capacity, "--no-capacity", "稼働率なし / no utilisation");
  // One option per output kind, in the list's order.
  const std::vector<OutputKind>& kinds = OutputKinds();
  // Sized in full before any option binds to an element. Growing the vector afterwards would
  // reallocate and leave CLI11 holding stale references.
  std::vector<std::string> targetTexts(kinds.size());
  std::vector<CLI::Option*> targetOptions;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    targetOptions.push_back(app.add_option("--" + std::string(kinds[i].option), targetTexts[i],
                                           std::string(kinds[i].help))
                                ->type_name("PATH"));
  }

  // Every refusal below goes through this lambda, so each writes one UsageMessage and maps to exit
  // status 2.
  auto usage = [&](const std::string& message) {
    err << UsageMessage(message);
    return ParseResult::kUsageError;
  };

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return ParseResult::kHelpShown;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return ParseResult::kHelpShown;
  } catch (const CLI::CallForVersion& e) {
    // what() carries the text given to set_version_flag: program name and kProductVersion.
    out << e.what() << "\n";
    return ParseResult::kHelpShown;
  } catch (const CLI::ParseError& e) {
    return usage(e.what());
  }

  // Checked before the --holidays branch so an empty calendar path is refused there too.
  if (calendar->count() > 0 && calendarText.empty()) return usage(EmptyPathMessage("--calendar"));
  if (holidays->count() > 0) {
    // Any other option, including GROUP_FILE, makes --holidays a usage error. Only --calendar may
    // accompany it.
    for (const CLI::Option* option : app.get_options()) {
      if (option != holidays && option != calendar && option->count() > 0)
        return usage(HolidaysAloneMessage());
    }
    request.holidaysYear = ParseHolidaysYear(holidaysText);
    if (!request.holidaysYear) return usage(BadHolidaysYearMessage(holidaysText));
    if (!calendarText.empty())
      request.settings.calendarPath = std::filesystem::u8path(calendarText);
    // Returns before the group file is required and before any date or output handling, leaving
    // the rest of the request untouched.
    return ParseResult::kProceed;
  }
  std::optional<int> capacityValue;
  if (capacity->count() > 0) {
    // Parsed up front so a malformed value is refused even when a settings file would later be
    // read. The value is applied at the end of the overrides.
    capacityValue = ParseCapacityText(capacityText);
    if (!capacityValue) return usage(BadCapacityMessage(capacityText));
  }
  // The command line's own values come first: a mistyped one is told
  // before the settings file is read.
  if (groupOption->count() == 0 && settingsOption->count() == 0)
    return usage(CLI::RequiredError("GROUP_FILE").what());
  // --today stands for the whole day: its start is "now".
  DateTime todayNow = now;
  // Shifts every later "now": the named period, the file's named or default period, and the output
  // name fields.
  if (today->count() > 0) {
    const auto day = ParseDayArgument(todayText);
    if (!day) return usage(BadDayMessage("--today", todayText));
    todayNow = *day;
  }
  std::optional<DayPeriod> namedDays;
  if (period->count() > 0) {
    // A named period replaces both ends, so either explicit end alongside it is refused.
    if (from->count() > 0 || to->count() > 0) return usage(PeriodWithDatesMessage());
    const auto named = NamedPeriodCalled(periodText);
    if (!named) return usage(BadPeriodMessage(periodText, PeriodNames()));
    // DaysOf yields nullopt when the named period cannot be formed from todayNow. That case is
    // refused here rather than during the run.
    namedDays = DaysOf(*named, todayNow);
    if (!namedDays) return usage(PeriodOutOfRangeMessage(periodText));
  }
  std::optional<DateTime> fromDate, toDate;
  if (from->count() > 0) {
    fromDate = ParseDateArgument(fromText);
    if (!fromDate) return usage(BadDateMessage("--from", fromText));
  }
  if (to->count() > 0) {
    toDate = ParseDateArgument(toText);
    if (!toDate) return usage(BadDateMessage("--to", toText));
  }
  // --compare picks the second period by rule, so explicit comparison dates alongside it are
  // refused.
  if (compare->count() > 0 && (compareFrom->count() > 0 || compareTo->count() > 0))
    return usage(CompareWithDatesMessage());
  std::optional<DateTime> compareFromDate, compareToDate;
  if (compareFrom->count() > 0) {
    compareFromDate = ParseDateArgument(compareFromText);
    if (!compareFromDate) return usage(BadDateMessage("--compare-from", compareFromText));
  }
  if (compareTo->count() > 0) {
    compareToDate = ParseDateArgument(compareToText);
    if (!compareToDate) return usage(BadDateMessage("--compare-to", compareToText));
  }
  std::optional<Band> bandValue;
  // Tested on the text, not the count, so --band with an empty value leaves the band untouched.
  if (!bandText.empty()) {
    bandValue = ParseBandArgument(bandText);
    if (!bandValue) return usage(BadBandMessage(bandText));
  }
  bool outputsGiven = false;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // Skips kinds not given. An option given with an empty value still counts, so the next line
    // can refuse it.
    if (targetTexts[i].empty() && targetOptions[i]->count() == 0) continue;
    if (targetTexts[i].empty()) return usage(EmptyPathMessage("--" + std::string(kinds[i].option)));
    outputsGiven = true;
  }

  // Then the settings file, whose options the command line's override.
  ReportSettings file;
  // Without a settings file the base settings tally everyone. The member options below can still
  // narrow that.
  file.settings.everyone = true;
  const std::filesystem::path settingsPath = std::filesystem::u8path(settingsText);
  if (settingsOption->count() > 0) {
    auto read = ReadReportSettings(settingsPath);
    if (const auto* error = std::get_if<SettingsFileError>(&read)) {
      err << "tallyer-cli: " << error->message << "\n";
      // The settings reader decides the exit status: 1 when the file itself failed, 2 when its
      // content is refused.
      return error->fileError ? ParseResult::kFileError : ParseResult::kUsageError;
    }
    file = std::move(std::get<ReportSettings>(read));
    request.settingsPath = settingsPath;
  }
  TallySettings& s = request.settings;
  // From here the file's settings are the base and each command-line option overrides only the
  // fields it names.
  s = file.settings;
  if (groupOption->count() > 0) s.groupPath = std::filesystem::u8path(groupPath);
  // A group path still equal to kHintPath, whether inherited from the file or not, counts as no
  // group file.
  if (s.groupPath == kHintPath) return usage(CLI::RequiredError("GROUP_FILE").what());
  if (namedDays) {
    s.firstDate = namedDays->first;
    s.lastDate = namedDays->last;
  } else if (!fromDate || !toDate) {
    if (file.period == ReportSettings::Period::kNamed) {
      // One end typed here cannot be paired with the file's named period, because the other end
      // would come from a different rule.
      if (fromDate || toDate) return usage(EndAgainstPresetMessage(PathText(settingsPath)));
      const auto days = DaysOf(file.named, todayNow);
      if (!days) return usage(PeriodOutOfRangeMessage(NamedPeriodText(file.named)));
      s.firstDate = days->first;
      s.lastDate = days->last;
    } else if (file.period == ReportSettings::Period::kDefault) {
      // Example: with no --from, --to or file dates, the period runs from
      // DefaultFirstDate(todayNow) to todayNow itself. A lone --to then replaces only the last
      // date.
      s.firstDate = DefaultFirstDate(todayNow);
      s.lastDate = todayNow;
    }
  }
  if (fromDate) s.firstDate = *fromDate;
  if (toDate) s.lastDate = *toDate;
  if (modeOption->count() > 0) s.mode = mode - 1;
  // typeFileArgument records the type file as the user or file gave it. It stays empty when the
  // file's path is the kHintPath placeholder.
  if (s.typeFilePath != kHintPath) request.typeFileArgument = s.typeFilePath;
  if (typeFileOption->count() > 0) {
    request.typeFileArgument = std::filesystem::u8path(typeFile);
    // Only a non-empty path is made absolute into the settings. An empty --type-file leaves
    // typeFileArgument empty, which the type check below may refuse.
    if (!typeFile.empty())
      s.typeFilePath = std::filesystem::absolute(std::filesystem::u8path(typeFile));
  }
  if (noTypeFile->count() > 0) {
    request.typeFileArgument.clear();
    // Clearing both resets the settings path to kHintPath, so HasTypeOptions with any type filter
    // is then refused.
    s.typeFilePath = kHintPath;
  }
  if (bandValue) {
    s.bandOnly = true;
    s.bandStart = bandValue->start;
    s.bandEnd = bandValue->end;
  }
  if (noBand->count() > 0) s.bandOnly = false;
  // The first text goes to contentText and the rest to moreContentTexts, each converted from UTF-8
  // to CP932 as the settings hold them.
  if (content->count() > 0) {
    s.contentOnly = true;
    s.contentText = Utf8ToCp932(contentTexts.front());
    s.moreContentTexts.clear();
    for (std::size_t i = 1; i < contentTexts.size(); ++i)
      s.moreContentTexts.push_back(Utf8ToCp932(contentTexts[i]));
  }
  if (noContent->count() > 0) {
    s.contentOnly = false;
    s.contentText.clear();
    s.moreContentTexts.clear();
  }
  // A list given here replaces the file's.
  if (excludeOption->count() > 0 || noExclude->count() > 0) {
    s.excludeContentTexts.clear();
    for (const std::string& text : excludeTexts) s.excludeContentTexts.push_back(Utf8ToCp932(text));
  }
  // One loop serves --colour and --exclude-colour. A given list or its negation replaces the
  // file's list. Each text must parse as a colour, and a colour that repeats after parsing is kept
  // once, at its first position.
  for (auto [given, off, texts, colours, option] :
       {std::tuple{colourOption, noColour, &colourTexts, &s.onlyColours, "--colour"},
        std::tuple{excludeColourOption, noExcludeColour, &excludeColourTexts, &s.excludeColours,
                   "--exclude-colour"}}) {
    if (given->count() == 0 && off->count() == 0) continue;
    colours->clear();
    for (const std::string& text : *texts) {
      const auto colour = ParseHashColour(text);
      if (!colour) return usage(BadColourMessage(option, text));
      if (std::find(colours->begin(), colours->end(), *colour) == colours->end())
        colours->push_back(*colour);
    }
  }
  for (auto [given, off, names, types, option] :
       {std::tuple{typeOption, noType, &typeNames, &s.onlyTypes, "--type"},
        std::tuple{excludeTypeOption, noExcludeType, &excludeTypeNames, &s.excludeTypes,
                   "--exclude-type"}}) {
    // Neither the option nor its negation given: the file's list stays as it was.
    if (given->count() == 0 && off->count() == 0) continue;
    types->clear();
    for (const std::string& name : *names) {
      if (name.empty()) return usage(EmptyTypeMessage(option));
      const std::string cp932 = Utf8ToCp932(name);
      // Duplicates are judged on the CP932 bytes, so two spellings that convert to the same bytes
      // keep one entry.
      if (std::find(types->begin(), types->end(), cp932) == types->end()) types->push_back(cp932);
    }
  }
  // A switch given either way wins over the file.
  const auto setSwitch = [](bool& field, const CLI::Option* on, const CLI::Option* off) {
    if (on->count() > 0) field = true;
    if (off->count() > 0) field = false;
  };
  setSwitch(s.exactMatch, exactFlag, noExact);
  setSwitch(s.ignoreCaseWidth, ignoreFlag, noIgnore);
  setSwitch(s.noOverlap, noOverlapFlag, overlap);
  setSwitch(s.noTentative, noTentativeFlag, tentative);
  setSwitch(s.entries, entriesFlag, noEntries);
  setSwitch(s.byCategory, byCategoryFlag, noByCategory);
  if (formatOption->count() > 0) s.durationFormat = format;
  if (member->count() > 0 || noMember->count() > 0) {
    // --no-member leaves memberArguments empty, which turns everyone back on. Keys given switch it
    // off and become the selection.
    s.everyone = request.memberArguments.empty();
    s.selectedKeys.clear();
    for (const auto& key : request.memberArguments) s.selectedKeys.push_back(Utf8ToCp932(key));
  }
  // The IsMember check during parsing ensures byText, when set, names a listed unit.
  if (!byText.empty()) s.breakdownUnit = PeriodUnitNamed(byText);
  if (noBy->count() > 0) s.breakdownUnit.reset();
  if (!calendarText.empty()) s.calendarPath = std::filesystem::u8path(calendarText);
  if (noCalendar->count() > 0) s.calendarPath.clear();
  if (capacityValue) s.capacityMinutes = *capacityValue;
  // Zero stands for no capacity, which the calendar check below relies on.
  if (noCapacity->count() > 0) s.capacityMinutes = 0;
  // Checked on the combined settings: the file may give either.
  if (!s.calendarPath.empty() && s.capacityMinutes == 0)
    return usage(CalendarNeedsCapacityMessage());
  // The second period: a date given here replaces the file's date at that end.
  if (compare->count() > 0) {
    // --compare replaces any comparison from the file, including one with its own dates.
    s.compare =
        CompareRequest{.kind = compareText == "year" ? CompareKind::kYear : CompareKind::kPrevious};
  } else if (compareFromDate || compareToDate) {
    // Example: the file compares with dates A..B and only --compare-to C is given, so the
    // comparison becomes A..C. Without file dates, both ends must be typed.
    const bool fileDates = s.compare && s.compare->kind == CompareKind::kDates;
    if (!fileDates && (!compareFromDate || !compareToDate)) return usage(CompareDatesPairMessage());
    CompareRequest dates = fileDates ? *s.compare : CompareRequest{.kind = CompareKind::kDates};
    if (compareFromDate) dates.from = *compareFromDate;
    if (compareToDate) dates.to = *compareToDate;
    s.compare = dates;
  }
  if (noCompare->count() > 0) s.compare.reset();
  // Only explicit comparison dates can be backwards. The rule-based kinds are checked below.
  if (s.compare && s.compare->kind == CompareKind::kDates &&
      s.compare->from.IsLaterThan(s.compare->to))
    return usage(CompareBackwardsMessage());
  // A period that is itself reversed is refused by the run, as without a comparison.
  if (s.compare && !s.firstDate.IsLaterThan(s.lastDate) &&
      !ComparedPeriodOf(*s.compare, s.firstDate, s.lastDate))
    return usage(CompareOutOfRangeMessage());
  // Every content contains the empty text: only an exact match can drop by it.
  for (const std::string& text : s.excludeContentTexts) {
    // An empty exclusion text is allowed only with exactMatch, where it can still drop content
    // that is itself empty.
    if (text.empty() && !s.exactMatch) return usage(EmptyExcludeMessage());
  }
  // Type filters or type mode need a type file from either source.
  if (HasTypeOptions(s) && request.typeFileArgument.empty()) return usage(TypeNeedsFileMessage());

  // The values an output's name fields can be filled from, fixed now that the group, the period
  // and todayNow are settled.
  const NameFieldValues fieldValues{s.groupPath, s.firstDate, s.lastDate, todayNow};
  // Outputs given here replace the file's.
  for (std::size_t i = 0; i < kinds.size() && outputsGiven; ++i) {
    if (targetTexts[i].empty()) continue;
    const std::string option = "--" + std::string(kinds[i].option);
    // "-" means standard output. Its name is not filled, and whether the kind may go there is
    // checked next.
    ReportTarget target{&kinds[i], {}, targetTexts[i] == "-"};
    if (!target.toStdout) {
      // Command-line paths are left as filled, so a relative one stays relative to the working
      // folder.
      const FilledName name = FillNameFields(std::filesystem::u8path(targetTexts[i]), fieldValues);
      if (name.error) return usage(NameFieldMessage(option, targetTexts[i], *name.error));
      target.path = name.path;
    }
    if (target.toStdout && !kinds[i].toStdout) return usage(NotToStdoutMessage(option));
    request.outputs.push_back(std::move(target));
  }
  // File outputs are gathered kind by kind in OutputKinds() order, whatever their order in the
  // file. A kind listed twice in the file yields two targets.
  for (std::size_t i = 0; i < kinds.size() && !outputsGiven; ++i) {
    for (const SettingsOutput& output : file.outputs) {
      if (output.kind != &kinds[i]) continue;
      // Messages about file outputs name the settings file and its "outputs" entry instead of an
      // option.
      const std::string where = PathText(settingsPath) + " \"outputs\"";
      const std::string text = PathText(output.target);
      ReportTarget target{output.kind, {}, text == "-"};
      if (!target.toStdout) {
        const FilledName name = FillNameFields(output.target, fieldValues);
        if (name.error) return usage(NameFieldMessage(where, text, *name.error));
        // Unlike command-line paths, the file's relative paths are resolved against the settings
        // file's folder.
        target.path = ResolveAgainst(file.folder, name.path);
      }
      if (target.toStdout && !output.kind->toStdout) return usage(NotToStdoutMessage(where));
      request.outputs.push_back(std::move(target));
    }
  }
  // Standard output takes one output: "--csv - と --html - は同時に…".
  std::string toStdout;
  int count = 0;
  for (const ReportTarget& target : request.outputs) {
    if (!target.toStdout) continue;
    // Builds the message text. Example: --csv - and --html - give "--csv - と --html -".
    if (count++ > 0) toStdout += " と ";
    toStdout += "--" + std::string(target.kind->option) + " -";
  }
  if (count > 1) return usage(OneStdoutMessage(toStdout));
  const auto listsEntries = [](const ReportTarget& target) { return target.kind->listsEntries; };
  // An output that lists entries turns entries on even if the file or command line left it off.
  if (std::any_of(request.outputs.begin(), request.outputs.end(), listsEntries)) s.entries = true;
  // With no outputs at all, none_of is true, so --entries alone is refused: the terminal table is
  // not counted as a place for entries.
  if (s.entries &&
      std::none_of(request.outputs.begin(), request.outputs.end(),
                   [&](const ReportTarget& target) { return holdsEntries(*target.kind); })) {
    return usage(EntriesNeedMessage(JoinedOptions(holdsEntries, "、", "、"),
                                    JoinedOptions(holdsEntries, ", ", " or ")));
  }
  if (s.breakdownUnit) {
    // An empty output list is accepted here, unlike for entries, because the terminal table shows
    // the breakdown.
    if (!request.outputs.empty() &&
        std::none_of(request.outputs.begin(), request.outputs.end(),
                     [&](const ReportTarget& target) { return holdsBreakdown(*target.kind); })) {
      return usage(BreakdownNeedsMessage(JoinedOptions(holdsBreakdown, "、", "、"),
                                         JoinedOptions(holdsBreakdown, ", ", ", ")));
    }
    // Checked before anything is read: a mistyped year must not cost a run.
    if (const auto refusal = UnitRefusal(s)) return usage(Cp932ToUtf8(*refusal));
  }
  if (s.byCategory) {
    // The grid by category needs categories, which the total mode does not produce.
    if (s.mode == kModeTotal) return usage(CategoriesInTotalModeMessage());
    if (!request.outputs.empty() &&
        std::none_of(request.outputs.begin(), request.outputs.end(),
                     [&](const ReportTarget& target) { return holdsCategories(*target.kind); })) {
      return usage(CategoriesNeedMessage(JoinedOptions(holdsCategories, "、", "、"),
                                         JoinedOptions(holdsCategories, ", ", ", ")));
    }
  }
  // Every check passed: request.settings and request.outputs now hold the combined file and
  // command-line choices.
  return ParseResult::kProceed;
}

}  // namespace tallyer::cli
