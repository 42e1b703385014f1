/*
 * Builds the one table of output kinds that both programs read, and finds a kind by its option.
 * The formatters are function-local statics built once, and each OutputKind holds a reference to
 * one, so the entries and their formatters last for the whole program. FindOutputKind returns
 * pointers into that same vector. The terminal table's kind is kept outside the vector, so it has
 * no option and no lookup returns it.
 */
#include "report/formats/output_kinds.h"

#include "report/formats/classic_csv.h"
#include "report/formats/classic_html.h"
#include "report/formats/entries_csv.h"
#include "report/formats/json_report.h"
#include "report/formats/summary_page_formatter.h"
#include "report/formats/terminal_table.h"
#include "report/formats/workbook_formatter.h"

namespace tallyer {

const std::vector<OutputKind>& OutputKinds() {
  // These formatters are constructed before `kinds` and so destroyed after it, so no entry's
  // `formatter` reference outlives its object.
  static const ClassicCsvFormatter kCsv;
  static const ClassicHtmlFormatter kHtml;
  static const JsonFormatter kJson;
  static const WorkbookFormatter kWorkbook;
  static const SummaryPageFormatter kSummary;
  static const EntriesCsvFormatter kEntries;
  // Designated initialisers leave every field not named at its OutputKind default; the JSON entry,
  // for example, keeps toStdout, holdsBreakdown and holdsCategories true. `formatter` has no
  // default, so every entry must name it.
  static const std::vector<OutputKind> kinds = {
      {.option = "csv",
       .help = "CSV の結果を書き出す (- は標準出力) / write the CSV report (- = stdout)",
       .extension = "csv",
       .filter = "コンマ区切りファイル (*.csv)",
       .menuText = "CSV (従来形式)(&C)...",
       .menuName = "exportCsvAction",
       // The classic reports have no place for a breakdown.
       .holdsBreakdown = false,
       .holdsCategories = false,
       .classic = true,
       .announced = true,
       .formatter = kCsv},
      {.option = "html",
       .help = "HTML の結果を書き出す (- は標準出力) / write the HTML report (- = stdout)",
       .extension = "html",
       .filter = "HTML ファイル (*.html)",
       .holdsBreakdown = false,
       .holdsCategories = false,
       .classic = true,
       .formatter = kHtml},
      {.option = "json",
       .help = "結果を JSON (UTF-8) で書き出す (- は標準出力) /\n"
               "write the result as JSON (- = stdout)",
       .extension = "json",
       .filter = "JSON ファイル (*.json)",
       .menuText = "JSON(&J)...",
       .menuName = "exportJsonAction",
       .holdsEntries = true,
       .formatter = kJson},
      {.option = "xlsx",
       .help = "結果を Excel ブック (.xlsx) で書き出す /\n"
               "write the result as an Excel workbook",
       .extension = "xlsx",
       .filter = "Excel ブック (*.xlsx)",
       .menuText = "Excel(&E)...",
       .menuName = "exportWorkbookAction",
       // The workbook library writes only files it opens by name.
       .toStdout = false,
       .holdsEntries = true,
       .formatter = kWorkbook},
      {.option = "report",
       .help = "グラフ付きのサマリーレポート (HTML, UTF-8) を書き出す\n"
               "(- は標準出力) / write the summary page with charts (- = stdout)",
       .extension = "html",
       .filter = "HTML ファイル (*.html)",
       .menuText = "サマリーレポート (HTML)(&S)...",
       .menuName = "exportSummaryAction",
       .formatter = kSummary},
      {.option = "entries-csv",
       .help = "集計した予定の明細を CSV (UTF-8) で書き出す (--entries を含む;\n"
               "- は標準出力) / write the counted schedules as CSV\n"
               "(implies --entries; - = stdout)",
       .extension = "csv",
       .filter = "コンマ区切りファイル (*.csv)",
       .menuText = "明細 (CSV)(&D)...",
       .menuName = "exportEntriesAction",
       .holdsBreakdown = false,
       .holdsCategories = false,
       .holdsEntries = true,
       .listsEntries = true,
       .nameSuffix = "_明細",
       .formatter = kEntries},
  };
  return kinds;
}

// Exact, linear match over the six entries; "" or "--csv" yields nullptr.
const OutputKind* FindOutputKind(std::string_view option) {
  for (const OutputKind& kind : OutputKinds()) {
    if (kind.option == option) return &kind;
  }
  return nullptr;
}

// Dereferenced without a check, so this relies on the "csv" entry staying in the table; the same
// holds for "html" below.
const OutputKind& ClassicCsvKind() { return *FindOutputKind("csv"); }

const OutputKind& ClassicPageKind() { return *FindOutputKind("html"); }

// Only `formatter` is set, so this kind has no option, extension or menu item, while toStdout,
// holdsBreakdown and holdsCategories keep their default true.
const OutputKind& TerminalTableKind() {
  static const TerminalTableFormatter kTable;
  static const OutputKind kind{.formatter = kTable};
  return kind;
}

}  // namespace tallyer
