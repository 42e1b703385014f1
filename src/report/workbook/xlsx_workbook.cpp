/*
 * Writes the report's cells into an xlsx file through libxlsxwriter, recording the first failure
 * instead of stopping. XlsxWorkbook owns the library workbook and creates formats on first use:
 * one per style and number form, one for date and time, and one fill per palette slot. Each
 * XlsxSheet write first measures the text the cell will show into widths_, then writes only if the
 * sheet exists, so a sheet whose creation failed still accepts every call. Rows must go in order
 * because the workbook is opened in constant-memory mode. Close then applies the measured column
 * widths and writes the file, or returns the recorded cause without writing.
 */
#include "report/workbook/xlsx_workbook.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <optional>

#include "data/cp932.h"
#include "data/file_error.h"
#include "report/text/change_text.h"
#include "report/text/duration_text.h"
#include "report/text/rgb_color.h"
#include "report/workbook/cell_text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace tallyer {
namespace {

// Durations are stored as fractions of a day, so 90 minutes becomes 90 / 1440 = 0.0625, and the
// duration formats show it as 1:30.
constexpr double kMinutesPerDay = 1440.0;
// The brackets let hours run past 24 instead of wrapping, so 1500 minutes shows as 25:00.
constexpr const char* kDurationFormat = "[h]:mm";
// Sections are positive, negative and zero, so a gain gets an explicit + and a zero gets no sign.
constexpr const char* kSignedDurationFormat = "+[h]:mm;-[h]:mm;[h]:mm";
constexpr const char* kSignedPercentFormat = "+0.0%;-0.0%;0.0%";
constexpr const char* kDateTimeFormat = "yyyy-mm-dd hh:mm:ss";
constexpr const char* kPercentFormat = "0.0%";
// Room for the filter button of a column heading.
constexpr int kFilterButtonWidth = 2;
// Only this many leading CP932 bytes of a text are measured for its column's width.
constexpr std::size_t kMeasuredBytes = 1024;

#ifdef _WIN32
// The text in the ANSI code page, or none when the page cannot spell it.
std::optional<std::string> AnsiText(const std::wstring& wide) {
  // Handled up front because a zero-length input makes WideCharToMultiByte return 0, which the
  // check below would count as failure.
  if (wide.empty()) return std::string();
  // WC_NO_BEST_FIT_CHARS stops look-alike substitutes, so a character with no exact mapping sets
  // lost and the name counts as unspellable rather than silently changed.
  BOOL lost = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                                    static_cast<int>(wide.size()), nullptr, 0, nullptr, &lost);
  if (n <= 0 || lost) return std::nullopt;
  // The first call only measured the output; this buffer receives the second call's bytes.
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                      out.data(), n, nullptr, nullptr);
  return out;
}

// The short (8.3) name of an existing file or folder, in the ANSI code page.
std::optional<std::string> ShortAnsiName(const std::wstring& path) {
  // With no buffer the call returns the size needed, terminator included; it fails when the path
  // does not exist.
  const DWORD n = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (n == 0) return std::nullopt;
  std::wstring shortPath(n, L'\0');
  const DWORD written = GetShortPathNameW(path.c_str(), shortPath.data(), n);
  // A successful fill returns the length without the terminator, so it must be below n; anything
  // else means the call failed or the name grew between calls.
  if (written == 0 || written >= n) return std::nullopt;
  shortPath.resize(written);
  return AnsiText(shortPath);
}
#endif

// The name the library opens the file by. It opens narrow names: the path's
// own bytes on POSIX; on Windows the ANSI code page's, so a name that page
// cannot spell goes by its short name, or its folder's and its own.
std::optional<std::string> LibraryFileName(const std::filesystem::path& path) {
#ifdef _WIN32
  // Tried in order: the whole path in the ANSI page, then the short name of the whole path, which
  // exists only for a file already there.
  if (auto name = AnsiText(path.native())) return name;
  if (auto name = ShortAnsiName(path.native())) return name;
  // A bare file name has no folder, so its short name is taken of the current folder.
  const std::wstring folder = path.parent_path().empty() ? L"." : path.parent_path().native();
  auto folderName = ShortAnsiName(folder);
  auto fileName = AnsiText(path.filename().native());
  // For a new file in a folder the page cannot spell, the folder's 8.3 name is joined to the
  // file's own name; if the file's name is unspellable too, there is no name to give.
  if (!folderName || !fileName) return std::nullopt;
  return *folderName + "\\" + *fileName;
#else
  return path.native();
#endif
}

