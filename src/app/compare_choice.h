#pragma once

#include <optional>

#include "tally/tally_settings.h"

class QComboBox;

namespace tallyer {

class WindowSettings;

// The 比較 list of the result pane: なし, 前の期間, 前年同期. The choice is
// kept under the value "Compare" as the command line names it (previous,
// year; empty for none).
void FillCompareChoice(QComboBox* list);
// The comparison of the list's current item; none for なし.
std::optional<CompareRequest> ChosenCompare(const QComboBox* list);

std::optional<CompareKind> StoredCompare(const WindowSettings& settings);
void StoreCompare(WindowSettings& settings, const QComboBox* list);
// Selects the item of `kind` in the list.
void ShowCompare(QComboBox* list, std::optional<CompareKind> kind);

}  // namespace tallyer
