#include "cli/cli_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <ostream>
#include <vector>

#include "cli/cli_messages.h"
#include "cli/date_args.h"
#include "data/cp932.h"
#include "report/workbook/workbook_sheets.h"
#include "run/default_period.h"
#include "run/output_name_fields.h"
#include "tally/japanese_holidays.h"
#include "tally/named_periods.h"
#include "tally/period_breakdown.h"
#include "tally/period_unit_names.h"
#include "version.h"

namespace tallyer::cli {
namespace {

constexpr const char* kProgram = "tallyer-cli";

constexpr const char* kDescription =
    "Planwell 集計ツール (コマンドライン版)\n"
    "グループファイルのメンバーの予定時間を期間で集計し、表・CSV・HTML で出力します。\n"
    "Tallies the scheduled time of a group's members over a period and prints a\n"
    "table, or writes the same CSV/HTML reports as the desktop program.\n";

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
  std::vector<std::string> names;
  for (const OutputKind& kind : OutputKinds()) {
    if (wanted(kind)) names.push_back("--" + std::string(kind.option));
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? lastComma : comma;
    text += names[i];
  }
  return text;
}

std::string Footer() {
  const auto every = [](const OutputKind&) { return true; };
  return "\n" + JoinedOptions(every, ", ", ", ") +
         " のどれも指定しないと、結果を表にして端末に表示します。\n"
         "Without " +
         JoinedOptions(every, ", ", " and ") + " the result is printed as a table.\n" + kFooterRest;
}

// "today, yesterday, …"; `width` > 0 breaks the lines before that many characters.
std::string PeriodNames(std::size_t width = 0) {
  std::string names;
  std::size_t lineStart = 0;
  for (const NamedPeriodName& entry : NamedPeriodNames()) {
    if (!names.empty()) {
      names += ",";
      const bool full = width > 0 && names.size() - lineStart + 1 + entry.name.size() >= width;
      if (full) lineStart = names.size() + 1;
      names += full ? "\n" : " ";
    }
    names += entry.name;
  }
  return names;
}

// "YYYY-MM-DD" and nothing more, at 00:00.
std::optional<DateTime> ParseDayArgument(std::string_view text) {
  if (text.size() != 10) return std::nullopt;
  return ParseDateArgument(text);
}

// A year of four digits in the range of the holiday rules.
std::optional<int> ParseHolidaysYear(std::string_view text) {
  if (text.size() != 4 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const int year = std::stoi(std::string(text));
  if (year < kFirstHolidayYear || year > kLastHolidayYear) return std::nullopt;
  return year;
}

std::vector<std::string> UnitNames() {
  std::vector<std::string> names;
  for (const PeriodUnitName& unit : PeriodUnitNames()) names.emplace_back(unit.name);
  return names;
}

}  // namespace

const ReportTarget* CliRequest::Target(std::string_view option) const {
  for (const ReportTarget& target : outputs) {
    if (target.kind->option == option) return &target;
  }
  return nullptr;
}

ParseResult ParseCommandLine(int argc, const char* const* argv, const DateTime& now,
                             CliRequest& request, std::ostream& out, std::ostream& err) {
  CLI::App app(kDescription, kProgram);
  app.footer(Footer());
  app.get_formatter()->column_width(26);
  app.set_help_flag("-h,--help", "この説明を表示して終了 / print this help and exit");
  app.set_version_flag("--version", std::string(kProgram) + " " + kProductVersion,
                       "版を表示して終了 / print the version and exit");

  std::string groupPath, fromText, toText, periodText, todayText, typeFile, bandText;
  std::string contentText, byText, holidaysText, calendarText;
  int mode = 1;
  int format = 0;
  bool exact = false, ignoreCaseWidth = false, noOverlap = false, noTentative = false;
  bool entries = false, byCategory = false;

  // --holidays needs no group file; the parse is otherwise the same.
  const bool holidaysAsked = std::any_of(argv + std::min(argc, 1), argv + argc, [](const char* a) {
    const std::string_view arg = a;
    return arg == "--holidays" || arg.starts_with("--holidays=");
  });
  app.add_option("GROUP_FILE", groupPath, "グループファイル (*.group) / the group file")
      ->type_name("")
      ->required(!holidaysAsked);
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
  app.add_option("--member", request.memberArguments,
                 "集計するメンバーのキー (繰り返し可、省略時は全員;\n"
                 "誤ったキーにはキーの一覧を表示) / member key to tally,\n"
                 "repeatable; default: everyone; a wrong key lists the keys")
      ->type_name("KEY")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_option("--mode", mode,
                 "集計モード / tally mode (既定 default 1):\n"
                 "1. 合計時間         total time per member\n"
                 "2. 色別合計時間     per colour\n"
                 "3. タイプ別合計時間 per type (--type-file が必要)\n"
                 "4. 内容別合計時間   per content text")
      ->type_name("N")
      ->check(CLI::Range(1, 4).description(""));
  app.add_option("--type-file", typeFile,
                 "タイプ別色情報ファイル (*.type) / type colour file (mode 3)")
      ->type_name("PATH");
  app.add_option("--band", bandText,
                 "この時間帯の部分だけを数える / count only this daily band,\n"
                 "例 e.g. 09:00-18:00")
      ->type_name("HH:MM-HH:MM");
  auto* content = app.add_option("--content", contentText,
                                 "内容にこの文字列を含む予定だけを数える /\n"
                                 "count only schedules whose content contains TEXT");
  content->type_name("TEXT");
  app.add_flag("--exact", exact,
               "内容が --content の文字列と一致する予定だけ / content must equal TEXT");
  app.add_flag("--ignore-case-width", ignoreCaseWidth,
               "大文字/小文字・全角/半角を区別しない / ignore case and width");
  app.add_flag("--no-overlap", noOverlap,
               "重なった時間を二重に数えない (モード 1) /\n"
               "count overlapping time once (mode 1)");
  app.add_flag("--no-tentative", noTentative,
               "仮登録の予定を数えない / do not count tentative entries");
  app.add_option("--format", format,
                 "時間の表示形式 / duration form (既定 default 0):\n"
                 "0 hh時間mm分, 1 hh:mm, 2 mm分, 3 mm")
      ->type_name("N")
      ->check(CLI::Range(0, 3).description(""));
  const auto holdsBreakdown = [](const OutputKind& kind) { return kind.holdsBreakdown; };
  app.add_option("--by", byText,
                 "期間を単位に分けても集計する (" + JoinedOptions(holdsBreakdown, "、", "、") +
                     " と表に) /\n"
                     "also split the figures by day, week (from Monday),\n"
                     "month, year or fiscal year (年度, April to March)")
      ->type_name("UNIT")
      ->check(CLI::IsMember(UnitNames()).description(""));
  const auto holdsCategories = [](const OutputKind& kind) { return kind.holdsCategories; };
  app.add_flag("--by-category", byCategory,
               "メンバー × 分類 (色・タイプ・内容) の表とチームの割合も出す\n"
               "(モード 2～4; " +
                   JoinedOptions(holdsCategories, "、", "、") +
                   " と表に) /\n"
                   "also lay the figures out as members x categories, with\n"
                   "the team's shares (modes 2-4)");
  const auto holdsEntries = [](const OutputKind& kind) { return kind.holdsEntries; };
  app.add_flag("--entries", entries,
               "集計した予定の明細も書き出す (" + JoinedOptions(holdsEntries, "、", "、") +
                   " に) /\n"
                   "also list the counted schedules behind the figures");
  auto* holidays = app.add_option("--holidays", holidaysText,
                                  "その年の休日を一覧にして終了 (グループファイル不要) /\n"
                                  "list the year's holidays (1948-2099) and exit");
  holidays->type_name("YEAR");
  auto* calendar = app.add_option("--calendar", calendarText,
                                  "会社カレンダー (休業日と +出勤日) / company calendar:\n"
                                  "closed days and +working days");
  calendar->type_name("PATH");
  // One option per output kind, in the list's order.
  const std::vector<OutputKind>& kinds = OutputKinds();
  std::vector<std::string> targetTexts(kinds.size());
  std::vector<CLI::Option*> targetOptions;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    targetOptions.push_back(app.add_option("--" + std::string(kinds[i].option), targetTexts[i],
                                           std::string(kinds[i].help))
                                ->type_name("PATH"));
  }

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
    out << e.what() << "\n";
    return ParseResult::kHelpShown;
  } catch (const CLI::ParseError& e) {
    return usage(e.what());
  }

  TallySettings& s = request.settings;
  if (calendar->count() > 0) {
    if (calendarText.empty()) return usage(EmptyPathMessage("--calendar"));
    s.calendarPath = std::filesystem::u8path(calendarText);
  }
  if (holidays->count() > 0) {
    for (const CLI::Option* option : app.get_options()) {
      if (option != holidays && option != calendar && option->count() > 0)
        return usage(HolidaysAloneMessage());
    }
    request.holidaysYear = ParseHolidaysYear(holidaysText);
    if (!request.holidaysYear) return usage(BadHolidaysYearMessage(holidaysText));
    return ParseResult::kProceed;
  }
  if (groupPath.empty()) return usage(CLI::RequiredError("GROUP_FILE").what());
  s.groupPath = std::filesystem::u8path(groupPath);
  // --today stands for the whole day: its start is "now".
  DateTime todayNow = now;
  if (today->count() > 0) {
    const auto day = ParseDayArgument(todayText);
    if (!day) return usage(BadDayMessage("--today", todayText));
    todayNow = *day;
  }
  s.firstDate = DefaultFirstDate(todayNow);
  s.lastDate = todayNow;
  if (period->count() > 0) {
    if (from->count() > 0 || to->count() > 0) return usage(PeriodWithDatesMessage());
    const auto named = NamedPeriodCalled(periodText);
    if (!named) return usage(BadPeriodMessage(periodText, PeriodNames()));
    const auto days = DaysOf(*named, todayNow);
    if (!days) return usage(PeriodOutOfRangeMessage(periodText));
    s.firstDate = days->first;
    s.lastDate = days->last;
  }
  if (from->count() > 0) {
    const auto date = ParseDateArgument(fromText);
    if (!date) return usage(BadDateMessage("--from", fromText));
    s.firstDate = *date;
  }
  if (to->count() > 0) {
    const auto date = ParseDateArgument(toText);
    if (!date) return usage(BadDateMessage("--to", toText));
    s.lastDate = *date;
  }
  s.mode = mode - 1;
  request.typeFileArgument = std::filesystem::u8path(typeFile);
  if (!typeFile.empty())
    s.typeFilePath = std::filesystem::absolute(std::filesystem::u8path(typeFile));
  if (!bandText.empty()) {
    const auto band = ParseBandArgument(bandText);
    if (!band) return usage(BadBandMessage(bandText));
    s.bandOnly = true;
    s.bandStart = band->start;
    s.bandEnd = band->end;
  }
  if (content->count() > 0) {
    s.contentOnly = true;
    s.contentText = Utf8ToCp932(contentText);
  }
  s.exactMatch = exact;
  s.ignoreCaseWidth = ignoreCaseWidth;
  s.noOverlap = noOverlap;
  s.noTentative = noTentative;
  s.durationFormat = format;
  s.everyone = request.memberArguments.empty();
  s.selectedKeys.clear();
  for (const auto& key : request.memberArguments) s.selectedKeys.push_back(Utf8ToCp932(key));

  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (targetTexts[i].empty() && targetOptions[i]->count() == 0) continue;
    const std::string option = "--" + std::string(kinds[i].option);
    if (targetTexts[i].empty()) return usage(EmptyPathMessage(option));
    ReportTarget target{&kinds[i], {}, targetTexts[i] == "-"};
    if (!target.toStdout) {
      const FilledName name = FillNameFields(std::filesystem::u8path(targetTexts[i]),
                                             {s.groupPath, s.firstDate, s.lastDate, todayNow});
      if (name.error) return usage(NameFieldMessage(option, targetTexts[i], *name.error));
      target.path = name.path;
    }
    if (target.toStdout && !kinds[i].toStdout) return usage(NotToStdoutMessage(option));
    request.outputs.push_back(std::move(target));
  }
  // Standard output takes one output: "--csv - と --html - は同時に…".
  std::string toStdout;
  int count = 0;
  for (const ReportTarget& target : request.outputs) {
    if (!target.toStdout) continue;
    if (count++ > 0) toStdout += " と ";
    toStdout += "--" + std::string(target.kind->option) + " -";
  }
  if (count > 1) return usage(OneStdoutMessage(toStdout));
  const auto listsEntries = [](const ReportTarget& target) { return target.kind->listsEntries; };
  s.entries = entries || std::any_of(request.outputs.begin(), request.outputs.end(), listsEntries);
  if (s.entries &&
      std::none_of(request.outputs.begin(), request.outputs.end(),
                   [&](const ReportTarget& target) { return holdsEntries(*target.kind); })) {
    return usage(EntriesNeedMessage(JoinedOptions(holdsEntries, "、", "、"),
                                    JoinedOptions(holdsEntries, ", ", " or ")));
  }
  if (!byText.empty()) {
    if (!request.outputs.empty() &&
        std::none_of(request.outputs.begin(), request.outputs.end(),
                     [&](const ReportTarget& target) { return holdsBreakdown(*target.kind); })) {
      return usage(BreakdownNeedsMessage(JoinedOptions(holdsBreakdown, "、", "、"),
                                         JoinedOptions(holdsBreakdown, ", ", ", ")));
    }
    s.breakdownUnit = PeriodUnitNamed(byText);
    // Sheet 期間別 gives each unit a column of its own.
    if (request.Target("xlsx") && s.breakdownUnit) {
      const std::size_t units = PeriodUnitCount(*s.breakdownUnit, s.firstDate, s.lastDate);
      if (units > kMaxPeriodUnits)
        return usage(TooManyUnitsMessage(byText, units, kMaxPeriodUnits));
    }
  }
  if (byCategory) {
    if (s.mode == kModeTotal) return usage(CategoriesInTotalModeMessage());
    if (!request.outputs.empty() &&
        std::none_of(request.outputs.begin(), request.outputs.end(),
                     [&](const ReportTarget& target) { return holdsCategories(*target.kind); })) {
      return usage(CategoriesNeedMessage(JoinedOptions(holdsCategories, "、", "、"),
                                         JoinedOptions(holdsCategories, ", ", ", ")));
    }
    s.byCategory = true;
  }
  return ParseResult::kProceed;
}

}  // namespace tallyer::cli