// errno is the value saved right after the close; when it names no known cause, for example 0, a
// failure still reports the generic cause.
int CauseOfLibraryError(lxw_error error, int savedErrno) {
  if (error == LXW_NO_ERROR) return kCauseNone;
  const int cause = FileErrorCauseFromErrno(savedErrno);
  return cause == kCauseNone ? kCauseGeneric : cause;
}

std::string RangeName(const CellRange& range) {
  // 32 bytes hold the longest range name, such as "A1:XFD1048576", with its terminator.
  char name[32];
  lxw_rowcol_to_range(
      name, static_cast<lxw_row_t>(range.firstRow), static_cast<lxw_col_t>(range.firstColumn),
      static_cast<lxw_row_t>(range.lastRow), static_cast<lxw_col_t>(range.lastColumn));
  return name;
}

// The library's 0xRRGGBB, where 0 means "no colour".
lxw_color_t LibraryColour(Rgb colour) {
  // For example red 0x12, green 0x34, blue 0x56 packs to 0x123456.
  const lxw_color_t rgb = static_cast<lxw_color_t>(colour.red) << 16 |
                          static_cast<lxw_color_t>(colour.green) << 8 | colour.blue;
  // Pure black would read as "no colour", so the library's own black constant is passed instead.
  return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb;
}

}  // namespace

// Only the first failure is recorded, so a more specific cause set earlier is never overwritten by
// the generic one.
void XlsxSheet::Check(int error) {
  if (error != LXW_NO_ERROR && book_->cause_ == kCauseNone) book_->cause_ = kCauseGeneric;
}

void XlsxSheet::Text(int row, int column, std::string_view cp932, CellStyle style) {
  const std::string text = CellText(cp932);
  // Measured as shown, escapes decoded; a column is never wider than this prefix.
  const bool heading = style == CellStyle::kColumnHeading || style == CellStyle::kNumberHeading;
  widths_.Measure(column, Cp932ToUtf8(cp932.substr(0, kMeasuredBytes)),
                  heading ? kFilterButtonWidth : 0);
  if (!sheet_) return;
  // An empty plain cell is left unwritten, but an empty styled cell is written blank, so an empty
  // heading still gets its bold and border.
  if (text.empty()) {
    if (style != CellStyle::kPlain) {
      Check(worksheet_write_blank(sheet_, static_cast<lxw_row_t>(row),
                                  static_cast<lxw_col_t>(column),
                                  book_->Format(style, NumberForm::kPlain)));
    }
    return;
  }
  Check(worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                               text.c_str(), book_->Format(style, NumberForm::kPlain)));
}

// Not measured, so a long text never widens its column; an empty text writes nothing whatever its
// style.
void XlsxSheet::LongText(int row, int column, std::string_view cp932, CellStyle style) {
  const std::string text = CellText(cp932);
  if (text.empty() || !sheet_) return;
  Check(worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                               text.c_str(), book_->Format(style, NumberForm::kPlain)));
}

void XlsxSheet::Count(int row, int column, long long count, CellStyle style) {
  widths_.Measure(column, std::to_string(count));
  if (!sheet_) return;
  Check(worksheet_write_number(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                               static_cast<double>(count),
                               book_->Format(style, NumberForm::kPlain)));
}

void XlsxSheet::Duration(int row, int column, long long minutes, CellStyle style) {
  // The text "[h]:mm" shows, for the column's width; ASCII in CP932 and UTF-8.
  widths_.Measure(column, FormatDuration(minutes, 1));
  if (!sheet_) return;
  Check(worksheet_write_number(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                               static_cast<double>(minutes) / kMinutesPerDay,
                               book_->Format(style, NumberForm::kDuration)));
}

