/*
 * Presents a tally result as a Qt table model: SetResult keeps the result and the members' names,
 * and BuildLines flattens it into lines_, one entry per table row, each naming a member (or the
 * team or totals marker) and one of its category rows, a 計 line or none. Members come in the order
 * held by order_, which sort rewrites before BuildLines runs again, while the team rows and the
 * totals always stay last as the footer that FooterRows counts. data, FigureAt and headerData map
 * each row and column back to figures through ColumnAt, RowOf, FiguresOf and ComparedOf. Which
 * columns exist depends on the mode, the capacity and whether a comparison is present.
 */
#include "app/result_table_model.h"

#include <QBrush>
#include <QCollator>
#include <QColor>
#include <QFont>
#include <algorithm>
#include <utility>

#include "app/qt_text.h"
#include "report/charts/summary_charts.h"
#include "report/text/change_text.h"
#include "report/text/duration_text.h"
#include "report/text/percent_text.h"
#include "report/text/rgb_color.h"
#include "tally/mode_headings.h"
#include "tally/utilisation.h"

namespace tallyer {
namespace {

QColor ToQColor(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// One line per cell: the row height stays that of the other rows.
QString OneLine(QString text) {
  // Only CR, LF and tab are replaced, one space for each, so the text keeps its length and "A\nB"
  // shows as "A B".
  for (QChar& c : text) {
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
      c = QLatin1Char(' ');
  }
  return text;
}

// FormatDuration returns CP932 text, hence the conversion through FromCp932; durationFormat is
// passed on unchanged.
QString Duration(long long minutes, int durationFormat) {
  return FromCp932(FormatDuration(minutes, durationFormat));
}

}  // namespace

ResultTableModel::ResultTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultTableModel::SetResult(std::shared_ptr<const TallyResult> result) {
  // The reset brackets the whole swap, so attached views never read lines_ while it is rebuilt; a
  // null result leaves zero rows and zero columns.
  beginResetModel();
  result_ = std::move(result);
  names_.clear();
  order_.clear();
  if (result_) {
    names_.reserve(static_cast<qsizetype>(result_->members.size()));
    for (const MemberTally& member : result_->members) names_.append(FromCp932(member.name));
    // order_ starts as report order (0, 1, 2 ...), which sort later replaces; names_ stays indexed
    // by member number, not by table position.
    order_.resize(result_->members.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  }
  BuildLines();
  endResetModel();
}

void ResultTableModel::BuildLines() {
  lines_.clear();
  if (!result_) return;
  // Outside kModeTotal each member spreads over its category rows; in kModeTotal, and for a member
  // with no rows, it takes a single line whose row is kNoRow.
  const bool byCategory = result_->settings.mode != kModeTotal;
  // memberStart_ is indexed by member number, not by position, so LineIndex can find where any
  // member begins after a sort.
  memberStart_.assign(order_.size(), 0);
  for (const std::size_t m : order_) {
    memberStart_[m] = static_cast<int>(lines_.size());
    const auto& rows = result_->members[m].rows;
    if (!byCategory || rows.empty()) {
      lines_.push_back({static_cast<int>(m), kNoRow});
      continue;
    }
    // Example: a member with two category rows gets three lines, rows 0 and 1 and then kSumLine;
    // with one row it gets a 計 line only when a capacity is set, since the 稼働率 cell is blank on
    // category rows.
    for (std::size_t r = 0; r < rows.size(); ++r)
      lines_.push_back({static_cast<int>(m), static_cast<int>(r)});
    // As on the summary page: one row is its own sum, unless the sum carries
    // the utilisation.
    if (rows.size() > 1 || result_->capacity) lines_.push_back({static_cast<int>(m), kSumLine});
  }
  // Team rows and then the totals always close the list, whatever order_ holds; they are the last
  // FooterRows() lines.
  for (std::size_t r = 0; r < result_->teamRows.size(); ++r)
    lines_.push_back({kTeamRow, static_cast<int>(r)});
  lines_.push_back({kTotalsRow, kNoRow});
}

// The team rows plus one for the totals: three team rows give 4, and no result gives 0.
int ResultTableModel::FooterRows() const {
  return result_ ? static_cast<int>(result_->teamRows.size()) + 1 : 0;
}

// Maps a line to its position in the current lines_, which sort needs to move persistent indexes;
// it requires a result and a line built from that same result. Example: with 10 lines and 2 team
// rows, teamStart is 7, so team row 1 sits at 8 and the totals at 9. A member's 計 line sits right
// after its rows, at memberStart_ plus its row count, while its single line clamps a negative row
// to memberStart_.
int ResultTableModel::LineIndex(const Line& line) const {
  const int teamStart = static_cast<int>(lines_.size() - 1 - result_->teamRows.size());
  if (line.member == kTotalsRow) return static_cast<int>(lines_.size()) - 1;
  if (line.member == kTeamRow) return teamStart + line.row;
  const auto member = static_cast<std::size_t>(line.member);
  if (line.row == kSumLine)
    return memberStart_[member] + static_cast<int>(result_->members[member].rows.size());
  return memberStart_[member] + std::max(line.row, 0);
}

// Column 0 is the member, column 1 the category outside kModeTotal, then 件数 and 時間, then 稼働率 only
// with a capacity, then the three comparison columns.
ResultTableModel::Column ResultTableModel::ColumnAt(int column) const {
  const bool byCategory = result_ && result_->settings.mode != kModeTotal;
  if (column == 0) return Column::kMember;
  if (byCategory && column == 1) return Column::kCategory;
  int figure = column - (byCategory ? 2 : 1);
  if (figure == 0) return Column::kCount;
  if (figure == 1) return Column::kTime;
  // The post-decrement runs whenever a capacity is set, shifting the later columns by one. Example
  // with a category mode, a capacity and a comparison: column 7 gives figure 5, decremented to 4,
  // which matches neither 2 nor 3 and so yields kRate.
  if (result_ && result_->capacity && figure-- == 2) return Column::kShare;
  if (figure == 2) return Column::kCompared;
  return figure == 3 ? Column::kDifference : Column::kRate;
}

// Builds what a double-click on a row stands for; the column plays no part. A row out of range, or
// no result, gives nothing.
std::optional<ChosenFigure> ResultTableModel::FigureAt(int row) const {
  if (!result_ || row < 0 || row >= rowCount()) return std::nullopt;
  const Line& line = lines_[static_cast<std::size_t>(row)];
  ChosenFigure chosen;
  chosen.figures = FiguresOf(line);
  if (line.member >= 0) {
    chosen.entries.member = static_cast<std::uint32_t>(line.member);
    chosen.title = names_[line.member];
  } else {
    chosen.title = line.member == kTeamRow ? QStringLiteral("チーム") : QStringLiteral("合計");
  }
  // Only category rows enter here; a 計 line, a member's single line and the totals keep the bare
  // title.
  if (const TallyRow* tallyRow = RowOf(line)) {
    if (result_->settings.mode == kModeContent) {
      chosen.entries.content = tallyRow->content;
    } else {
      chosen.entries.color = tallyRow->color;
      // A colour the type file names twice has its figures on its first row.
      const auto& rows = line.member == kTeamRow
                             ? result_->teamRows
                             : result_->members[static_cast<std::size_t>(line.member)].rows;
      // Example: with rows red, blue, red, choosing row 2 finds red at row 0 and sets
      // entries.none.
      for (int k = 0; k < line.row; ++k) {
        if (rows[static_cast<std::size_t>(k)].color == tallyRow->color) chosen.entries.none = true;
      }
    }
    chosen.title +=
        QStringLiteral("　") + QString::fromStdString(CategoryName(*result_, *tallyRow));
  }
  return chosen;
}

int ResultTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int ResultTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid() || !result_) return 0;
  // Example: kModeTotal without capacity or comparison gives 3 columns (member, 件数, 時間); a
  // category mode with both gives 4 + 1 + 3 = 8.
  const int columns = (result_->settings.mode == kModeTotal ? 3 : 4) + (result_->capacity ? 1 : 0);
  return result_->comparison ? columns + 3 : columns;
}

// A line with a negative row has no row of its own and gives null; team rows read teamRows, member
// lines that member's rows.
const TallyRow* ResultTableModel::RowOf(const Line& line) const {
  if (line.row < 0) return nullptr;
  const auto& rows = line.member == kTeamRow
                         ? result_->teamRows
                         : result_->members[static_cast<std::size_t>(line.member)].rows;
  return &rows[static_cast<std::size_t>(line.row)];
}

// Without a row, the totals line takes the result's totals and a member line the member's own
// figures, which is what its 計 line shows.
TallyFigures ResultTableModel::FiguresOf(const Line& line) const {
  if (const TallyRow* row = RowOf(line)) return row->figures;
  if (line.member == kTotalsRow) return result_->totals;
  return result_->members[static_cast<std::size_t>(line.member)].figures;
}

// Looks up the same line in the comparison, in minutes; an index past the comparison's rows or
// members gives nothing, so that cell stays empty.
std::optional<long long> ResultTableModel::ComparedOf(const Line& line) const {
  if (!result_->comparison) return std::nullopt;
  const TallyComparison& c = *result_->comparison;
  const auto at = [](const std::vector<TallyRow>& rows, int row) -> std::optional<long long> {
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return std::nullopt;
    return rows[static_cast<std::size_t>(row)].figures.minutes;
  };
  if (line.member == kTotalsRow) return c.totals.minutes;
  if (line.member == kTeamRow) return at(c.teamRows, line.row);
  const auto member = static_cast<std::size_t>(line.member);
  if (member >= c.members.size()) return std::nullopt;
  if (line.row >= 0) return at(c.members[member].rows, line.row);
  return c.members[member].figures.minutes;
}

// Without a compared figure every role is empty, alignment included. kFigureRole holds raw numbers
// for the compared and difference columns, the difference being current minus compared (90 and 60
// give 30); the rate column has no figure.
QVariant ResultTableModel::ComparedData(const Line& line, Column column, int role) const {
  const std::optional<long long> compared = ComparedOf(line);
  if (!compared) return {};
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  const long long minutes = FiguresOf(line).minutes;
  const int form = result_->settings.durationFormat;
  if (role == kFigureRole) {
    if (column == Column::kCompared) return static_cast<qlonglong>(*compared);
    if (column == Column::kDifference) return static_cast<qlonglong>(minutes - *compared);
    return {};
  }
  if (role != Qt::DisplayRole) return {};
  switch (column) {
    case Column::kCompared:
      return Duration(*compared, form);
    case Column::kDifference:
      return FromCp932(DifferenceText(minutes, *compared, form));
    default:
      return QString::fromStdString(ChangeRateText(minutes, *compared));
  }
}

// In kModeContent the category is text only; in the other modes it is a colour swatch whose figure
// is the stored colour as an unsigned number.
QVariant ResultTableModel::CategoryData(const TallyRow& row, int role) const {
  const QString name = QString::fromStdString(CategoryName(*result_, row));
  if (role == Qt::DisplayRole) return OneLine(name);
  if (result_->settings.mode == kModeContent) {
    if (role == Qt::ToolTipRole || role == kFigureRole) return name;
    return {};
  }
  const Rgb rgb = RgbOfStoredColor(row.color);
  switch (role) {
    case Qt::ToolTipRole:
      // In kModeType a row with a type name also shows the colour's hex code in its tooltip.
      return result_->settings.mode == kModeType && !row.typeName.empty()
                 ? name + QLatin1Char(' ') + QString::fromStdString(HexText(rgb))
                 : name;
    case Qt::BackgroundRole:
      return QBrush(ToQColor(rgb));
    case Qt::ForegroundRole:
      // Black or white, whichever reads better on the swatch.
      return QBrush(ToQColor(TextColorOn(rgb)));
    case kFigureRole:
      return static_cast<uint>(row.color);
    default:
      return {};
  }
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !result_ || index.row() >= static_cast<int>(lines_.size())) return {};
  const Line& line = lines_[static_cast<std::size_t>(index.row())];
  if (role == kMemberRole) return line.member;
  if (role == kSumRole) return line.row == kSumLine;
  // Bold covers every column of the totals and 計 lines, since it is decided before the column is
  // looked at.
  if (role == Qt::FontRole && (line.member == kTotalsRow || line.row == kSumLine)) {
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  const Column column = ColumnAt(index.column());
  const TallyFigures figures = FiguresOf(line);
  switch (column) {
    case Column::kMember: {
      // The name heads its rows; the rows below it belong to it.
      const bool first = index.row() == 0 ||
                         lines_[static_cast<std::size_t>(index.row() - 1)].member != line.member;
      QString name;
      if (line.member == kTeamRow) {
        name = QStringLiteral("チーム");
      } else if (line.member == kTotalsRow) {
        name = QStringLiteral("合計");
      } else {
        name = names_[line.member];
      }
      if (role == Qt::DisplayRole) return first ? OneLine(name) : QString();
      // Every member line, category rows included, shows the member's overall time and count, not
      // the row's.
      if (role == Qt::ToolTipRole && line.member >= 0) {
        const TallyFigures& own = result_->members[static_cast<std::size_t>(line.member)].figures;
        return QStringLiteral("%1：%2（%3件）")
            .arg(name, Duration(own.minutes, result_->settings.durationFormat))
            .arg(own.count);
      }
      return {};
    }
    case Column::kCategory:
      if (const TallyRow* row = RowOf(line)) return CategoryData(*row, role);
      if (line.row == kSumLine && role == Qt::DisplayRole) return QStringLiteral("計");
      return {};
    case Column::kShare: {
      // The member's own line (one row, or its 計 row) and the totals hold it.
      if (RowOf(line) != nullptr) return {};
      // Team rows always have a row and return above, so only member lines use the member's
      // available minutes.
      const long long available = line.member == kTotalsRow ? TeamAvailableMinutes(*result_)
                                                            : MemberAvailableMinutes(*result_);
      if (role == Qt::DisplayRole)
        return QString::fromStdString(PercentText(figures.minutes, available));
      if (role == kFigureRole) {
        // An empty Utilisation gives an empty figure, so the cell has no number to sort by.
        const auto share = Utilisation(figures.minutes, available);
        return share ? QVariant(*share) : QVariant();
      }
      if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    }
    case Column::kCount:
    case Column::kTime: {
      const bool count = column == Column::kCount;
      if (role == Qt::DisplayRole) {
        return count ? QString::number(figures.count)
                     : Duration(figures.minutes, result_->settings.durationFormat);
      }
      if (role == kFigureRole)
        return static_cast<qlonglong>(count ? figures.count : figures.minutes);
      if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    }
    case Column::kCompared:
    case Column::kDifference:
    case Column::kRate:
      return ComparedData(line, column, role);
  }
  return {};
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!result_ || orientation == Qt::Vertical)
    return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::InitialSortOrderRole) {
    // The largest figures first; names from the start of the alphabet.
    const Column column = ColumnAt(section);
    return column == Column::kCount || column == Column::kTime || column == Column::kShare
               ? Qt::DescendingOrder
               : Qt::AscendingOrder;
  }
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  switch (ColumnAt(section)) {
    case Column::kMember:
      return QStringLiteral("メンバー");
    case Column::kCategory: {
      const std::string_view heading = ModeCategoryHeading(result_->settings.mode);
      return QString::fromUtf8(heading.data(), static_cast<qsizetype>(heading.size()));
    }
    case Column::kCount:
      return QStringLiteral("件数");
    case Column::kTime:
      return QStringLiteral("時間");
    case Column::kShare:
      return QStringLiteral("稼働率");
    case Column::kCompared:
      return QString::fromUtf8(kComparedHeading);
    case Column::kDifference:
      return QString::fromUtf8(kDifferenceHeading);
    case Column::kRate:
      return QString::fromUtf8(kChangeRateHeading);
  }
  return {};
}

