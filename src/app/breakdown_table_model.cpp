/*
 * Shows a result's period breakdown as a table: a row for each member in a chosen display order
 * plus a bold 合計 row, and columns for the name, each period and the row's total. order_ maps
 * display rows to member positions in the result. It is empty when the result has no breakdown,
 * and the table then has no rows or columns. SetResult resets the model to the result's own order;
 * SetMemberOrder reorders the rows in place and keeps persistent indexes on the same members.
 * Cells give formatted minutes for display, a count for tooltips, and raw numbers through
 * kMinutesRole and kCountRole.
 */
#include "app/breakdown_table_model.h"

#include <QFont>

#include "app/qt_text.h"
#include "report/text/duration_text.h"

namespace tallyer {

BreakdownTableModel::BreakdownTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void BreakdownTableModel::SetResult(std::shared_ptr<const TallyResult> result) {
  beginResetModel();
  result_ = std::move(result);
  order_.clear();
  if (Breakdown() != nullptr) {
    order_.resize(result_->members.size());
    // Identity order: row i shows member i.
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  }
  endResetModel();
}

void BreakdownTableModel::SetMemberOrder(const std::vector<std::size_t>& order) {
  // An order of another length is ignored; one of the same length must hold each member position
  // once.
  if (Breakdown() == nullptr || order.size() != order_.size()) return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  std::vector<int> rowOf(order.size());
  for (std::size_t i = 0; i < order_.size(); ++i) rowOf[order_[i]] = static_cast<int>(i);
  std::vector<int> newRowOf(order.size());
  // newRowOf inverts the new order from member to row: order {2,0,1} gives newRowOf[2]=0,
  // newRowOf[0]=1 and newRowOf[1]=2.
  for (std::size_t i = 0; i < order.size(); ++i) newRowOf[order[i]] = static_cast<int>(i);
  QModelIndexList after;
  for (const QModelIndex& index : before) {
    int row = index.row();
    // Row order_.size() is the totals row and stays last; a member row follows its member, from
    // order_[row] to that member's new row.
    if (row < static_cast<int>(order_.size()))
      row = newRowOf[order_[static_cast<std::size_t>(row)]];
    after.append(this->index(row, index.column()));
  }
  order_ = order;
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

const PeriodBreakdown* BreakdownTableModel::Breakdown() const {
  return result_ && result_->breakdown ? &*result_->breakdown : nullptr;
}

std::optional<ChosenFigure> BreakdownTableModel::FigureAt(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return std::nullopt;
  const PeriodBreakdown& breakdown = *Breakdown();
  const int units = static_cast<int>(breakdown.periods.size());
  // The メンバー column stands for the row's total, as 合計 does.
  const int unit = column == 0 ? units : column - 1;
  ChosenFigure chosen;
  chosen.figures = Cell(row, unit);
  if (row < static_cast<int>(order_.size())) {
    const std::size_t member = order_[static_cast<std::size_t>(row)];
    chosen.entries.member = static_cast<std::uint32_t>(member);
    chosen.title = FromCp932(result_->members[member].name);
  } else {
    chosen.title = QStringLiteral("合計");
  }
  // Only a period column narrows the entries to that period's days and adds its label to the
  // title.
  if (unit < units) {
    const BreakdownPeriod& period = breakdown.periods[static_cast<std::size_t>(unit)];
    chosen.entries.days = UnitDays(period);
    chosen.title += QStringLiteral("　") + QString::fromStdString(period.label);
  }
  return chosen;
}

int BreakdownTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || Breakdown() == nullptr) return 0;
  return static_cast<int>(order_.size()) + 1;
}

int BreakdownTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid() || Breakdown() == nullptr) return 0;
  return static_cast<int>(Breakdown()->periods.size()) + 2;
}

// `unit` one past the last: the row's total.
TallyFigures BreakdownTableModel::Cell(int row, int unit) const {
  const PeriodBreakdown& breakdown = *Breakdown();
  const bool totalsRow = row >= static_cast<int>(order_.size());
  // For the totals row, member 0 is only a placeholder; the branches below read the totals
  // instead.
  const std::size_t member = totalsRow ? 0 : order_[static_cast<std::size_t>(row)];
  if (unit < static_cast<int>(breakdown.periods.size())) {
    const auto& cells = totalsRow ? breakdown.totals : breakdown.memberCells[member];
    const auto u = static_cast<std::size_t>(unit);
    // A member with fewer cells than there are periods shows zeros.
    return u < cells.size() ? cells[u] : TallyFigures{};
  }
  return totalsRow ? result_->totals : result_->members[member].figures;
}

QVariant BreakdownTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || Breakdown() == nullptr) return {};
  const bool totalsRow = index.row() >= static_cast<int>(order_.size());
  if (role == Qt::FontRole && totalsRow) {
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  if (index.column() == 0) {
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    if (totalsRow) return QStringLiteral("合計");
    return FromCp932(result_->members[order_[static_cast<std::size_t>(index.row())]].name);
  }
  const TallyFigures cell = Cell(index.row(), index.column() - 1);
  switch (role) {
    case Qt::DisplayRole:
      return FromCp932(FormatDuration(cell.minutes, result_->settings.durationFormat));
    case Qt::ToolTipRole:
      return QStringLiteral("%1件").arg(cell.count);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case kMinutesRole:
      return static_cast<qlonglong>(cell.minutes);
    case kCountRole:
      return static_cast<qlonglong>(cell.count);
    default:
      return {};
  }
}

QVariant BreakdownTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The rows' headings repeat the first column, for a view that keeps them in sight.
  if (orientation == Qt::Vertical && Breakdown() != nullptr && section >= 0 &&
      section < rowCount() && (role == Qt::DisplayRole || role == Qt::FontRole)) {
    // Gives the same text and bold font as column 0 of that row.
    return data(index(section, 0), role);
  }
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || Breakdown() == nullptr) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  const auto& periods = Breakdown()->periods;
  if (section == 0) return QStringLiteral("メンバー");
  if (section <= static_cast<int>(periods.size())) {
    return QString::fromStdString(periods[static_cast<std::size_t>(section - 1)].label);
  }
  // Any section past the periods is the last column, the row's total.
  return QStringLiteral("合計");
}

}  // namespace tallyer
