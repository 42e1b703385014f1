#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "tally/tally_settings.h"

class QListWidget;
class QTableWidget;

namespace tallyer {

// 絞り込み: the texts to keep and to drop, one a row, and the types and
// colours, each set to 含める, 除く or neither.
class FilterDialog : public QDialog {
  Q_OBJECT

 public:
  // `typeNames`: the type colour file's names, in file order; `seenColours`:
  // the colours of the last result. Both are offered beside those `settings`
  // already names.
  FilterDialog(const TallySettings& settings, const std::vector<std::string>& typeNames,
               const std::vector<std::uint32_t>& seenColours, QWidget* parent = nullptr);

  // Writes the lists into `settings`: the first text to keep becomes the
  // classic content text, and the content step is on when any is given.
  void ReadInto(TallySettings& settings) const;

 private:
  enum Choice { kNeither = 0, kKeep = 1, kDrop = 2 };
  void AddChoiceRow(const QString& label, bool isType, Choice choice);

  QListWidget* keepList_;
  QListWidget* dropList_;
  QTableWidget* choiceTable_;
};

}  // namespace tallyer