// days is a date serial the caller has computed; shown is used only to measure the column.
void XlsxSheet::DateAndTime(int row, int column, double days, std::string_view shown) {
  widths_.Measure(column, std::string(shown));
  if (!sheet_) return;
  Check(worksheet_write_number(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                               days, book_->DateTimeFormat()));
}

void XlsxSheet::Colour(int row, int column, std::uint32_t colour) {
  // The hex text is written on a fill of that same colour; when FillFormat gives none, the cell
  // takes the default format.
  const std::string text = HexText(RgbOfStoredColor(colour));
  widths_.Measure(column, text);
  if (!sheet_) return;
  Check(worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                               text.c_str(), book_->FillFormat(colour)));
}

// The computed value is stored with the formula so a reader that does not recalculate still shows
// it; shown only sizes the column.
void XlsxSheet::Sum(int row, int column, const CellRange& range, double value,
                    const std::string& shown, lxw_format* format, bool subtotal) {
  widths_.Measure(column, shown);
  if (!sheet_) return;
  // A sum over no cells cannot be written with SUM; it is the formula 0.
  const std::string formula = range.Empty() ? "=0"
                              : subtotal    ? "=SUBTOTAL(9," + RangeName(range) + ")"
                                            : "=SUM(" + RangeName(range) + ")";
  Check(worksheet_write_formula_num(sheet_, static_cast<lxw_row_t>(row),
                                    static_cast<lxw_col_t>(column), formula.c_str(), format,
                                    value));
}

void XlsxSheet::Share(int row, int column, const std::string& formula, double value,
                      const std::string& shown, CellStyle style) {
  widths_.Measure(column, shown);
  if (!sheet_) return;
  Check(worksheet_write_formula_num(sheet_, static_cast<lxw_row_t>(row),
                                    static_cast<lxw_col_t>(column), formula.c_str(),
                                    book_->Format(style, NumberForm::kPercent), value));
}

void XlsxSheet::NoShare(int row, int column, CellStyle style) {
  // The em dash in UTF-8, the encoding the library takes.
  const char* const dash = "\u2014";
  widths_.Measure(column, dash);
  if (!sheet_) return;
  Check(worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                               dash, book_->Format(style, NumberForm::kPlain)));
}

// Zero-based, so row 4, column 2 gives "C5".
std::string XlsxSheet::CellName(int row, int column) {
  char name[32];
  lxw_rowcol_to_cell(name, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column));
  return name;
}

std::string XlsxSheet::RangeText(const CellRange& range) { return RangeName(range); }

void XlsxSheet::CountSum(int row, int column, const CellRange& range, long long count,
                         CellStyle style) {
  Sum(row, column, range, static_cast<double>(count), std::to_string(count),
      book_->Format(style, NumberForm::kPlain));
}

void XlsxSheet::DurationSum(int row, int column, const CellRange& range, long long minutes,
                            CellStyle style) {
  Sum(row, column, range, static_cast<double>(minutes) / kMinutesPerDay, FormatDuration(minutes, 1),
      book_->Format(style, NumberForm::kDuration));
}

// The SUBTOTAL counterparts of CountSum and DurationSum, for lines that add up the rows just above
// them.
void XlsxSheet::CountSubtotal(int row, int column, const CellRange& range, long long count,
                              CellStyle style) {
  Sum(row, column, range, static_cast<double>(count), std::to_string(count),
      book_->Format(style, NumberForm::kPlain), true);
}

void XlsxSheet::DurationSubtotal(int row, int column, const CellRange& range, long long minutes,
                                 CellStyle style) {
  Sum(row, column, range, static_cast<double>(minutes) / kMinutesPerDay, FormatDuration(minutes, 1),
      book_->Format(style, NumberForm::kDuration), true);
}

// Subtracts two cells of the same row, for example "=D5-E5", and stores (current − compared) /
// 1440 as its value.
void XlsxSheet::DurationDifference(int row, int column, int currentColumn, int comparedColumn,
                                   long long current, long long compared, CellStyle style) {
  widths_.Measure(column, DifferenceText(current, compared, 1));
  if (!sheet_) return;
  std::string formula = "=";
  formula += CellName(row, currentColumn);
  formula += '-';
  formula += CellName(row, comparedColumn);
  Check(worksheet_write_formula_num(sheet_, static_cast<lxw_row_t>(row),
                                    static_cast<lxw_col_t>(column), formula.c_str(),
                                    book_->Format(style, NumberForm::kSignedDuration),
                                    static_cast<double>(current - compared) / kMinutesPerDay));
}

