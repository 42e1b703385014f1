/*
 * Maps a breakdown unit, or none, both to a combo box position and to the text stored in window
 * settings. Both go through one list built once: なし first, then each unit in the core's order with
 * its heading and stored name. Every function indexes that same list, so a combo box must be
 * filled by FillBreakdownChoice before its positions mean units.
 */
#include "app/breakdown_choice.h"

#include <QComboBox>
#include <vector>

#include "app/window_settings.h"
#include "tally/period_unit_names.h"

namespace tallyer {
namespace {

const QString kValueName = QStringLiteral("Breakdown");

// The window's choices: none, then each unit, as the core names them.
struct Choice {
  QString text;
  std::optional<PeriodUnit> unit;
  QString stored;
};

const std::vector<Choice>& Choices() {
  static const std::vector<Choice> choices = [] {
    std::vector<Choice> list = {{QStringLiteral("なし"), std::nullopt, QString()}};
    for (const PeriodUnitName& names : PeriodUnitNames()) {
      list.push_back(
          {QString::fromUtf8(names.heading.data(), static_cast<qsizetype>(names.heading.size())),
           names.unit,
           QString::fromLatin1(names.name.data(), static_cast<qsizetype>(names.name.size()))});
    }
    return list;
  }();
  return choices;
}

int IndexOf(std::optional<PeriodUnit> unit) {
  const std::vector<Choice>& choices = Choices();
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (choices[i].unit == unit) return static_cast<int>(i);
  }
  // A unit that is not in the list falls back to position 0, なし.
  return 0;
}

}  // namespace

void FillBreakdownChoice(QComboBox* list) {
  list->clear();
  for (const Choice& choice : Choices()) list->addItem(choice.text);
}

std::optional<PeriodUnit> ChosenBreakdown(const QComboBox* list) {
  const int index = list->currentIndex();
  // With no current item, the index is -1 and means no breakdown.
  if (index < 0 || index >= static_cast<int>(Choices().size())) return std::nullopt;
  return Choices()[static_cast<std::size_t>(index)].unit;
}

std::optional<PeriodUnit> StoredBreakdown(const WindowSettings& settings) {
  const QString stored = settings.Value(kValueName).toString();
  // An empty value is also the stored text of なし, so it returns none before the search.
  if (stored.isEmpty()) return std::nullopt;
  for (const Choice& choice : Choices()) {
    if (stored == choice.stored) return choice.unit;
  }
  return std::nullopt;  // missing or edited into something unknown
}

void StoreBreakdown(WindowSettings& settings, std::optional<PeriodUnit> unit) {
  settings.SetValue(kValueName, Choices()[static_cast<std::size_t>(IndexOf(unit))].stored);
}

void ShowBreakdown(QComboBox* list, std::optional<PeriodUnit> unit) {
  list->setCurrentIndex(IndexOf(unit));
}

}  // namespace tallyer