// Only members move: the team rows and the totals stay at the end because BuildLines always
// appends them.
void ResultTableModel::sort(int column, Qt::SortOrder order) {
  if (!result_) return;
  const auto& members = result_->members;
  std::vector<std::size_t> sorted(members.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
  // A column out of range, such as -1, is treated as kCategory and restores report order.
  const Column by = column < 0 || column >= columnCount() ? Column::kCategory : ColumnAt(column);
  // Equal members keep report order, whichever way the column is sorted.
  const auto sortBy = [&](auto less) {
    if (order == Qt::AscendingOrder) {
      std::stable_sort(sorted.begin(), sorted.end(), less);
    } else {
      // Swapping the arguments instead of reversing the result keeps ties in report order under
      // stable_sort in both directions.
      std::stable_sort(sorted.begin(), sorted.end(),
                       [&](std::size_t a, std::size_t b) { return less(b, a); });
    }
  };
  switch (by) {
    case Column::kMember: {
      // Numeric mode orders digits by value, so a name ending in 2 comes before one ending in 10;
      // keys are made once per name, not per comparison.
      QCollator collator(QLocale(QLocale::Japanese, QLocale::Japan));
      collator.setNumericMode(true);
      std::vector<QCollatorSortKey> keys;
      keys.reserve(members.size());
      for (const QString& name : names_) keys.push_back(collator.sortKey(name));
      sortBy([&](std::size_t a, std::size_t b) { return keys[a].compare(keys[b]) < 0; });
      break;
    }
    case Column::kCount:
      sortBy([&](std::size_t a, std::size_t b) {
        return members[a].figures.count < members[b].figures.count;
      });
      break;
    case Column::kTime:
    case Column::kShare:  // every member has the same available time
      sortBy([&](std::size_t a, std::size_t b) {
        return members[a].figures.minutes < members[b].figures.minutes;
      });
      break;
    case Column::kCategory:
    case Column::kCompared:
    case Column::kDifference:
    case Column::kRate:
      break;  // report order
  }
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  // The old lines are kept so each persistent index can be traced to its line, then through
  // LineIndex to that line's new row.
  std::vector<Line> oldLines = lines_;
  order_ = std::move(sorted);
  BuildLines();
  // Persistent indexes (the current cell, the selection) follow their row.
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& index : before) {
    after.append(
        this->index(LineIndex(oldLines[static_cast<std::size_t>(index.row())]), index.column()));
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace tallyer