// The formula yields an empty text when the compared cell is 0, so the cached result must match:
// an empty string for compared 0, otherwise for example 120 against 100 gives 0.2, shown as
// +20.0%.
void XlsxSheet::ChangeRate(int row, int column, int currentColumn, int comparedColumn,
                           long long current, long long compared, CellStyle style) {
  widths_.Measure(column, ChangeRateText(current, compared));
  if (!sheet_) return;
  const std::string now = CellName(row, currentColumn);
  const std::string then = CellName(row, comparedColumn);
  // =IF(then=0,"",(now-then)/then), appended: GCC 12 misreads a chain of +.
  std::string formula = "=IF(";
  for (const std::string_view part :
       {std::string_view(then), std::string_view("=0,\"\",("), std::string_view(now),
        std::string_view("-"), std::string_view(then), std::string_view(")/"),
        std::string_view(then), std::string_view(")")})
    formula += part;
  lxw_format* format = book_->Format(style, NumberForm::kSignedPercent);
  const auto atRow = static_cast<lxw_row_t>(row);
  const auto atColumn = static_cast<lxw_col_t>(column);
  if (compared == 0) {
    Check(worksheet_write_formula_str(sheet_, atRow, atColumn, formula.c_str(), format, ""));
    return;
  }
  Check(worksheet_write_formula_num(
      sheet_, atRow, atColumn, formula.c_str(), format,
      static_cast<double>(current - compared) / static_cast<double>(compared)));
}

void XlsxSheet::FreezePanes(int row, int column) {
  if (sheet_) {
    worksheet_freeze_panes(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column));
  }
}

void XlsxSheet::AutoFilter(const CellRange& range) {
  // An empty range gets no filter, which also spares an error from an inverted range.
  if (!sheet_ || range.Empty()) return;
  Check(worksheet_autofilter(
      sheet_, static_cast<lxw_row_t>(range.firstRow), static_cast<lxw_col_t>(range.firstColumn),
      static_cast<lxw_row_t>(range.lastRow), static_cast<lxw_col_t>(range.lastColumn)));
}

void XlsxSheet::PrintOnePageWide(bool landscape) {
  if (!sheet_) return;
  if (landscape) worksheet_set_landscape(sheet_);
  // One page wide; 0 leaves the page count down the sheet free.
  worksheet_fit_to_pages(sheet_, 1, 0);
}

// On any failure here book_ stays null with cause_ set, so later writes do nothing and Close
// reports the cause.
XlsxWorkbook::XlsxWorkbook(const std::filesystem::path& path, std::time_t created)
    : cause_(kCauseNone) {
  const std::optional<std::string> name = LibraryFileName(path);
  if (!name) {
    cause_ = kCauseBadPath;
    return;
  }
  // Rows are written in order, so finished rows go to a temporary file
  // instead of memory: a result of a million rows needs no more memory than
  // one of ten.
  lxw_workbook_options options{};
  // Constant-memory mode discards earlier rows once a later row is written, so every sheet writer
  // must fill its rows top to bottom.
  options.constant_memory = LXW_TRUE;
  book_ = workbook_new_opt(name->c_str(), &options);
  if (!book_) {
    cause_ = kCauseGeneric;
    return;
  }
  lxw_doc_properties properties{};
  // The library takes 0 for "now": the first second of 1970 goes as the next.
  properties.created = created == 0 ? 1 : created;
  workbook_set_properties(book_, &properties);
}

// Close nulls book_, so this frees only a workbook that was never closed, which leaves its file
// unwritten.
XlsxWorkbook::~XlsxWorkbook() {
  if (book_) lxw_workbook_free(book_);
}

