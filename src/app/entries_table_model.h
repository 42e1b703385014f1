#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <vector>

#include "tally/counted_entry.h"
#include "tally/tally_result.h"

namespace tallyer {

// The entries behind one figure, a row each, in the columns of the entries'
// CSV. Sorting by a column orders the entries by its value (times and
// minutes as numbers); equal ones keep the order the outputs list them in.
class EntriesTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // `result`: the run the entries belong to, for their members' names.
  EntriesTableModel(std::shared_ptr<const TallyResult> result, std::vector<CountedEntry> entries,
                    QObject* parent = nullptr);

  // The entries in the order shown.
  std::vector<const CountedEntry*> Shown() const;
  // Shown() as tab-separated text (UTF-8), as the result table is copied.
  std::string TableText() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 private:
  std::shared_ptr<const TallyResult> result_;
  std::vector<CountedEntry> entries_;
  std::vector<std::size_t> order_;  // indexes into entries_, as shown
};

}  // namespace tallyer
