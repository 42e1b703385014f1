/*
 * Mirrors the last FooterRows() rows of a ResultTableModel as a separate table and passes every
 * data and header query through. It forwards only the result table's resets, and at those it
 * rereads the row count and contents.
 */
#include "app/footer_rows_model.h"

#include "app/result_table_model.h"

namespace tallyer {

FooterRowsModel::FooterRowsModel(ResultTableModel& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
  connect(&table_, &QAbstractItemModel::modelAboutToBeReset, this,
          &FooterRowsModel::beginResetModel);
  connect(&table_, &QAbstractItemModel::modelReset, this, &FooterRowsModel::endResetModel);
}

int FooterRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : table_.FooterRows();
}

int FooterRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : table_.columnCount();
}

QVariant FooterRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // Footer row n maps to table row first + n: a table of 12 rows with 3 footer rows puts footer
  // row 0 at table row 9.
  const int first = table_.rowCount() - table_.FooterRows();
  return table_.index(first + index.row(), index.column()).data(role);
}

QVariant FooterRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  return table_.headerData(section, orientation, role);
}

}  // namespace tallyer