// A sheet object is always returned, with a null library sheet on failure, so callers write
// without checking; the cause comes from errno when it maps, otherwise it is generic.
XlsxSheet& XlsxWorkbook::AddSheet(const char* utf8Name) {
  lxw_worksheet* sheet = book_ ? workbook_add_worksheet(book_, utf8Name) : nullptr;
  if (!sheet && cause_ == kCauseNone) cause_ = FileErrorCauseFromErrno(errno);
  if (!sheet && cause_ == kCauseNone) cause_ = kCauseGeneric;
  // Held through unique_ptr so the references handed out stay valid as sheets_ grows.
  sheets_.push_back(std::unique_ptr<XlsxSheet>(new XlsxSheet(*this, sheet)));
  return *sheets_.back();
}

// Each style and number form pair gets one format, created on first use and cached; with no
// workbook the result is null.
lxw_format* XlsxWorkbook::Format(CellStyle style, NumberForm form) {
  lxw_format*& format = formats_[static_cast<int>(style)][static_cast<int>(form)];
  if (format || !book_) return format;
  format = workbook_add_format(book_);
  switch (style) {
    case CellStyle::kPlain:
      break;
    case CellStyle::kBold:
      format_set_bold(format);
      break;
    case CellStyle::kColumnHeading:
      format_set_bold(format);
      format_set_bottom(format, LXW_BORDER_THIN);
      break;
    case CellStyle::kNumberHeading:
      format_set_bold(format);
      format_set_bottom(format, LXW_BORDER_THIN);
      format_set_align(format, LXW_ALIGN_RIGHT);
      break;
    case CellStyle::kTotal:
      format_set_bold(format);
      format_set_top(format, LXW_BORDER_THIN);
      break;
  }
  switch (form) {
    case NumberForm::kPlain:
      break;
    case NumberForm::kDuration:
      format_set_num_format(format, kDurationFormat);
      break;
    case NumberForm::kSignedDuration:
      format_set_num_format(format, kSignedDurationFormat);
      break;
    case NumberForm::kSignedPercent:
      format_set_num_format(format, kSignedPercentFormat);
      break;
    case NumberForm::kPercent:
      format_set_num_format(format, kPercentFormat);
      break;
  }
  return format;
}

lxw_format* XlsxWorkbook::DateTimeFormat() {
  if (dateTime_ || !book_) return dateTime_;
  dateTime_ = workbook_add_format(book_);
  format_set_num_format(dateTime_, kDateTimeFormat);
  return dateTime_;
}

// One fill format per palette slot; a slot not cached yet is appended, which assumes slots are
// handed out in order 0, 1, 2 and so on.
lxw_format* XlsxWorkbook::FillFormat(std::uint32_t colour) {
  const std::optional<std::size_t> slot = palette_.Slot(colour);
  if (!slot || !book_) return nullptr;
  if (*slot < fills_.size()) return fills_[*slot];
  lxw_format* format = workbook_add_format(book_);
  const Rgb background = RgbOfStoredColor(colour);
  format_set_pattern(format, LXW_PATTERN_SOLID);
  format_set_bg_color(format, LibraryColour(background));
  // The text colour is the one TextColorOn picks for that background, so the hex text stays
  // readable.
  format_set_font_color(format, LibraryColour(TextColorOn(background)));
  fills_.push_back(format);
  return format;
}

int XlsxWorkbook::Close() {
  if (!book_) return cause_ == kCauseNone ? kCauseGeneric : cause_;
  if (cause_ != kCauseNone) return cause_;  // the destructor frees the workbook unwritten
  for (const auto& sheet : sheets_) {
    if (!sheet->sheet_) continue;
    // Widths are known only after every cell is written, so they are applied here; a column
    // measured at 0 keeps the default width.
    for (int column = 0; column < sheet->widths_.Count(); ++column) {
      const double width = sheet->widths_.Width(column);
      if (width > 0) {
        worksheet_set_column(sheet->sheet_, static_cast<lxw_col_t>(column),
                             static_cast<lxw_col_t>(column), width, nullptr);
      }
    }
  }
  // Cleared so a value left by earlier calls is not taken as the close's cause.
  errno = 0;
  const lxw_error error = workbook_close(book_);
  const int savedErrno = errno;
  // workbook_close frees the workbook even when writing fails, so the destructor must not free it
  // again.
  book_ = nullptr;  // closed and freed, written or not
  return CauseOfLibraryError(error, savedErrno);
}

}  // namespace tallyer
