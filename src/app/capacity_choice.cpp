/*
 * Fills, reads and shows the working-day length list, whose first item is なし, followed by four
 * preset lengths in the capacity text form. Its line edit also takes a typed H:MM length.
 * ChosenCapacity parses whatever text stands in the field, and ShowCapacity writes a length back
 * as a matching item or as edit text.
 */
#include "app/capacity_choice.h"

#include <QComboBox>
#include <QLineEdit>

#include "report/text/percent_text.h"
#include "tally/capacity.h"

namespace tallyer {
namespace {

const QString kNone = QStringLiteral("なし");

}  // namespace

void FillCapacityChoice(QComboBox* list) {
  list->clear();
  list->setEditable(true);
  // A typed length stays typed; it is not added to the list.
  list->setInsertPolicy(QComboBox::NoInsert);
  list->addItem(kNone);
  for (const int minutes : {7 * 60, 7 * 60 + 30, 7 * 60 + 45, 8 * 60})
    list->addItem(QString::fromStdString(CapacityText(minutes)));
  list->lineEdit()->setPlaceholderText(QStringLiteral("H:MM"));
}

int ChosenCapacity(const QComboBox* list) {
  const QString text = list->currentText().trimmed();
  if (text.isEmpty() || text == kNone) return 0;
  return ParseCapacityText(text.toStdString()).value_or(0);
}

void ShowCapacity(QComboBox* list, int minutes) {
  // Index 0 is なし because FillCapacityChoice adds it first, so 0 and anything above
  // kMaxCapacityMinutes both select it.
  if (minutes <= 0 || minutes > kMaxCapacityMinutes) {
    list->setCurrentIndex(0);
    return;
  }
  const QString text = QString::fromStdString(CapacityText(minutes));
  const int index = list->findText(text);
  if (index >= 0) {
    list->setCurrentIndex(index);
  } else {
    // A length not among the presets, such as 6:15, becomes edit text only; NoInsert keeps it from
    // turning into an item.
    list->setEditText(text);
  }
}

}  // namespace tallyer
