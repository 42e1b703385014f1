// The comparison's columns of sheet 集計, read back with openpyxl: the
// difference and the rate are formulas over the row's cells, the 計 lines and
// the totals SUBTOTALs that do not count the 計 lines twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/cp932.h"
#include "data/file_error.h"
#include "report/workbook/workbook_sheets.h"
#include "report/workbook/xlsx_workbook.h"
#include "scheduler_files/temp_dir.h"

namespace tallyer {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

#ifdef _WIN32
// The dump runs through /usr/bin/python3, so Windows builds skip the test.
#define SKIP_WITHOUT_OPENPYXL() GTEST_SKIP() << "openpyxl runs on the build machine"
#else
// Elsewhere the macro is an empty statement, so a call to it still takes its semicolon.
#define SKIP_WITHOUT_OPENPYXL() static_cast<void>(0)
#endif

// Each cell of the table from its heading row on: "A4=text|format", a
// duration's value in minutes.
constexpr const char* kDump =
    "import datetime, sys, openpyxl\n"
    "sheet = openpyxl.load_workbook(sys.argv[1])['集計']\n"
    "def shown(c):\n"
    "    if isinstance(c.value, datetime.timedelta):\n"
    "        return round(c.value.total_seconds() / 60)\n"
    "    if isinstance(c.value, datetime.time):\n"
    "        return c.value.hour * 60 + c.value.minute\n"
    "    if '[h]' in c.number_format and isinstance(c.value, (int, float)):\n"
    "        return round(c.value * 1440)\n"
    "    return c.value\n"
    "for row in sheet.iter_rows(min_row=4):\n"
    "    print(' '.join(f'{c.coordinate}={shown(c)}|{c.number_format}'\n"
    "                   for c in row if c.value is not None))\n";

// Builds a row with one category cell. compared holds the comparison period's minutes, or nullopt
// for none. A nonzero subtotalOf makes a 計 line over that many rows above it: 2 sums rows 5 to 6,
// and 1 sums row 8 alone.
SummaryRow Line(const char* label, const char* category, long long count, long long minutes,
                std::optional<long long> compared, std::size_t subtotalOf = 0) {
  // The sheet rows hold CP932 text, so the label and the category are converted from UTF-8.
  SummaryRow row{Utf8ToCp932(label), {CategoryCell{Utf8ToCp932(category), {}}}, count, minutes};
  row.compared = compared;
  row.subtotalOf = subtotalOf;
  return row;
}

TEST(ComparedColumns, AreFormulasOverTheRowAndSubtotalsBelow) {
  SKIP_WITHOUT_OPENPYXL();
  TempDir dir;
  SummarySheet sheet;
  sheet.headingLines = {Utf8ToCp932("グループ名：営業部"), Utf8ToCp932("期間：…")};
  sheet.categoryHeadings = {Utf8ToCp932("内容")};
  // 鈴木's plain row has no comparison and gets no E, F or G cells. The count, minutes and compared
  // value given to the 計 lines do not show, because their cells become SUBTOTAL formulas.
  sheet.memberRows = {Line("田中", "会議", 2, 120, 60), Line("田中", "外出", 1, 30, 0),
                      Line("田中", "", 3, 150, 60, 2), Line("鈴木", "", 0, 0, std::nullopt),
                      Line("鈴木", "", 0, 0, 90, 1)};
  sheet.teamRows = {Line("チーム", "会議", 2, 120, 150)};
  sheet.compared = true;
  // The totals row shows a SUBTOTAL formula in column E, not this number.
  sheet.comparedTotal = 150;
  {
    // The block closes the workbook, so the file is complete before Python reads it.
    XlsxWorkbook book(dir / "book.xlsx", 1735689600);
    WriteSummarySheet(book.AddSheet("集計"), sheet);
    ASSERT_EQ(book.Close(), kCauseNone);
  }
  WriteBytes(dir / "dump.py", kDump);
  const std::string command = "/usr/bin/python3 " + (dir / "dump.py").string() + " " +
                              (dir / "book.xlsx").string() + " >" + (dir / "dump.txt").string();
  // A nonzero exit, for instance when openpyxl is not installed, fails the test here.
  ASSERT_EQ(std::system(command.c_str()), 0);
  // [h]:mm keeps counting hours past a day. The dump turns such a value from days back to minutes,
  // so D5 shows 120.
  const char* const d = "|[h]:mm";
  const char* const signedDuration = "|+[h]:mm;-[h]:mm;[h]:mm";
  // The rate is blank where the comparison is zero, as in row 6. In row 5, F5 is 120 - 60 = 60
  // minutes and G5 is 60 / 60, shown as +100.0%.
  const char* const rate = "|+0.0%;-0.0%;0.0%";
  // The 合計 row sums rows 5 to 9 with SUBTOTAL(9, ...), which skips the SUBTOTAL cells of rows 7
  // and 9, so each member counts once. The チーム row 10 lies outside that range.
  const std::string expected =
      std::string(
          "A4=メンバー|General B4=内容|General C4=件数|General D4=時間|General "
          "E4=比較期間|General F4=差|General G4=増減率|General\n") +
      "A5=田中|General B5=会議|General C5=2|General D5=120" + d + " E5=60" + d + " F5==D5-E5" +
      signedDuration + " G5==IF(E5=0,\"\",(D5-E5)/E5)" + rate + "\n" +
      "A6=田中|General B6=外出|General C6=1|General D6=30" + d + " E6=0" + d + " F6==D6-E6" +
      signedDuration + " G6==IF(E6=0,\"\",(D6-E6)/E6)" + rate + "\n" +
      "A7=田中|General B7=計|General C7==SUBTOTAL(9,C5:C6)|General D7==SUBTOTAL(9,D5:D6)" + d +
      " E7==SUBTOTAL(9,E5:E6)" + d + " F7==D7-E7" + signedDuration +
      " G7==IF(E7=0,\"\",(D7-E7)/E7)" + rate + "\n" + "A8=鈴木|General C8=0|General D8=0" + d +
      "\n" + "A9=鈴木|General B9=計|General C9==SUBTOTAL(9,C8)|General D9==SUBTOTAL(9,D8)" + d +
      " E9==SUBTOTAL(9,E8)" + d + " F9==D9-E9" + signedDuration + " G9==IF(E9=0,\"\",(D9-E9)/E9)" +
      rate + "\n" + "A10=チーム|General B10=会議|General C10=2|General D10=120" + d + " E10=150" +
      d + " F10==D10-E10" + signedDuration + " G10==IF(E10=0,\"\",(D10-E10)/E10)" + rate + "\n" +
      "A11=合計|General C11==SUBTOTAL(9,C5:C9)|General D11==SUBTOTAL(9,D5:D9)" + d +
      " E11==SUBTOTAL(9,E5:E9)" + d + " F11==D11-E11" + signedDuration +
      " G11==IF(E11=0,\"\",(D11-E11)/E11)" + rate + "\n";
  // The dump is compared byte for byte, so cells, formulas and formats must all match.
  EXPECT_EQ(ReadBytes(dir / "dump.txt"), expected);
}

}  // namespace
}  // namespace tallyer
