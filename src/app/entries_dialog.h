#pragma once

#include <QDialog>
#include <memory>

#include "app/chosen_figure.h"
#include "tally/entry_selection.h"
#include "tally/tally_result.h"

class QLabel;
class QTableView;

namespace tallyer {

class EntriesTableModel;

// 明細: the entries behind one figure of the window's result, in a table
// that sorts by any column, with their count and sum, which equal the figure
// (under 重複を集計しない the figure's overlap-free minutes, with the plain
// sum beside them). Ctrl+C copies the table as tab-separated text.
class EntriesDialog : public QDialog {
  Q_OBJECT

 public:
  // `result`: the shown result the figure is one of.
  EntriesDialog(std::shared_ptr<const TallyResult> result, const ChosenFigure& figure,
                EntryListing listing, QWidget* parent = nullptr);
  ~EntriesDialog() override;

  // The summary line above the table.
  QString Summary() const;
  EntriesTableModel& Table() { return *table_; }
  // Puts the table, as sorted, on the clipboard.
  void CopyTable();

 private:
  EntriesTableModel* table_;
  QLabel* summary_;
  QTableView* view_;
};

}  // namespace tallyer
