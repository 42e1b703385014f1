#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/workbook/c_numeric_locale.h"
#include "report/workbook/column_widths.h"
#include "report/workbook/fill_palette.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace tallyer {

// The largest row and column numbers (from 0) of a worksheet.
inline constexpr int kLastSheetRow = 1048575;
inline constexpr int kLastSheetColumn = 16383;

// Cells from (firstRow, column) to (lastRow, column), or along a row from
// (row, firstColumn) to (row, lastColumn); empty when last < first.
struct CellRange {
  int firstRow = 0, firstColumn = 0, lastRow = -1, lastColumn = -1;
  bool Empty() const { return lastRow < firstRow || lastColumn < firstColumn; }
};

// kColumnHeading: bold over a line (kNumberHeading: aligned right, over
// numbers); kTotal: bold under a line.
enum class CellStyle { kPlain, kBold, kColumnHeading, kNumberHeading, kTotal };

// How a cell shows its number: as it is, as a duration "[h]:mm", as a
// signed duration "+[h]:mm"/"-[h]:mm", as a signed percentage "+12.5%", or
// as a percentage "0.0%".
enum class NumberForm { kPlain, kDuration, kSignedDuration, kSignedPercent, kPercent };

class XlsxWorkbook;

// One worksheet. Cells go in row by row, each row's cells before the next
// row's, and the filter is set before the rows it covers are left behind:
// the workbook streams finished rows to disk. Texts are CP932 and
// always written as strings, never as formulas.
class XlsxSheet {
 public:
  // An empty text leaves the cell empty, with the style's lines.
  void Text(int row, int column, std::string_view cp932, CellStyle style = CellStyle::kPlain);
  // A text that may run over the empty cells beside it: not measured for
  // the column's width.
  void LongText(int row, int column, std::string_view cp932, CellStyle style = CellStyle::kPlain);
  void Count(int row, int column, long long count, CellStyle style = CellStyle::kPlain);
  // Minutes as a number of days shown "[h]:mm", so that sums and charts work.
  void Duration(int row, int column, long long minutes, CellStyle style = CellStyle::kPlain);
  // A date-time as the spreadsheet's serial number of days (1900 system,
  // from 1900-03-01), shown "yyyy-mm-dd hh:mm:ss" as `shown` spells it.
  void DateAndTime(int row, int column, double days, std::string_view shown);
  // "#rrggbb" of a colour 0x00BBGGRR, filled with it while the workbook has
  // fills left.
  void Colour(int row, int column, std::uint32_t colour);
  // "=SUM(range)" with the sum the caller computed as its value.
  void CountSum(int row, int column, const CellRange& range, long long count,
                CellStyle style = CellStyle::kTotal);
  void DurationSum(int row, int column, const CellRange& range, long long minutes,
                   CellStyle style = CellStyle::kTotal);
  // "=SUBTOTAL(9,range)", which leaves out the subtotals inside the range
  // and the rows a filter hides, with the caller's sum as its value.
  void CountSubtotal(int row, int column, const CellRange& range, long long count,
                     CellStyle style = CellStyle::kTotal);
  void DurationSubtotal(int row, int column, const CellRange& range, long long minutes,
                        CellStyle style = CellStyle::kTotal);
  // "=current-compared" of two duration cells of the row, with its value.
  void DurationDifference(int row, int column, int currentColumn, int comparedColumn,
                          long long current, long long compared,
                          CellStyle style = CellStyle::kPlain);
  // "=IF(compared=0,"",(current-compared)/compared)" of two cells of the
  // row, with its value: blank when the compared figure is 0.
  void ChangeRate(int row, int column, int currentColumn, int comparedColumn, long long current,
                  long long compared, CellStyle style = CellStyle::kPlain);
  // A share shown "0.0%": an ASCII or UTF-8 formula ("=D5/E5") with its value;
  // `shown` is its text, for the column's width.
  void Share(int row, int column, const std::string& formula, double value,
             const std::string& shown, CellStyle style = CellStyle::kPlain);
  // "—", the share of no available time.
  void NoShare(int row, int column, CellStyle style = CellStyle::kPlain);
  // "D5" and "B2:D4", for formulas.
  static std::string CellName(int row, int column);
  static std::string RangeText(const CellRange& range);

  // Keeps the rows above `row` and the columns left of `column` in sight.
  void FreezePanes(int row, int column);
  void AutoFilter(const CellRange& range);
  // Printed one page wide, as many pages tall as it takes.
  void PrintOnePageWide(bool landscape);

 private:
  friend class XlsxWorkbook;
  XlsxSheet(XlsxWorkbook& book, lxw_worksheet* sheet) : book_(&book), sheet_(sheet) {}
  void Sum(int row, int column, const CellRange& range, double value, const std::string& shown,
           lxw_format* format, bool subtotal = false);
  void Check(int error);

  XlsxWorkbook* book_;
  lxw_worksheet* sheet_;
  ColumnWidths widths_;
};

// A workbook written with the xlsx library, which writes named files only:
// the file appears at `path` on Close. `created` is the document's creation
// time, so the same result and clock give the same bytes.
class XlsxWorkbook {
 public:
  XlsxWorkbook(const std::filesystem::path& path, std::time_t created);
  ~XlsxWorkbook();
  XlsxWorkbook(const XlsxWorkbook&) = delete;
  XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

  // The name is UTF-8. The sheet lives as long as the workbook.
  XlsxSheet& AddSheet(const char* utf8Name);

  // Sets the column widths and writes the file. Returns a FileError cause,
  // kCauseNone when the file is complete.
  int Close();

 private:
  friend class XlsxSheet;
  lxw_format* Format(CellStyle style, NumberForm form);
  lxw_format* FillFormat(std::uint32_t colour);
  lxw_format* DateTimeFormat();

  // The library formats numbers as rows are streamed and on Close.
  CNumericLocale numbers_;
  lxw_workbook* book_ = nullptr;
  int cause_;
  std::vector<std::unique_ptr<XlsxSheet>> sheets_;
  lxw_format* formats_[5][5] = {};
  lxw_format* dateTime_ = nullptr;
  FillPalette palette_;
  std::vector<lxw_format*> fills_;
};

}  // namespace tallyer
