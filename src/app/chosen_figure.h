#pragma once

#include <QString>

#include "tally/entry_selection.h"
#include "tally/tally_result.h"

namespace tallyer {

// A figure the user picked in the window, to list the entries behind it.
struct ChosenFigure {
  EntryFigure entries;   // how the entries behind it are picked
  TallyFigures figures;  // what the window shows
  QString title;         // e.g. "田中 一郎　会議　2025-01"
};

}  // namespace tallyer
