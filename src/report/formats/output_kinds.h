#pragma once

#include <string_view>
#include <vector>

#include "report/formats/formatter.h"

namespace tallyer {

// One kind of output of a run, as both programs offer it: tallyer-cli's
// option and the window's ファイル > 書き出し item and save dialog read it
// from here. Texts are UTF-8.
struct OutputKind {
  // The command line's option without "--" ("csv"); empty for the terminal
  // table, which is printed when no other output is asked for.
  std::string_view option = {};
  std::string_view help = {};  // the option's line(s) in --help
  // Proposed by the save dialog, and added to a name typed without one.
  std::string_view extension = {};
  std::string_view filter = {};  // the save dialog's file type
  // The window's item under ファイル > 書き出し and its object name; empty:
  // the window does not offer it there.
  std::string_view menuText = {};
  std::string_view menuName = {};
  bool toStdout = true;         // may go to standard output ("-")
  bool holdsBreakdown = true;   // has a place for the breakdown by period
  bool holdsCategories = true;  // has a place for the grid by category
  bool holdsEntries = false;    // has a place for the counted schedules (--entries)
  bool listsEntries = false;    // is the list of the counted schedules: asks for them
  // Added to the proposed name before its extension ("_明細").
  std::string_view nameSuffix = {};
  // Written by the classic run (the window's 実行 and CSV書き出し), which
  // saves the stored options.
  bool classic = false;
  bool announced = false;  // a file written says "出力しました。"
  const Formatter& formatter;
};

// Every kind with an option, in the order a run writes them: classic CSV,
// classic HTML, JSON, workbook, summary page, entries' CSV.
const std::vector<OutputKind>& OutputKinds();

// The kind of `option`; nullptr when there is none.
const OutputKind* FindOutputKind(std::string_view option);

// The classic reports of a run: the CSV file and the HTML page.
const OutputKind& ClassicCsvKind();
const OutputKind& ClassicPageKind();

// The terminal table, printed when no other output is asked for.
const OutputKind& TerminalTableKind();

}  // namespace tallyer
