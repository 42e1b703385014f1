#pragma once

#include <QAbstractTableModel>

namespace tallyer {

class ResultTableModel;

// The last lines of the result table (the team rows and the totals) as a
// table of their own, shown frozen below the scrolled members. Reads through
// to the result table, so it never holds a copy.
class FooterRowsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit FooterRowsModel(ResultTableModel& table, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  ResultTableModel& table_;
};

}  // namespace tallyer
