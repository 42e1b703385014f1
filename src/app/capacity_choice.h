#pragma once

class QComboBox;

namespace tallyer {

// The 稼働率 list of the result pane: なし, 7:00, 7:30, 7:45, 8:00, or a
// length typed into it (H:MM, 0:01 to 24:00). The choice is a run option,
// kept as minutes under "Capacity" (0 for なし) with the other options.
void FillCapacityChoice(QComboBox* list);
// The working day's length chosen, in minutes; 0 for なし or a text that is
// no length.
int ChosenCapacity(const QComboBox* list);
// Shows `minutes` (0 or out of range: なし), as an item or as typed text.
void ShowCapacity(QComboBox* list, int minutes);

}  // namespace tallyer
