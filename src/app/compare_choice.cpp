/*
 * Maps the compare list between its three items, their CompareKind and the word stored in the
 * window settings, all through the one kChoices table. The table's order is the order of the
 * list's items. Index 0, なし, is the fallback for an unknown kind, an out-of-range index and an
 * unrecognised stored word.
 */
#include "app/compare_choice.h"

#include <QComboBox>
#include <QString>
#include <array>

#include "app/window_settings.h"

namespace tallyer {
namespace {

const QString kValueName = QStringLiteral("Compare");

struct Choice {
  const char* text;
  std::optional<CompareKind> kind;
  const char* stored;
};

// FillCompareChoice adds the items in this order, so a row's position is its item index, which
// IndexOf and Current rely on.
const std::array<Choice, 3> kChoices = {{
    {"なし", std::nullopt, ""},
    {"前の期間", CompareKind::kPrevious, "previous"},
    {"前年同期", CompareKind::kYear, "year"},
}};

int IndexOf(std::optional<CompareKind> kind) {
  for (std::size_t i = 0; i < kChoices.size(); ++i) {
    if (kChoices[i].kind == kind) return static_cast<int>(i);
  }
  return 0;
}

const Choice& Current(const QComboBox* list) {
  const int index = list->currentIndex();
  // currentIndex is -1 on an empty list, and that reads as なし instead of indexing out of range.
  if (index < 0 || index >= static_cast<int>(kChoices.size())) return kChoices[0];
  return kChoices[static_cast<std::size_t>(index)];
}

}  // namespace

void FillCompareChoice(QComboBox* list) {
  list->clear();
  for (const Choice& choice : kChoices) list->addItem(QString::fromUtf8(choice.text));
}

std::optional<CompareRequest> ChosenCompare(const QComboBox* list) {
  const std::optional<CompareKind> kind = Current(list).kind;
  if (!kind) return std::nullopt;
  // Only the kind is set; the other fields of the request keep their defaults.
  return CompareRequest{.kind = *kind};
}

std::optional<CompareKind> StoredCompare(const WindowSettings& settings) {
  const QString stored = settings.Value(kValueName).toString();
  for (const Choice& choice : kChoices) {
    if (stored == QLatin1String(choice.stored)) return choice.kind;
  }
  return std::nullopt;  // missing or edited into something unknown
}

void StoreCompare(WindowSettings& settings, const QComboBox* list) {
  settings.SetValue(kValueName, QLatin1String(Current(list).stored));
}

void ShowCompare(QComboBox* list, std::optional<CompareKind> kind) {
  list->setCurrentIndex(IndexOf(kind));
}

}  // namespace tallyer
